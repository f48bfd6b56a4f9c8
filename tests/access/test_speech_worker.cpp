// The speech worker: order, interruption, a failing and a stuck server.
#include "access/speech_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the fake server was asked, shared with the test (the worker may
// outlive the test's objects, so the record is reference-counted).
struct record {
    // One mutex guards every field; changed wakes the test's waits and unblocked wakes calls held
    // back by block.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;   // "open", "say TEXT", "cancel"
    bool open_fails = false;
    bool block = false;               // every call hangs until unblocked
    bool entered = false;             // a call began
    std::thread::id closed_on;        // the thread that destroyed the client
    std::condition_variable unblocked;

    // Every fake call passes through here: it marks entry, then, while block is set, waits with
    // the mutex released until release() clears it, and only then records the call.
    void add(std::string call)
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        unblocked.wait(lock, [this] { return !block; });
        calls.push_back(std::move(call));
        changed.notify_all();
    }
    bool wait_for_entry()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The waits are bounded, so a worker that never calls turns into a failed assertion after
        // five seconds instead of a hung test.
        return changed.wait_for(lock, 5s, [&] { return entered; });
    }
    bool wait_for_calls(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return calls.size() >= count; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        block = false;
        unblocked.notify_all();
    }
};

struct fake_client final : xirr_speech_client {
    explicit fake_client(std::shared_ptr<record> r) : rec(std::move(r)) {}
    // Stores the destroying thread's id, so a test can tell which thread closed the client.
    ~fake_client() override
    {
        std::lock_guard<std::mutex> lock(rec->mutex);
        rec->closed_on = std::this_thread::get_id();
    }
    bool open(std::string *error) override
    {
        // The error is filled whether or not open fails; the failure test expects this text from
        // take_failure.
        rec->add("open");
        *error = "no server here";
        return !rec->open_fails;
    }
    bool say(const std::string &text, xirr_speech_priority priority) override
    {
        rec->add(std::string(priority == XIRR_SPEECH_IMPORTANT ? "say! " : "say ") + text);
        return true;
    }
    void cancel() override { rec->add("cancel"); }
    std::shared_ptr<record> rec;
};

// Wraps plain texts as lines of ordinary priority.
std::vector<xirr_spoken_line> lines(std::initializer_list<const char *> texts)
{
    std::vector<xirr_spoken_line> out;
    for (const char *text : texts)
        out.push_back({text, XIRR_SPEECH_MESSAGE});
    return out;
}

}  // namespace

TEST(SpeechWorker, SpeaksInOrderOpeningOnceAndCancelsOnStop)
{
    auto rec = std::make_shared<record>();
    {
        xirr_speech_worker worker(std::make_unique<fake_client>(rec));
        worker.say(lines({"one", "two"}));
        // The important line comes in a second batch and is recorded with the "say!" prefix after
        // the first batch's lines.
        worker.say({{"alert", XIRR_SPEECH_IMPORTANT}});
        ASSERT_TRUE(rec->wait_for_calls(4));
        // After four calls (one open, then the three lines in order), stop must add exactly one
        // cancel.
        worker.stop();
        ASSERT_TRUE(rec->wait_for_calls(5));
        EXPECT_EQ(rec->calls, (std::vector<std::string>{"open", "say one", "say two", "say! alert", "cancel"}));
        std::string reason;
        EXPECT_FALSE(worker.take_failure(&reason));
    }
    std::lock_guard<std::mutex> lock(rec->mutex);
    EXPECT_NE(rec->closed_on, std::thread::id());
    EXPECT_NE(rec->closed_on, std::this_thread::get_id()) << "the connection is closed on the worker";
}

TEST(SpeechWorker, AFailedConnectionIsReportedOnceAndItsLinesDropped)
{
    auto rec = std::make_shared<record>();
    rec->open_fails = true;
    xirr_speech_worker worker(std::make_unique<fake_client>(rec));
    // Open fails, so neither line is spoken.
    worker.say(lines({"lost", "also lost"}));
    ASSERT_TRUE(rec->wait_for_calls(1));
    std::string reason;
    // The failure reaches the test only by polling take_failure, up to five seconds in 10 ms
    // steps.
    for (int i = 0; i < 500 && !worker.take_failure(&reason); i++)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(reason, "no server here");
    // The failure is handed out once; a second take finds nothing.
    EXPECT_FALSE(worker.take_failure(&reason));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"open"});   // no retry before retry_after
}

TEST(SpeechWorker, AStuckServerBlocksNeitherSayNorStopAndTheQueueIsBounded)
{
    auto rec = std::make_shared<record>();
    // Every call of the fake client hangs, so the worker thread sticks in its first open.
    rec->block = true;
    {
        xirr_speech_worker worker(std::make_unique<fake_client>(rec));
        worker.say(lines({"first"}));
        ASSERT_TRUE(rec->wait_for_entry());   // the worker hangs in open()
        // Three times the queue bound of lines while the worker hangs: say must return each time
        // instead of waiting on the stuck thread.
        for (size_t i = 0; i < 3 * xirr_speech_worker::max_queue; i++)
            worker.say(lines({"flood"}));
        worker.stop();
        // A line given after stop is not spoken either, as the last check shows.
        worker.say(lines({"late"}));
        // Leaving the scope waits at most shutdown_wait for the stuck worker.
    }
    // rec is shared, so the left thread can still use it after the worker object is gone.
    rec->release();   // the left thread finishes its line and ends
    ASSERT_TRUE(rec->wait_for_calls(2));
    std::this_thread::sleep_for(50ms);
    // After release the thread records only the line it already held: neither the flood nor 'late'
    // is spoken, and no cancel is recorded.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"open", "say first"}));
}
