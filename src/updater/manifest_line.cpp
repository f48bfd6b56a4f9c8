/*
 * Splits one manifest line into hash, size and name, checking each field, and refuses names that
 * could lead outside the sound pack. xirr_manifest_name_is_safe is also usable alone;
 * xirr_parse_manifest_line calls it last and fills the record only when every check passed, so on
 * any other result the record is left unchanged.
 */
#include "updater/manifest_line.h"

#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "foundation/text_utils.h"

#include <cstring>

namespace {

int is_blank(char c) { return c == ' ' || c == '\t'; }

// Uppercase hex digits are refused, so a hash written in capitals is a syntax error.
int is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Logs the message and then the raw line as a second entry; always returns XIRR_MANIFEST_SYNTAX.
xirr_manifest_line_result syntax_error(const char *source, const char *what, const char *line, size_t length)
{
    if (xirr_debug_class_enabled(XIRR_LOG_GIVE_UP)) {
        xirr_bounded_text text;
        text.append("Syntax error in ");
        text.append(source);
        text.append(what);
        xirr_debug_log(text.c_str(), XIRR_LOG_GIVE_UP);
        text.clear();
        text.append(line, length);
        xirr_debug_log(text.c_str(), XIRR_LOG_GIVE_UP);
    }
    return XIRR_MANIFEST_SYNTAX;
}

}  // namespace

int xirr_manifest_name_is_safe(const std::string &name)
{
    if (name.empty() || name.find('\0') != std::string::npos || name[0] == '/' || name[0] == '\\')
        return 0;
    size_t start = 0;
    // The <= makes the text after a trailing separator a component too. For "a/../b" the
    // components are "a", ".." and "b", so the name is refused; "a//b" passes with an empty
    // component. Backslash splits like "/".
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        std::string component = name.substr(start, end - start);
        if (component == ".." || component == ".")
            return 0;
        start = end + 1;
    }
    return 1;
}

xirr_manifest_line_result xirr_parse_manifest_line(const char *line, size_t length, const char *source,
                                                   xirr_manifest_record *record)
{
    size_t i = 0;
    while (i < length && is_blank(line[i]))
        ++i;
    if (i == length || line[i] == '#')
        return XIRR_MANIFEST_NOTHING;

    size_t hash_start = i;
    // The hash also stops at a line feed, although callers pass lines without one.
    while (i < length && !is_blank(line[i]) && line[i] != '\n')
        ++i;
    size_t hash_length = i - hash_start;
    // For example "0123abcdef" (ten digits) passes; nine digits or a "G" fails.
    int hash_ok = hash_length >= 10;
    for (size_t k = 0; hash_ok && k < hash_length; ++k)
        hash_ok = is_lower_hex(line[hash_start + k]);
    if (!hash_ok)
        return syntax_error(source, " - bad or missing hash field for line:", line, length);

    while (i < length && is_blank(line[i]))
        ++i;
    size_t size_start = i;
    while (i < length && !is_blank(line[i]))
        ++i;
    // parse_int_text reads a NUL-terminated text; the size word is short.
    char size_text[32] = {0};
    int size = -1;
    // A size word of 32 bytes or more is refused before copying, so the zeroed buffer always keeps
    // a terminating NUL. The comma operator copies first and then parses.
    if (i - size_start >= sizeof size_text
        || (memcpy(size_text, line + size_start, i - size_start), !parse_int_text(size_text, &size)) || size < 0)
        return syntax_error(source, " - bad or missing file size for line:", line, length);

    while (i < length && is_blank(line[i]))
        ++i;
    if (i == length)
        return syntax_error(source, " - missing file name for line:", line, length);

    // The name takes every byte left, trailing blanks included.
    std::string name(line + i, length - i);
    if (!xirr_manifest_name_is_safe(name)) {
        if (xirr_debug_class_enabled(XIRR_LOG_MALFORMED)) {
            xirr_bounded_text text;
            text.append("Warning in xirr_parse_manifest_line(), refused unsafe file name in ");
            text.append(source);
            text.append(": ");
            text.append(name.c_str());
            xirr_debug_log(text.c_str(), XIRR_LOG_MALFORMED);
        }
        return XIRR_MANIFEST_UNSAFE;
    }
    record->name = std::move(name);
    record->hash.assign(line + hash_start, hash_length);
    record->size = size;
    return XIRR_MANIFEST_RECORD;
}
