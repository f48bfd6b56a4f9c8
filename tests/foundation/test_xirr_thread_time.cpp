/*
 * Tests the thread, sleep and clock helpers. The first test holds started_mutex before starting
 * the worker, and its wait checks received, so a notify from record_argument cannot be missed even
 * if the worker runs before the wait begins. The signal test interrupts sleep_ms every 10 ms with
 * a SIGALRM whose handler does nothing, and requires the whole 200 ms to pass anyway.
 */
#include "foundation/xirr_thread.h"
#include "foundation/xirr_time.h"

#include "captured_log.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

// Shared with the worker under started_mutex; received stays 0 until the worker runs, so the
// argument passed must be nonzero.
std::mutex started_mutex;
std::condition_variable started;
int received = 0;
std::thread::id runner;

void record_argument(int argument)
{
    std::lock_guard<std::mutex> lock(started_mutex);
    received = argument;
    runner = std::this_thread::get_id();
    started.notify_all();
}

// Needed only so that SIGALRM interrupts the sleep, since its default action would end the
// process.
void on_alarm(int)
{
}

long long elapsed_ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

TEST(xirr_thread_create, runs_the_function_with_its_argument_on_another_thread)
{
    std::unique_lock<std::mutex> lock(started_mutex);
    received = 0;
    ASSERT_EQ(xirr_thread_create("test worker", record_argument, -12345), 1);
    // Bounded at 10 seconds, so a worker that never runs fails the test instead of hanging it.
    ASSERT_TRUE(started.wait_for(lock, std::chrono::seconds(10), [] { return received != 0; }));
    EXPECT_EQ(received, -12345);
    EXPECT_NE(runner, std::this_thread::get_id());
}

TEST(xirr_thread_create, a_null_function_fails)
{
    captured_log log;
    EXPECT_EQ(xirr_thread_create("nothing", nullptr, 1), 0);
    EXPECT_EQ(log.text(), "Error in xirr_thread_create(), thread create failed?\n");
}

TEST(sleep_ms, sleeps_the_whole_time_through_signals)
{
    struct sigaction handler = {}, saved;
    handler.sa_handler = on_alarm;  // no SA_RESTART: nanosleep is interrupted
    sigaction(SIGALRM, &handler, &saved);
    itimerval every_10ms = {{0, 10000}, {0, 10000}}, off = {};
    setitimer(ITIMER_REAL, &every_10ms, nullptr);
    auto start = std::chrono::steady_clock::now();
    sleep_ms(200);
    long long slept = elapsed_ms(start);
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &saved, nullptr);
    EXPECT_GE(slept, 200);
}

TEST(sleep_ms, no_time_is_no_sleep)
{
    alarm(10);  // a negative time read as a huge one would hang: fail instead
    sleep_ms(0);
    sleep_ms(-5);
    // alarm(0) returns the seconds left, so 9 or more means both calls returned in about a second.
    EXPECT_GE(alarm(0), 9u);
}

TEST(xirr_gettimeofday, agrees_with_the_system_clock)
{
    long before = (long)time(nullptr);
    long seconds = xirr_gettimeofday_seconds();
    int64_t useconds = xirr_gettimeofday_useconds();
    long after = (long)time(nullptr);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    // Integer division keeps whole seconds, which can be compared with the values from time().
    EXPECT_GE(useconds / 1000000, seconds);
    EXPECT_LE(useconds / 1000000, after);
}

TEST(xirr_monotonic_useconds, measures_a_sleep_in_microseconds)
{
    const int64_t start = xirr_monotonic_useconds();
    sleep_ms(20);
    const int64_t slept = xirr_monotonic_useconds() - start;
    EXPECT_GE(slept, 20000);
    EXPECT_LT(slept, 20000000);   // microseconds, not nanoseconds
}
