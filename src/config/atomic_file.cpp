/*
 * Replaces a file through a temporary sibling made by mkstemp. The constructor creates the
 * temporary and its stream. commit flushes, fsyncs and closes it, renames it over the target, then
 * syncs the directory. discard, which the destructor also runs, closes and unlinks whatever is
 * still pending. xirr_remove_stale_temporaries deletes old temporaries that such a sequence left
 * behind.
 */
#include "config/atomic_file.h"

#include "foundation/debug_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void log_failure(const char *what, const std::string &path, int error)
{
    if (xirr_debug_level > 0)
        xirr_debug_printf("Error in xirr_atomic_file, %s '%s': %s.\n", what, path.c_str(),
                          strerror(error));
}

// Makes the rename itself durable: the directory entry is on the disk too.
void sync_directory(const std::string &path)
{
    size_t slash = path.rfind('/');
    // Keeps the trailing slash: "cfg/a.xml" syncs "cfg/", while a bare name syncs ".".
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // A directory that cannot be opened is skipped silently, because the rename has already taken
    // effect.
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

constexpr char temporary_suffix[] = ".tmp-XXXXXX";

// A name the temporary files of xirr_atomic_file have: something, then
// ".tmp-" and six more characters.
bool is_temporary_name(const char *name)
{
    const size_t n = strlen(name);
    const size_t suffix = sizeof temporary_suffix - 1;
    // Only ".tmp-" is compared, and the name must be longer than the eleven-character suffix:
    // "a.xml.tmp-Ab12Cd" matches, but ".tmp-Ab12Cd" alone does not.
    return n > suffix && strncmp(name + n - suffix, ".tmp-", 5) == 0;
}

}  // namespace

int xirr_remove_stale_temporaries(const char *directory, int min_age_seconds)
{
    DIR *dir = directory ? opendir(directory) : nullptr;
    if (!dir)
        return 0;
    int removed = 0;
    const time_t now = time(nullptr);
    while (const dirent *entry = readdir(dir)) {
        if (!is_temporary_name(entry->d_name))
            continue;
        const std::string path = std::string(directory) + "/" + entry->d_name;
        struct stat info;
        // lstat does not follow links, so only regular files are removed, and only those last
        // modified at least min_age_seconds ago.
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < min_age_seconds)
            continue;
        if (unlink(path.c_str()) == 0) {
            removed++;
            if (xirr_debug_level > 0)
                xirr_debug_printf("Removed '%s', left by a save that did not finish.\n", path.c_str());
        }
    }
    closedir(dir);
    return removed;
}

xirr_atomic_file::xirr_atomic_file(const char *path) : path_(path ? path : "")
{
    std::vector<char> name(path_.begin(), path_.end());
    // The suffix is copied with its terminating null, so data() is a C string that mkstemp can
    // rewrite in place.
    name.insert(name.end(), temporary_suffix, temporary_suffix + sizeof temporary_suffix);
    int fd = path_.empty() ? -1 : mkstemp(name.data());
    if (fd < 0) {
        log_failure("cannot create a temporary file for", path_, path_.empty() ? EINVAL : errno);
        return;
    }
    temporary_ = name.data();
    // If fdopen fails, the descriptor is closed and the new file unlinked, which leaves the object
    // as if creation had failed.
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        log_failure("cannot open a stream for", temporary_, errno);
        close(fd);
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

xirr_atomic_file::~xirr_atomic_file()
{
    discard();
}

void xirr_atomic_file::discard()
{
    if (stream_)
        fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
}

int xirr_atomic_file::commit()
{
    if (!stream_)
        return 0;
    int failed = fflush(stream_) != 0 || ferror(stream_);
    int error = errno;
    if (!failed && fsync(fileno(stream_)) != 0) {
        failed = 1;
        error = errno;
    }
    FILE *stream = stream_;
    // stream_ is nulled before fclose, so the discard on failure does not close the stream a
    // second time.
    stream_ = nullptr;
    if (fclose(stream) != 0 && !failed) {
        failed = 1;
        error = errno;
    }
    // The rename runs only once the data is synced, so the target holds either its old contents or
    // the complete new ones.
    if (!failed && rename(temporary_.c_str(), path_.c_str()) != 0) {
        failed = 1;
        error = errno;
    }
    if (failed) {
        log_failure("cannot write", path_, error);
        discard();
        return 0;
    }
    // After a successful rename the temporary name no longer exists; clearing it stops the
    // destructor's discard from unlinking that name.
    temporary_.clear();
    sync_directory(path_);
    return 1;
}
