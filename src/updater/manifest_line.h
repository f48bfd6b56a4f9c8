#pragma once
// One line of an update manifest (the server's list and the client's own
// file alike): a hash word of at least ten lowercase hexadecimal digits, a
// decimal size of 0 or more and the file name, which runs to the end of the
// line and may hold blanks and "/".
//
// Names become paths under the sound pack and URL paths on the web host, so
// a name that could leave the pack (a ".." component, a leading "/" or "\",
// a NUL byte) is refused.

#include <string>

struct xirr_manifest_record {
    std::string name;
    std::string hash;
    int size = 0;           // bytes, 0 or more
};

enum xirr_manifest_line_result {
    XIRR_MANIFEST_RECORD = 1,       // *record filled
    XIRR_MANIFEST_NOTHING = 0,      // an empty line or a comment
    XIRR_MANIFEST_SYNTAX = -1,      // a malformed line (logged)
    XIRR_MANIFEST_UNSAFE = -2,      // a well-formed line whose name is refused (logged)
};

// Parses the length bytes of line (no line feed; NUL bytes are data).
// source names the input in the syntax error messages ("file manifest",
// "downloaded data").
xirr_manifest_line_result xirr_parse_manifest_line(const char *line, size_t length, const char *source,
                                                   xirr_manifest_record *record);

// 1 when name stays inside the folder it is joined to: not empty, no NUL,
// no leading "/" or "\", no "." or ".." component between separators.
int xirr_manifest_name_is_safe(const std::string &name);
