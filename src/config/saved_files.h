#pragma once
// The files a configuration manager writes, with the contents it last wrote
// to each, so that a save replaces only the files whose contents changed. A
// save renders a file into memory first; an unchanged file costs no write and
// no sync. The client owns these files: a change made to one from outside
// while the client runs is overwritten only when its contents change here.

#include <cstdio>
#include <string>
#include <unordered_map>

class xirr_saved_files {
public:
    // Renders a file's contents by calling write(stream, context) on a
    // stream in memory and replaces path with them atomically, unless path
    // last received exactly these contents from here. Returns 1 when the
    // file holds the contents, -1 when the file could not be created, 0
    // when rendering or writing failed (the file keeps its old contents);
    // a failed path is written again at the next store.
    int store(const std::string &path, int (*write)(FILE *stream, const void *context),
              const void *context);

    // Files replaced since this object was made (unchanged ones not counted).
    long files_written() const { return files_written_; }

private:
    std::unordered_map<std::string, std::string> written_;
    long files_written_ = 0;
};
