// The downloader and the updater against real servers on 127.0.0.1.

#include "foundation/lock_file.h"
#include "updater/file_updater.h"
#include "updater/http_downloader.h"
#include "updater/soundpack_updater.h"
#include "test_servers.h"
#include "updater_test_support.h"
#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace updater_test;

namespace {

// Name of the compressed manifest inside each served pack folder; served() leaves it out because
// clients do not install it.
constexpr const char *manifest_url_name = "file_manifest_audio.txt.gz";

struct run_outcome {
    int result;
    xirr_update_counts counts;
};

// One update run of pack against the server at port, as the sound pack does it.
run_outcome update(const std::string &pack, int port, const char *root = "/soundpack")
{
    // The steps follow the sound pack's own order: destination and temp file first, then the local
    // manifest and exclude list, whose results are ignored because a first run has neither file.
    xirr_file_updater updater;
    EXPECT_EQ(updater.set_destination_path(pack.c_str()), 1);
    EXPECT_EQ(updater.set_temp_file((pack + "/tmp/update.tmp").c_str()), 1);
    updater.load_manifest((pack + "/update_manifest.lst").c_str());
    updater.load_exclude_list((pack + "/update_exclude.lst").c_str());
    updater.set_idle_limit_ms(20000);
    // A result of 0 is what every successful run in these tests expects.
    int result = updater.run_update("127.0.0.1", port, root, manifest_url_name);
    return {result, updater.counts()};
}

// The files a server's pack folder holds, as the client should end up with.
std::map<std::string, std::string> served(const std::string &state)
{
    // pack_files maps each relative path to its content, so comparing maps checks names and bytes
    // together.
    auto files = pack_files(state + "/soundpack");
    files.erase(manifest_url_name);
    return files;
}

class WorldWebHost : public ::testing::Test {
protected:
    scratch_folder scratch;
    std::string state() const { return scratch.path() + "/state"; }
    std::string pack() const { return scratch.path() + "/client/soundpack"; }
};

TEST_F(WorldWebHost, FullUpdateInEveryDeliveryForm)
{
    // Covers the default response, chunked encoding, end by closing, slow sending and a
    // zlib-compressed manifest.
    const std::vector<std::vector<std::string>> switches = {
        {},
        {"--web-delivery", "chunked"},
        {"--web-delivery", "close"},
        {"--web-delivery", "slow"},
        {"--pack-compression", "zlib"},
    };
    captured_log quiet;
    for (const auto &s : switches) {
        SCOPED_TRACE(s.empty() ? "default" : s[1]);
        // Each form gets a fresh client folder, so every run is a full update.
        scratch_folder client;
        // The host shares the state folder but is destroyed at the end of each iteration, stopping
        // its process before the next starts.
        world_web_host host(state(), s);
        ASSERT_EQ(host.error(), "");
        run_outcome run = update(client.path(), host.port());
        EXPECT_EQ(run.result, 0);
        const int served_files = (int)served(state()).size();
        EXPECT_EQ(run.counts.remote, served_files);
        EXPECT_EQ(run.counts.updated, served_files);
        EXPECT_EQ(run.counts.download_failures, 0);
        EXPECT_EQ(pack_files(client.path()), served(state()));
    }
}

TEST_F(WorldWebHost, IncrementalUpdateFetchesOnlyTheChangedFile)
{
    captured_log quiet;
    {
        // The revision 1 host lives in a block so it is stopped before the revision 2 host starts
        // on the same state.
        world_web_host host(state(), {"--pack-revision", "1"});
        ASSERT_EQ(host.error(), "");
        run_outcome first = update(pack(), host.port());
        EXPECT_EQ(first.result, 0);
        EXPECT_EQ(first.counts.updated, (int)served(state()).size());
        run_outcome again = update(pack(), host.port());
        // A second run with nothing to update shows the saved manifest matches the files on disk.
        EXPECT_EQ(again.counts.to_update, 0);
    }
    struct stat before;
    // Inode and modification nanoseconds of an unchanged file are compared later to prove it was
    // not rewritten.
    ASSERT_EQ(stat((pack() + "/combat/hit.ogg").c_str(), &before), 0);
    world_web_host host(state(), {"--pack-revision", "2"});
    run_outcome second = update(pack(), host.port());
    EXPECT_EQ(second.result, 0);
    // loaded counts the records read from the local manifest, one for each served file.
    EXPECT_EQ(second.counts.loaded, (int)served(state()).size());
    EXPECT_EQ(second.counts.to_update, 1);
    EXPECT_EQ(second.counts.updated, 1);
    // The first 11 characters are exactly "revision 2\n".
    EXPECT_EQ(read_file(pack() + "/revision/changed.dat").substr(0, 11), "revision 2\n");
    struct stat after;
    ASSERT_EQ(stat((pack() + "/combat/hit.ogg").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A cut connection counts as a download failure yet the run still returns 0; the old file and
// manifest stay as they were, so the next run fetches the file again.
TEST_F(WorldWebHost, CutTransferKeepsTheOldFileAndIsFetchedNextRun)
{
    captured_log log;
    {
        world_web_host host(state(), {"--pack-revision", "1"});
        ASSERT_EQ(update(pack(), host.port()).counts.updated, (int)served(state()).size());
    }
    const std::string old = read_file(pack() + "/revision/changed.dat");
    const std::string old_manifest = read_file(pack() + "/update_manifest.lst");
    {
        world_web_host host(state(), {"--pack-revision", "2", "--web-delivery", "cut"});
        run_outcome cut = update(pack(), host.port());
        EXPECT_EQ(cut.result, 0);
        EXPECT_EQ(cut.counts.to_update, 1);
        EXPECT_EQ(cut.counts.updated, 0);
        EXPECT_EQ(cut.counts.download_failures, 1);
        EXPECT_EQ(read_file(pack() + "/revision/changed.dat"), old);
        EXPECT_EQ(read_file(pack() + "/update_manifest.lst"), old_manifest);
    }
    EXPECT_NE(log.text().find("connection ended after"), std::string::npos) << log.text();
    world_web_host host(state(), {"--pack-revision", "2"});
    run_outcome next = update(pack(), host.port());
    EXPECT_EQ(next.counts.updated, 1);
    EXPECT_EQ(pack_files(pack()), served(state()));
}

// With the wrong length every file fails and nothing is installed, so a second run still wants
// every served file.
TEST_F(WorldWebHost, WrongLengthInstallsNothing)
{
    captured_log quiet;
    world_web_host host(state(), {"--web-delivery", "wrong-length"});
    run_outcome run = update(pack(), host.port());
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.counts.updated, 0);
    const int served_files = (int)served(state()).size();
    EXPECT_EQ(run.counts.download_failures, served_files);
    EXPECT_TRUE(pack_files(pack()).empty());
    EXPECT_EQ(update(pack(), host.port()).counts.to_update, served_files);
}

TEST_F(WorldWebHost, ExcludedFilesAreSkipped)
{
    captured_log quiet;
    // The trailing space in "ui/levelup.ogg " keeps that line from matching, so only
    // combat/hit.ogg is skipped.
    write_file(pack() + "/update_exclude.lst", "# mine\ncombat/hit.ogg\nui/levelup.ogg \n");
    world_web_host host(state());
    run_outcome run = update(pack(), host.port());
    EXPECT_EQ(run.counts.skipped, 1);
    EXPECT_EQ(run.counts.updated, (int)served(state()).size() - 1);
    auto files = pack_files(pack());
    EXPECT_EQ(files.count("combat/hit.ogg"), 0u);
    EXPECT_EQ(files.count("ui/levelup.ogg"), 1u);
}

TEST_F(WorldWebHost, UnsavableManifestEndsTheRunNotTheProcess)
{
    captured_log quiet;
    // A folder where the manifest file should be: it cannot be replaced.
    write_file(pack() + "/update_manifest.lst/x", "");
    world_web_host host(state());
    run_outcome run = update(pack(), host.port());
    EXPECT_EQ(run.result, xirr_file_updater::manifest_not_saved);
    EXPECT_GT(run.counts.updated, 0);
}

TEST_F(WorldWebHost, DownloaderFileFormStatusesAndMessages)
{
    world_web_host host(state());
    ASSERT_EQ(host.error(), "");
    std::string target = scratch.path() + "/target";
    write_file(target, "untouched");
    xirr_http_downloader downloader;
    ASSERT_EQ(downloader.set_connection("127.0.0.1", host.port(), 0), 1);
    {
        captured_log log;
        // A missing file returns 0 and leaves the existing target as it was.
        EXPECT_EQ(downloader.download("localhost", "/soundpack/missing.ogg", target.c_str()), 0);
        EXPECT_EQ(read_file(target), "untouched");
        EXPECT_NE(log.text().find("Warning in xirr_http_downloader::callback_message_received(), download failed "
                                  "for file '" + target + "'.  Aborting download."),
                  std::string::npos);
    }
    EXPECT_EQ(downloader.download("localhost", "/soundpack/ui/levelup.ogg", target.c_str()), 1);
    EXPECT_EQ(read_file(target), read_file(state() + "/soundpack/ui/levelup.ogg"));

    captured_log log;
    EXPECT_EQ(downloader.download(nullptr, "/", target.c_str()), 0);
    EXPECT_EQ(downloader.download("h", nullptr, target.c_str()), 0);
    EXPECT_EQ(downloader.download("h", "/", nullptr), 0);
    // The two-argument form has neither a destination file nor a data callback.
    EXPECT_EQ(downloader.download("h", "/"), 0);
    EXPECT_EQ(downloader.set_connection(nullptr, 80, 0), 0);
    EXPECT_EQ(log.text(), "Error in xirr_http_downloader::download(), NULL host.\n"
                          "Error in xirr_http_downloader::download(), NULL path.\n"
                          "Error in xirr_http_downloader::download(), NULL destination file name.\n"
                          "Error in xirr_http_downloader::download(), NULL destination file name and NULL "
                          "download data callback.\n"
                          "Error in xirr_http_downloader::set_connection(), NULL host name.\n");
}

TEST(PythonHttpServer, HostileManifestWritesNothingOutsideThePack)
{
    captured_log log;
    scratch_folder site;
    const std::string hash(64, 'a');
    std::string text;
    for (const char *name : {"../escape.txt", "/abs.txt", "a/../../b.txt", "x\\..\\..\\c.txt"})
        text += hash + " 3 " + name + "\n";
    text += hash + " 3 ok.txt\n";
    write_file(site.path() + "/soundpack/" + manifest_url_name, compress(text, true));
    write_file(site.path() + "/soundpack/ok.txt", "yes");
    write_file(site.path() + "/escape.txt", "bad");
    write_file(site.path() + "/abs.txt", "bad");
    python_http_server server(site.path());
    scratch_folder client;
    std::string pack = client.path() + "/inner/soundpack";
    run_outcome run = update(pack, server.port());
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.counts.remote, 1);
    EXPECT_EQ(run.counts.updated, 1);
    EXPECT_EQ(pack_files(client.path()), (std::map<std::string, std::string>{{"inner/soundpack/ok.txt", "yes"}}));
    EXPECT_NE(log.text().find("refused unsafe file name in downloaded data: ../escape.txt"), std::string::npos);
}

TEST(PythonHttpServer, FullUpdateOfAPackFolder)
{
    captured_log quiet;
    scratch_folder site;
    std::string text;
    std::map<std::string, std::string> files;
    // Twenty files spread over three folders whose names contain spaces, with sizes 1000 + 97 * i
    // and hashes made distinct by appending i, which stays within lowercase hex digits.
    for (int i = 0; i < 20; ++i) {
        std::string name = "set " + std::to_string(i % 3) + "/effect" + std::to_string(i) + ".ogg";
        std::string data(1000 + 97 * i, static_cast<char>('a' + i));
        files[name] = data;
        write_file(site.path() + "/pack/" + name, data);
        text += "0123456789abcdef0123456789" + std::to_string(i) + " " + std::to_string(data.size()) + " " + name;
        text += "\n";
    }
    write_file(site.path() + "/pack/" + manifest_url_name, compress(text, false));
    python_http_server server(site.path());
    scratch_folder client;
    // The pack is served under /pack, so the root argument replaces the default /soundpack.
    run_outcome run = update(client.path(), server.port(), "/pack");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.counts.updated, 20);
    EXPECT_EQ(pack_files(client.path()), files);
}

TEST(Nginx, FullUpdateFromNginx)
{
    if (!nginx_server::available())
        GTEST_SKIP() << "nginx is not installed (nginx-light)";
    captured_log quiet;
    scratch_folder scratch;
    std::string state = scratch.path() + "/state";
    {
        // The host runs only to create the pack folder and its manifest, and is stopped before
        // nginx serves them.
        world_web_host host(state);   // makes the pack folder and its manifest
        ASSERT_EQ(host.error(), "");
    }
    // Opens the state folder, the pack folder and each file's parent folder to 0755 so the nginx
    // process can traverse them.
    chmod(state.c_str(), 0755);
    chmod((state + "/soundpack").c_str(), 0755);
    for (const auto &file : served(state)) {
        size_t slash = file.first.rfind('/');
        if (slash != std::string::npos)
            chmod((state + "/soundpack/" + file.first.substr(0, slash)).c_str(), 0755);
    }
    scratch_folder config;
    nginx_server server(state, config.path());
    scratch_folder client;
    run_outcome run = update(client.path(), server.port());
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.counts.updated, (int)served(state).size());
    EXPECT_EQ(pack_files(client.path()), served(state));
}

// Two clients sharing one folder: while another process holds the lock file
// the run does nothing; afterwards it updates.
TEST(SoundpackUpdater, LockFileKeepsASecondClientOut)
{
    captured_log quiet;
    scratch_folder scratch;
    world_web_host host(scratch.path() + "/state");
    ASSERT_EQ(host.error(), "");
    std::string root = scratch.path() + "/client/soundpack";
    xirr_soundpack_updater::settings settings;
    settings.root = root;
    settings.host = "127.0.0.1";
    settings.port = host.port();
    // Distinct sleep values show which result run_once chose; a progress interval of 0 lets
    // progress be reported.
    settings.success_sleep_ms = 111;
    settings.failure_sleep_ms = 222;
    settings.progress_interval_ms = 0;
    xirr_soundpack_updater updater(settings);
    struct seen {
        int started = 0, finished = 0, installed = -1, progress_calls = 0;
    } events;
    // Capture-free lambdas convert to plain function pointers, and events is passed as user data
    // for each of the three callbacks.
    static const xirr_soundpack_listener listener = {
        [](void *u, int files, double) { static_cast<seen *>(u)->started = files; },
        [](void *u, int) { static_cast<seen *>(u)->progress_calls++; },
        [](void *u, int installed, int chosen) {
            static_cast<seen *>(u)->installed = installed;
            static_cast<seen *>(u)->finished = chosen;
        },
    };
    updater.set_listener(&listener, &events);

    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    write_file(root + "/download.lck", "");
    pid_t other = fork();
    if (other == 0) {
        // The child holds the lock until a byte arrives on the release pipe; the ready pipe keeps
        // the parent's first run from starting until the lock is held.
        int fd = lock_file((root + "/download.lck").c_str());
        char byte = fd >= 0 ? '1' : '0';
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');
    // With the lock taken, run_once returns the failure sleep without starting an update or
    // installing any file.
    EXPECT_EQ(updater.run_once(), 222);
    EXPECT_EQ(events.started, 0);
    EXPECT_FALSE(pack_files(root).count("combat/hit.ogg"));
    (void)!write(release[1], "x", 1);
    // Reaping the child makes sure its lock is gone before the second run.
    waitpid(other, nullptr, 0);

    EXPECT_EQ(updater.run_once(), 111);
    const int served_files = (int)served(scratch.path() + "/state").size();
    EXPECT_EQ(events.started, served_files);
    EXPECT_EQ(events.installed, served_files);
    EXPECT_EQ(events.finished, served_files);
    // Progress was reported at least once during the run.
    EXPECT_GT(events.progress_calls, 0);
    EXPECT_EQ(pack_files(root), served(scratch.path() + "/state"));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

TEST(SoundpackUpdater, UnreachableHostIsAFailure)
{
    captured_log quiet;
    scratch_folder scratch;
    xirr_soundpack_updater::settings settings;
    settings.root = scratch.path() + "/soundpack";
    settings.host = "127.0.0.1";
    // A port from free_port has no listener, so the connection fails and run_once returns the
    // failure sleep.
    settings.port = free_port();
    settings.failure_sleep_ms = 222;
    xirr_soundpack_updater updater(settings);
    EXPECT_EQ(updater.run_once(), 222);
}

}  // namespace
