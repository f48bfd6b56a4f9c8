#pragma once
// Integer fields of the status bar's and group display's payloads. An
// integer field starts with a digit, or with '+' or '-' followed by a
// digit; its value is saturated to the int range, and whatever follows its
// digits up to the next blank (space, tab, CR or LF) belongs to the field
// and is ignored.

// Reads the integer field at *p (no blanks skipped) before end. Returns 1,
// sets *value and moves *p past the field; returns 0 and leaves *p alone
// when no integer starts there.
int xirr_read_int_field(const char **p, const char *end, int *value);

inline bool xirr_is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
