/*
 * Wraps nanosleep, gettimeofday and the C++ steady clock as the sleep and time helpers declared in
 * the header.
 */
#include "foundation/xirr_time.h"

#include "foundation/debug_log.h"

#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <ctime>

void sleep_ms(int ms)
{
    if (ms <= 0)
        return;
    timespec wanted;
    wanted.tv_sec = ms / 1000;
    // Example: 1500 ms becomes 1 second and 500000000 nanoseconds.
    wanted.tv_nsec = (long)(ms % 1000) * 1000000L;
    timespec remaining;
    // After EINTR, nanosleep leaves the unslept time in remaining, which becomes the next request;
    // any other error ends the sleep.
    while (nanosleep(&wanted, &remaining) != 0 && errno == EINTR)
        wanted = remaining;
}

long xirr_gettimeofday_seconds()
{
    timeval now;
    if (gettimeofday(&now, nullptr) != 0) {
        xirr_debug_log("Error in xirr_gettimeofday_seconds(), syscall failed.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    return (long)now.tv_sec;
}

int64_t xirr_gettimeofday_useconds()
{
    timeval now;
    if (gettimeofday(&now, nullptr) != 0) {
        xirr_debug_log("Error in xirr_gettimeofday_useconds(), syscall failed.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    // The seconds are widened first, because seconds times a million overflows a 32-bit long.
    return (int64_t)now.tv_sec * 1000000 + now.tv_usec;
}

int64_t xirr_monotonic_useconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
