#pragma once
// The exclude list: names of files the updater never downloads, one per line
// of a text file. Leading blanks and tabs are skipped, empty lines and lines
// starting with "#" are ignored, and the rest of the line is the name,
// trailing blanks included.

#include <set>
#include <string>

class xirr_exclude_list {
public:
    // Adds the names in the file at path. 1 when it could be opened, else 0.
    int load(const char *path);
    int contains(const std::string &name) const { return names.count(name) != 0; }
    int count() const { return static_cast<int>(names.size()); }

private:
    std::set<std::string> names;
};
