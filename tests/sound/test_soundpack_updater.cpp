// One pass of the sound-pack updater's loop: the folder, the lock shared
// with other clients, and the wait that follows.
#include "sound/soundpack_updater.h"
#include "captured_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

using testing::HasSubstr;

// Root last passed to the callback; the lock test clears it and expects it to stay empty, proving
// the callback never ran.
std::string seen_root;

// Callback that reports success by returning 1 and records the root it was given.
int succeeds(const char *root)
{
    seen_root = root;
    return 1;
}

// Callback that reports failure by returning 0, so pass must choose the failure wait.
int fails(const char *)
{
    return 0;
}

// The first pass creates soundpack/ and its download.lck; the second reuses them, so only the
// callback's result changes the wait returned.
TEST(SoundpackUpdater, RunsOnceWithTheLockAndWaitsByTheResult)
{
    th_test::scratch_dir dir;
    captured_log log(3);
    EXPECT_EQ(xirr_soundpack_updater::pass(dir.path().c_str(), succeeds),
              xirr_soundpack_updater::success_wait_ms);
    // The callback gets the pack folder with a trailing slash, not the root given to pass.
    EXPECT_EQ(seen_root, dir / "soundpack/");
    EXPECT_TRUE(th_test::is_directory(dir / "soundpack"));
    EXPECT_TRUE(th_test::exists(dir / "soundpack/download.lck"));
    EXPECT_THAT(log.text(), HasSubstr("Soundpack update success, sleeping six hours.\n"));

    EXPECT_EQ(xirr_soundpack_updater::pass(dir.path().c_str(), fails), xirr_soundpack_updater::failure_wait_ms);
    EXPECT_THAT(log.text(), HasSubstr("Soundpack update failed?  Trying again in ten minutes.\n"));
}

TEST(SoundpackUpdater, StaysOutWhileAnotherClientUpdates)
{
    th_test::scratch_dir dir;
    ASSERT_EQ(xirr_soundpack_updater::pass(dir.path().c_str(), succeeds),
              xirr_soundpack_updater::success_wait_ms);
    // Another process holds the lock (record locks keep out other processes).
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child takes a write lock on the whole file (l_start and l_len zero, reaching end of
    // file) and reports through the pipe whether it got it; sleep keeps the lock held while the
    // parent runs its pass.
    pid_t child = fork();
    if (child == 0) {
        int fd = open((dir / "soundpack/download.lck").c_str(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        char byte = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        sleep(5);
        _exit(0);
    }
    char byte = 0;
    // Blocking on this read makes the pass start only after the child reports that it holds the
    // lock.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    captured_log log(2);
    seen_root.clear();
    EXPECT_EQ(xirr_soundpack_updater::pass(dir.path().c_str(), succeeds),
              xirr_soundpack_updater::failure_wait_ms);
    EXPECT_EQ(seen_root, "");
    EXPECT_THAT(log.text(), HasSubstr("Soundpack update already in progress, doing nothing.\n"));
    // The child is killed rather than left to finish its sleep; waitpid reaps it.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

TEST(SoundpackUpdater, WaitsWhenTheFolderCannotBeMade)
{
    th_test::scratch_dir dir;
    // A plain file where the root should be makes creating file/soundpack/ fail.
    th_test::write_text(dir / "file", "not a folder");
    captured_log log(1);
    EXPECT_EQ(xirr_soundpack_updater::pass((dir / "file").c_str(), succeeds),
              xirr_soundpack_updater::failure_wait_ms);
    EXPECT_THAT(log.text(), HasSubstr("Unable to create soundpack directory '" + dir / "file/soundpack/'.\n"));
}

}  // namespace
