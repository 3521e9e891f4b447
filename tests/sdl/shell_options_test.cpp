/*
 * Checks what the shell settles before it runs: its command line, the directories for its files,
 * and the lock that keeps a second copy off the same settings. The option tests feed argument
 * lists through one helper and compare either the filled options or the error text. The path tests
 * pass the environment's values as plain arguments, so they don't depend on the machine. The lock
 * tests each work in a temporary directory of their own and tell apart a lock taken, held by
 * another, impossible to open, and refused because the path is no regular file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/sdl/shell_options.h"

namespace qkt::sdl {
namespace {

bool Parse(std::vector<const char*> args, ShellOptions* out, std::string* error)
{
    // ParseOptions gets a whole argv, program name first. The vector is a copy, so the insert
    // leaves the case table alone.
    args.insert(args.begin(), "qktcalc");
    return ParseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(ParseOptions, AcceptsTheShellsOwnOptions)
{
    struct Case {
        std::vector<const char*> args;
        int scale;
        bool help, version, desktop = false;
    };
    // A scale of 0 means none was given; 1 and 16 are the ends of the accepted range. A repeated
    // option takes its last value, and help or version doesn't stop the parsing.
    const Case cases[] = {
        {{}, 0, false, false},
        {{"--scale", "2"}, 2, false, false},
        {{"--scale=3"}, 3, false, false},
        {{"--scale", "1"}, 1, false, false},
        {{"--scale", "16"}, 16, false, false},
        {{"--help"}, 0, true, false},
        {{"--version"}, 0, false, true},
        {{"--scale", "4", "--version", "--help"}, 4, true, true},
        {{"--scale", "2", "--scale", "5"}, 5, false, false},
        {{"--desktop"}, 0, false, false, true},
        {{"--scale", "3", "--desktop"}, 3, false, false, true},
    };
    for (const Case& c : cases) {
        ShellOptions o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, &o, &error)) << error;
        EXPECT_EQ(o.scale, c.scale);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
        EXPECT_EQ(o.desktop, c.desktop);
    }
}

TEST(ParseOptions, RefusesBadArgumentsNamingThem)
{
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    // 0 and 17 lie just outside the range, and the long number overflows an integer. The last case
    // shows that --help doesn't excuse a bad argument after it.
    const Case cases[] = {
        {{"--scale"}, "--scale"},
        {{"--scale", "0"}, "'0'"},
        {{"--scale", "17"}, "'17'"},
        {{"--scale", "-2"}, "'-2'"},
        {{"--scale", "2x"}, "'2x'"},
        {{"--scale", ""}, "''"},
        {{"--scale="}, "''"},
        {{"--scale", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--fullscreen"}, "'--fullscreen'"},
        {{"-h"}, "'-h'"},
        {{"file.qkt"}, "'file.qkt'"},
        {{"--help", "extra"}, "'extra'"},
    };
    for (const Case& c : cases) {
        ShellOptions o;
        // No case asks for 7, so any write to the options before the failure would show.
        o.scale = 7;
        std::string error;
        EXPECT_FALSE(Parse(c.args, &o, &error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(o.scale, 7) << "left alone on failure";
    }
}

TEST(ConfigDirectory, FollowsTheXdgRules)
{
    EXPECT_EQ(ConfigDirectory("/x/conf", "/home/u"), "/x/conf/qktcalc");
    EXPECT_EQ(ConfigDirectory(nullptr, "/home/u"), "/home/u/.config/qktcalc");
    EXPECT_EQ(ConfigDirectory("", "/home/u"), "/home/u/.config/qktcalc");
    // The XDG rules call for absolute paths, so a relative value is ignored just as an empty or
    // unset one is.
    EXPECT_EQ(ConfigDirectory("relative/conf", "/home/u"), "/home/u/.config/qktcalc");
    EXPECT_EQ(ConfigDirectory(nullptr, nullptr), "./.config/qktcalc");
    EXPECT_EQ(CacheDirectory("/x/cache", "/home/u"), "/x/cache/qktcalc");
    EXPECT_EQ(CacheDirectory("relative", "/home/u"), "/home/u/.cache/qktcalc");
    EXPECT_EQ(LockFilePath("/home/u/.config/qktcalc"), "/home/u/.config/qktcalc/qktcalc.lock");
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the chosen name in place of the Xs.
        char tmpl[] = "/tmp/qkt_lock_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/qktcalc.lock";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_, path_;
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    std::string error;
    // Held by pointer so that the test can destroy it midway, which is what releases the lock.
    auto first = std::make_unique<InstanceLock>();
    EXPECT_EQ(first->acquire(path_, &error), InstanceLock::Acquired) << error;
    InstanceLock second;
    // Both locks are in one process. Classic POSIX record locks belong to the process and would
    // let the second one through.
    EXPECT_EQ(second.acquire(path_, &error), InstanceLock::HeldByOther);
    first.reset();
    EXPECT_EQ(second.acquire(path_, &error), InstanceLock::Acquired) << error;
}

TEST_F(InstanceLockTest, AKilledHolderLeavesNoStaleLock)
{
    // The pipe tells the parent when the child holds the lock, so there is no need to guess with a
    // sleep.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock;
        const bool ok = lock.acquire(path_, nullptr) == InstanceLock::Acquired;
        const char c = ok ? 'y' : 'n';
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // program.
        if (write(ready[1], &c, 1) != 1) _exit(3);
        pause();  // until killed, holding the lock
        _exit(0);
    }
    // With the parent's write end closed, the read returns 0 if the child dies before it writes,
    // instead of blocking for good.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    ASSERT_EQ(c, 'y');

    std::string error;
    {
        InstanceLock mine;
        EXPECT_EQ(mine.acquire(path_, &error), InstanceLock::HeldByOther);
    }
    // SIGKILL can't be caught, so no destructor runs in the child; only the kernel can release the
    // lock.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child has ended and its files are closed before the lock is tried
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    InstanceLock mine;
    EXPECT_EQ(mine.acquire(path_, &error), InstanceLock::Acquired) << error;
}

TEST_F(InstanceLockTest, UnopenableFileIsReported)
{
    std::string error;
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(dir_ + "/missing/qktcalc.lock", &error), InstanceLock::Unavailable);
    EXPECT_NE(error.find("missing/qktcalc.lock"), std::string::npos) << error;
}

TEST_F(InstanceLockTest, WhatIsNoFileLocksNothing)
{
    // Two copies would each find a planted directory or pipe "unlockable"
    // (or lock a pipe each), and run on one settings file.
    ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
    const std::string fifo = dir_ + "/fifo.lock";
    // A plain one-way open of a pipe waits for the other end, and nobody opens that here, so
    // acquire must answer without waiting.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {path_, fifo}) {
        std::string error;
        InstanceLock lock;
        EXPECT_EQ(lock.acquire(path, &error), InstanceLock::NotAFile) << path;
        EXPECT_EQ(error, path + " is not a regular file");
    }
}

}  // namespace
}  // namespace qkt::sdl
