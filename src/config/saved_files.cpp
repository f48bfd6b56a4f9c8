/*
 * Renders a file into memory and writes it with xirr_atomic_file only when its bytes differ from
 * what this object last committed to that path. written_ maps each path to those contents. The
 * entry is erased before writing and restored only after a successful commit, so any failure
 * forces a rewrite at the next store.
 */
#include "config/saved_files.h"

#include "config/atomic_file.h"

#include <cstdlib>

namespace {

// The bytes write() puts on a stream, or 0 when it or the stream failed.
int render(int (*write)(FILE *, const void *), const void *context, std::string *out)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    if (!stream)
        return 0;
    int ok = write(stream, context) && !ferror(stream);
    // fclose runs even when write failed, because it finalises buffer and size. The buffer is
    // freed on every path after that.
    ok = fclose(stream) == 0 && ok;
    if (ok)
        out->assign(buffer, size);
    free(buffer);
    return ok;
}

}  // namespace

int xirr_saved_files::store(const std::string &path, int (*write)(FILE *, const void *),
                            const void *context)
{
    std::string contents;
    if (!render(write, context, &contents))
        return 0;
    auto last = written_.find(path);
    if (last != written_.end() && last->second == contents)
        return 1;
    written_.erase(path);
    xirr_atomic_file file(path.c_str());
    if (!file.stream())
        return -1;
    if (fwrite(contents.data(), 1, contents.size(), file.stream()) != contents.size() ||
        !file.commit())
        return 0;
    written_[path] = std::move(contents);
    files_written_++;
    return 1;
}
