#pragma once
// Folders and files for the updater tests.

#include <map>
#include <string>

namespace updater_test {

// A fresh folder under /tmp (mode 0755, so that a server running as another
// user can read it), removed with its contents at the end.
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder &) = delete;
    scratch_folder &operator=(const scratch_folder &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &data);   // makes the folders
// Every regular file under folder by its relative name, with its contents,
// leaving out the updater's own files (manifest, lock, temporary files).
std::map<std::string, std::string> pack_files(const std::string &folder);
// gzip or zlib stream of text.
std::string compress(const std::string &text, bool gzip);

}  // namespace updater_test
