/*
 * Parses one signed decimal field, accumulating in 64 bits and saturating to the int range.
 */
#include "widgets/payload_fields.h"

#include <climits>
#include <cstdint>

int xirr_read_int_field(const char **p, const char *end, int *value)
{
    const char *q = *p;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) {
        negative = *q == '-';
        ++q;
    }
    if (q >= end || *q < '0' || *q > '9')
        return 0;
    int64_t v = 0;
    for (; q < end && *q >= '0' && *q <= '9'; ++q)
        v = v > INT_MAX ? v : v * 10 + (*q - '0');
    if (negative)
        v = -v;
    *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    while (q < end && !xirr_is_blank(*q))
        ++q;
    *p = q;
    return 1;
}
