/*
 * Support code for the updater tests: a scratch folder under /tmp that deletes itself with
 * everything in it, whole-file reads and writes, a snapshot of a folder tree as a map from
 * relative name to contents, and a single-pass compressor that gives gzip or zlib output.
 * pack_files reads each file through read_file, so a snapshot can be compared directly with a map
 * of expected names and contents.
 */
#include "updater_test_support.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace updater_test {

scratch_folder::scratch_folder()
{
    // mkdtemp overwrites the trailing XXXXXX in place, so the template has to be a writable array
    // that ends in exactly those six characters.
    char name[] = "/tmp/th_updater_XXXXXX";
    // If mkdtemp fails, path_ stays empty and the destructor leaves the filesystem alone.
    if (mkdtemp(name)) {
        path_ = name;
        chmod(name, 0755);
    }
}

scratch_folder::~scratch_folder()
{
    // This uses the error_code overload so that a failed removal cannot throw out of the
    // destructor.
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string &path, const std::string &data)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::map<std::string, std::string> pack_files(const std::string &folder)
{
    std::map<std::string, std::string> files;
    std::error_code ignored;
    // With the error_code constructor, a missing folder gives the end iterator at once, and the
    // result is an empty map.
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         ++it) {
        // A name like "tmp/x" has the prefix only when tmp is a top-level folder, so a deeper
        // "a/tmp/x" is still packed.
        std::string name = fs::relative(it->path(), folder).string();
        std::string base = it->path().filename().string();
        if (!it->is_regular_file() || base == "update_manifest.lst" || base == "download.lck"
            || name.rfind("tmp/", 0) == 0 || name.find(".tmp-") != std::string::npos)
            continue;
        files[name] = read_file(it->path().string());
    }
    return files;
}

std::string compress(const std::string &text, bool gzip)
{
    z_stream stream = {};
    // A windowBits of 31 is 15 plus 16, which asks zlib for a gzip wrapper; 15 gives a zlib
    // header. The level is 9 and memLevel is 8.
    deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the worst case for this input, so one Z_FINISH call can write the whole
    // stream into the buffer.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef *>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Trim the buffer down to the bytes deflate actually produced.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace updater_test
