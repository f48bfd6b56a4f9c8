#pragma once
// Sleeping, wall-clock time and the monotonic clock for intervals.

#include <cstdint>

// Sleeps the calling thread for ms milliseconds (none for ms <= 0), resuming
// the remaining time after an interrupting signal.
void sleep_ms(int ms);

// Seconds since the epoch; 0 (logged) when the clock cannot be read.
long xirr_gettimeofday_seconds();

// Microseconds since the epoch; 0 (logged) when the clock cannot be read.
int64_t xirr_gettimeofday_useconds();

// Microseconds on a clock that never steps backwards, for measuring
// intervals and deadlines; its zero is arbitrary.
int64_t xirr_monotonic_useconds();
