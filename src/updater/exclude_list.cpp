/*
 * Reads names line by line into a set, so duplicates collapse and repeated loads add to the names
 * already held.
 */
#include "updater/exclude_list.h"

#include "foundation/text_utils.h"

#include <cstdio>

int xirr_exclude_list::load(const char *path)
{
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    char line[1024];
    while (fget_line(file, line, sizeof line) > 0) {
        const char *name = line;
        while (*name == ' ' || *name == '\t')
            ++name;
        if (*name && *name != '#')
            names.insert(name);
    }
    fclose(file);
    return 1;
}
