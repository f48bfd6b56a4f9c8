/*
 * Updates a folder of files from a web host against a local manifest. The destination must be set
 * before load_manifest, because that call drops records whose files are gone from it. run_update
 * fetches the remote manifest, skips excluded names and keeps records that are missing or differ
 * in size or hash. update_files downloads each kept file to the temporary file, renames it into
 * place and records it. The manifest is saved every save_interval_s while changes are pending and
 * again at the end; a failed save stops the run.
 */
#include "updater/file_updater.h"

#include "foundation/bounded_text.h"
#include "foundation/client_dirs.h"
#include "foundation/file_info.h"
#include "foundation/xirr_time.h"
#include "updater/http_downloader.h"
#include "updater/remote_manifest.h"

#include <cstdio>

namespace {

// With root "/snd", "a.ogg" gives "/snd/a.ogg", and "/a.ogg" gives the same.
std::string join(const std::string &root, const std::string &name)
{
    // A name that begins with "/" is not given a second one.
    return !name.empty() && name[0] == '/' ? root + name : root + "/" + name;
}

}  // namespace

void xirr_file_updater::say(int verbose_only, const char *format, ...)
{
    // Messages are dropped when there is no message callback; verbose_only ones also need verbose.
    if (!callbacks || !callbacks->message || (verbose_only && !verbose))
        return;
    xirr_bounded_text text;
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts a long message to the bounded text's capacity.
    vsnprintf(text.text, text.capacity, format, arguments);
    va_end(arguments);
    callbacks->message(user_data, text.c_str());
}

int xirr_file_updater::set_destination_path(const char *dir)
{
    // Stored even when null, as empty, so run_update later reports no_destination; returns 0 when
    // the directory cannot be made writable.
    destination = dir ? dir : "";
    return dir && xirr_create_and_check_writeable_directory(dir, 0700, nullptr);
}

int xirr_file_updater::set_temp_file(const char *path)
{
    // Opening with "wb" proves the temporary file can be created and empties any old content; on
    // failure temp_file stays set but 0 is returned.
    temp_file = path ? path : "";
    if (!path || !xirr_recursive_mkdir(path, 0700, nullptr))
        return 0;
    FILE *file = fopen(path, "wb");
    if (!file)
        return 0;
    return fclose(file) == 0;
}

int xirr_file_updater::load_manifest(const char *path)
{
    // The path is kept even when loading fails, so a later save still writes there.
    manifest_path = path ? path : "";
    int ok = local.load_file(path);
    count.loaded = local.count();
    say(1, "Loaded %d entries from current manifest file '%s'.", count.loaded, manifest_path.c_str());
    // Uses destination: records whose files are no longer regular files under it are dropped, so
    // those files are downloaded again.
    if (local.drop_missing_files(destination.c_str()) > 0)
        say(1, "Some files were deleted.  Only %d entries remain.", local.count());
    count.remaining = local.count();
    return ok;
}

int xirr_file_updater::load_exclude_list(const char *path)
{
    int ok = exclude.load(path);
    say(1, "Loaded %d entries from current exclude manifest file '%s'.", exclude.count(), path ? path : "(null)");
    return ok;
}

int xirr_file_updater::needs_update(const xirr_manifest_record &remote)
{
    const xirr_manifest_record *mine = local.find(remote.name);
    if (!mine) {
        say(1, "File '%s' missing, should update.", remote.name.c_str());
    } else if (mine->size != remote.size || mine->hash != remote.hash) {
        say(1, "Expected %8d, %s Previous %8d, %s - file '%s'", remote.size, remote.hash.c_str(), mine->size,
            mine->hash.c_str(), remote.name.c_str());
    } else {
        return 0;
    }
    // The filter is asked only about missing or changed files, and with no filter such a file is
    // always taken; an equal size and hash, such as 100 bytes under the same hash, returns 0
    // without asking.
    return !callbacks || !callbacks->filter || callbacks->filter(user_data, remote);
}

int xirr_file_updater::run_update(const char *host, int port, const char *root, const char *manifest_name)
{
    // The settings are checked before any network use, each with its own return code.
    if (manifest_path.empty()) {
        say(0, "No manifest filename set.");
        return no_manifest_path;
    }
    if (temp_file.empty()) {
        say(0, "No temporary download filename set.");
        return no_temp_file;
    }
    if (destination.empty()) {
        say(0, "No destination path set to store downloaded files.");
        return no_destination;
    }
    xirr_http_downloader downloader;
    downloader.set_idle_limit_ms(idle_limit_ms);
    std::vector<xirr_manifest_record> remote;
    // A null root or manifest name joins as empty: root "/up" and "files.txt" fetch
    // "/up/files.txt".
    std::string url = join(root ? root : "", manifest_name ? manifest_name : "");
    if (!downloader.set_connection(host, port, 0)
        || http_fetch_remote_manifest_data(&downloader, host, url.c_str(), &remote, on_transfer, this) < 0) {
        say(0, "Error fetching update file '%s' from remote server, aborting update.",
            manifest_name ? manifest_name : "(null)");
        return manifest_not_fetched;
    }
    count.remote = static_cast<int>(remote.size());
    say(1, "Retrieved %d records from remote server.", count.remote);

    std::vector<xirr_manifest_record> chosen;
    for (const xirr_manifest_record &record : remote) {
        // Excluded names are skipped even when they differ from the local record.
        if (exclude.contains(record.name)) {
            say(0, "Skipping file '%s'.", record.name.c_str());
            count.skipped++;
        } else if (needs_update(record)) {
            chosen.push_back(record);
        }
    }
    if (chosen.empty()) {
        say(1, "Everything appears to be up to date already.");
        return success;
    }
    if (chosen.size() == 1)
        say(0, "One file to update.");
    else
        say(0, "%d files to update.", static_cast<int>(chosen.size()));
    return update_files(host, port, root ? root : "", chosen);
}

int xirr_file_updater::update_files(const char *host, int port, const char *root,
                                    const std::vector<xirr_manifest_record> &files)
{
    // Checked again because update_files can be called without run_update; set_temp_file then
    // empties the temporary file.
    if (temp_file.empty()) {
        say(0, "No temporary download filename set.");
        return no_temp_file;
    }
    if (!set_temp_file(temp_file.c_str())) {
        say(0, "Temporary file unwriteable.");
        return not_writable;
    }
    if (destination.empty()) {
        say(0, "No destination path set to store downloaded files.");
        return no_destination;
    }
    if (!xirr_create_and_check_writeable_directory(destination.c_str(), 0700, nullptr)) {
        say(0, "Download base path appears to be unwriteable.");
        return not_writable;
    }
    // total_bytes sums the manifest sizes, not the bytes actually received.
    for (const xirr_manifest_record &file : files)
        count.total_bytes += file.size;
    count.to_update = static_cast<int>(files.size());
    // Clearing dirty and resetting the save clock makes the first periodic save count from here.
    dirty = 0;
    last_save_time = xirr_gettimeofday_seconds();
    if (callbacks && callbacks->files_chosen)
        callbacks->files_chosen(user_data, count.to_update, count.total_bytes);

    xirr_http_downloader downloader;
    downloader.set_idle_limit_ms(idle_limit_ms);
    downloader.set_progress_callback(on_transfer);
    downloader.set_user_data(this);
    int connected = downloader.set_connection(host, port, 0);
    // With no connection, each file counts as a download failure and the loop still runs, sleeping
    // delay_ms between files.
    for (const xirr_manifest_record &file : files) {
        if (connected)
            update_one(&downloader, host, root, file);
        else
            count.download_failures++;
        // save_failed, once set, is never cleared here, so no more files are downloaded once the
        // manifest cannot be kept in step.
        if (save_failed)
            break;
        if (delay_ms > 0)
            sleep_ms(delay_ms);
    }
    // Files installed since the last save are written out here; nothing is written when nothing
    // changed.
    if (!save_failed && dirty)
        save_manifest("Saving file manifest due to completion.");
    if (save_failed) {
        say(0, "Error - unable to save manifest file.  Bailing out.");
        return manifest_not_saved;
    }
    return success;
}

int xirr_file_updater::update_one(xirr_http_downloader *downloader, const char *host, const char *root,
                                  const xirr_manifest_record &file)
{
    std::string path = destination + "/" + file.name;
    say(1, "Updating file '%s'.", file.name.c_str());
    // A path too long for a bounded text, or one for which xirr_recursive_mkdir fails, is refused
    // before any download.
    if (path.size() >= xirr_bounded_text::capacity - 1 || !xirr_recursive_mkdir(path.c_str(), 0700, nullptr)) {
        say(0, "Unable to update file '%s' - cannot create directory.", file.name.c_str());
        count.install_failures++;
        return 0;
    }
    std::string url = join(root, file.name);
    say(1, "Starting download of file '%s'.", url.c_str());
    // current_file_bytes is zero outside a transfer, so overall progress is attempted_bytes plus
    // the part of the current file in flight.
    current_file_bytes = 0;
    int fetched = downloader->download(host, url.c_str(), temp_file.c_str());
    current_file_bytes = 0;
    // Added even when the download fails, so overall progress still reaches total_bytes.
    count.attempted_bytes += file.size;
    say(1, "Received %10.0f / %10.0f bytes.", count.attempted_bytes, count.total_bytes);

    // A transfer counts only when the file has the size the manifest gives:
    // a short or long body must not be recorded under the server's hash.
    xirr_file_info info;
    if (fetched && (!xirr_filename_get_file_info(temp_file.c_str(), &info) || info.size != file.size)) {
        say(0, "Unable to update file '%s' - got %lld bytes, expected %d.", file.name.c_str(),
            static_cast<long long>(info.size), file.size);
        fetched = 0;
    }
    if (!fetched) {
        say(0, "Unable to update file '%s' - download failed.", file.name.c_str());
        count.download_failures++;
        return 0;
    }
    // rename() replaces the old version in one step, so it is never lost
    // half-way; a directory in the way makes it fail.
    if (rename(temp_file.c_str(), path.c_str()) != 0) {
        say(0, "Unable to update file '%s' - cannot write new version.", file.name.c_str());
        count.install_failures++;
        return 0;
    }
    // Only a renamed file is recorded, under the remote hash and size; progress_step may then save
    // the manifest.
    local.set(file.name, file.hash, file.size);
    count.updated++;
    dirty = 1;
    count.installed_bytes += file.size;
    progress_step();
    return 1;
}

int xirr_file_updater::save_manifest(const char *message)
{
    say(1, "%s", message);
    if (!local.save_file(manifest_path.c_str())) {
        // save_failed stays set and makes update_files stop after the current file.
        save_failed = 1;
        return 0;
    }
    dirty = 0;
    last_save_time = xirr_gettimeofday_seconds();
    return 1;
}

int xirr_file_updater::progress_step()
{
    long now = xirr_gettimeofday_seconds();
    if (dirty) {
        // With pending changes, the manifest is saved once more than save_interval_s seconds have
        // passed since the last save or clean step; a failed save returns 0.
        if (now - last_save_time > save_interval_s && !save_manifest("Saving file manifest."))
            return 0;
    } else {
        // While nothing is pending, the clock follows now, so the interval starts from the last
        // clean step.
        last_save_time = now;
    }
    // For example, 3000 bytes attempted and 500 bytes of the current file received report 3500.
    last_overall = count.attempted_bytes + current_file_bytes;
    if (callbacks && callbacks->overall_progress)
        callbacks->overall_progress(user_data, last_overall, count.total_bytes);
    return 1;
}

void xirr_file_updater::on_transfer(void *user, int64_t received, int64_t expected)
{
    // user is the updater that registered the callback, passed in as this.
    static_cast<xirr_file_updater *>(user)->transfer_progress(received, expected);
}

void xirr_file_updater::transfer_progress(int64_t received, int64_t expected)
{
    if (callbacks && callbacks->file_progress)
        callbacks->file_progress(user_data, received, expected);
    // A received count equal to expected means the transfer ended: current_file_bytes goes back to
    // 0, and update_one calls progress_step itself after a successful install.
    if (received != expected) {
        current_file_bytes = static_cast<double>(received);
        progress_step();
    } else {
        current_file_bytes = 0;
    }
}
