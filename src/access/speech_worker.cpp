/*
 * Shares one heap block between the user-interface thread and a detached worker thread through a
 * shared_ptr, so the block lives as long as either needs it. say and stop only change the queue
 * and flags under the mutex and wake the worker. run takes one line at a time and calls the client
 * with the mutex released, so the caller never waits on a blocking client. The destructor sets
 * quit and waits, up to shutdown_wait, for run to set done.
 */
#include "access/speech_worker.h"

#include "foundation/debug_log.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct xirr_speech_worker::shared {
    std::unique_ptr<xirr_speech_client> client;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<xirr_spoken_line> queue;
    // Set by stop and cleared by run, which then cancels the client once.
    bool cancel = false;
    bool quit = false;
    bool done = false;
    // Set by run on each failed connection; take_failure reads and clears it.
    bool failed = false;
    std::string failure;
    size_t dropped = 0;

    void run();
};

namespace {

using clock_type = std::chrono::steady_clock;

}  // namespace

void xirr_speech_worker::shared::run()
{
    bool open = false;
    clock_type::time_point retry_at{};
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // quit is tested first, so any lines still queued are abandoned at shutdown.
        wake.wait(lock, [this] { return quit || cancel || !queue.empty(); });
        if (quit)
            break;
        if (cancel) {
            cancel = false;
            lock.unlock();
            // Without an open connection there is nothing to cancel; the queue was already emptied
            // by stop.
            if (open)
                client->cancel();
            lock.lock();
            continue;
        }
        xirr_spoken_line line = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        // The connection opens on the first line after retry_at, which starts at the clock's epoch
        // so that the first try is immediate. Until then, lines popped while not open are
        // discarded.
        if (!open && clock_type::now() >= retry_at) {
            std::string error;
            open = client->open(&error);
            if (!open) {
                xirr_debug_printf("xirr_speech_worker: cannot reach the speech server: %s\n", error.c_str());
                retry_at = clock_type::now() + retry_after;
                // The mutex is taken only to publish the failure; the blocking open ran without
                // it.
                std::lock_guard<std::mutex> guard(mutex);
                failed = true;
                failure = error;
            }
        }
        if (open && !client->say(line.text, line.priority))
            xirr_debug_printf("xirr_speech_worker: the speech server refused a line\n");
        lock.lock();
    }
    lock.unlock();
    // Destroying the client closes the connection, so it is done with the mutex released.
    client.reset();   // closing may block too: on this thread, never on the caller's
    lock.lock();
    done = true;
    finished.notify_all();
}

xirr_speech_worker::xirr_speech_worker(std::unique_ptr<xirr_speech_client> client)
    : shared_(std::make_shared<shared>())
{
    shared_->client = std::move(client);
    // The thread holds its own copy of shared_, so a thread left running after the destructor
    // returns still has valid state.
    std::thread([state = shared_] { state->run(); }).detach();
}

xirr_speech_worker::~xirr_speech_worker()
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
    // On timeout the destructor returns with the thread still running; its reference keeps the
    // shared block alive.
    if (!shared_->finished.wait_for(lock, shutdown_wait, [this] { return shared_->done; }))
        xirr_debug_printf("xirr_speech_worker: the speech server does not answer; leaving its thread\n");
}

void xirr_speech_worker::say(const std::vector<xirr_spoken_line> &lines)
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (const xirr_spoken_line &line : lines) {
        // At max_queue lines the oldest is dropped for each new one; dropped counts them and only
        // the first is logged.
        if (shared_->queue.size() >= max_queue) {
            shared_->queue.pop_front();
            if (shared_->dropped++ == 0)
                xirr_debug_printf("xirr_speech_worker: speech falls behind; oldest lines dropped\n");
        }
        shared_->queue.push_back(line);
    }
    shared_->wake.notify_one();
}

void xirr_speech_worker::stop()
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->queue.clear();
    shared_->cancel = true;
    shared_->wake.notify_one();
}

bool xirr_speech_worker::take_failure(std::string *reason)
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->failed)
        return false;
    // Cleared on read, so one failure is reported once even if several tries failed before the
    // call.
    shared_->failed = false;
    *reason = shared_->failure;
    return true;
}
