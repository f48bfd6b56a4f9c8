#pragma once
// The fuzz targets' check: a property that does not hold aborts, which
// libFuzzer reports as a crash with the input that broke it.

#include <cstdlib>

inline void require(bool condition)
{
    if (!condition)
        abort();
}
