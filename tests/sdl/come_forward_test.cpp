// The request of a second start to the running one, over the socket beside
// the instance lock.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "shell/sdl/come_forward.h"

namespace qkt::sdl {
namespace {

// Each test gets a fresh temporary directory and plays the asking side against a listener, or
// against something else put at the socket's path. A request goes from AskToComeForward to the
// listener, whose callback, made by Counter, raises heard_ under mutex_ and wakes the test waiting
// in Heard. The callback keeps a pointer to the fixture, so a listener must not outlive it; here
// each is a local of its test body.
class ComeForwardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the six X's in place, so this has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/qkt-forward-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        path_ = dir_ + "/qktcalc.sock";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Waits up to 5 s for the listener to have heard n requests.
    bool Heard(int n)
    {
        std::unique_lock lock(mutex_);
        // The predicate is checked before the first wait, so a request heard before this call
        // still counts. On a time-out the result is the predicate's last value.
        return heardChanged_.wait_for(lock, std::chrono::seconds(5), [&] { return heard_ >= n; });
    }
    std::function<void()> Counter()
    {
        return [this] {
            std::lock_guard lock(mutex_);
            ++heard_;
            heardChanged_.notify_all();
        };
    }

    std::string dir_, path_;
    std::mutex mutex_;
    std::condition_variable heardChanged_;
    int heard_ = 0;
};

TEST(ComeForwardSocketPath, LiesBesideTheLock)
{
    EXPECT_EQ(ComeForwardSocketPath("/run/user/1000/qktcalc.lock"), "/run/user/1000/qktcalc.sock");
    EXPECT_EQ(ComeForwardSocketPath("/home/u/.config/qktcalc/qktcalc.lock"), "/home/u/.config/qktcalc/qktcalc.sock");
    // A name without the .lock ending has .sock appended instead of swapped in.
    EXPECT_EQ(ComeForwardSocketPath("odd"), "odd.sock");
}

TEST_F(ComeForwardTest, EachRequestIsHeardAndNobodyListensOnceStopped)
{
    EXPECT_FALSE(AskToComeForward(path_)) << "nobody listens yet";
    {
        // The inner block ends the listener's life, so the checks after it see what its destructor
        // leaves behind.
        ComeForwardListener listener;
        std::string error;
        ASSERT_TRUE(listener.start(path_, Counter(), &error)) << error;
        EXPECT_EQ(std::filesystem::status(path_).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << "the user's own";
        EXPECT_TRUE(AskToComeForward(path_));
        EXPECT_TRUE(Heard(1));
        EXPECT_TRUE(AskToComeForward(path_));
        // heard_ is never reset within a test, so the second request is awaited as a total of 2.
        EXPECT_TRUE(Heard(2));
    }
    EXPECT_FALSE(std::filesystem::exists(path_)) << "the socket goes with its listener";
    EXPECT_FALSE(AskToComeForward(path_));
}

TEST_F(ComeForwardTest, AFileLeftByAKilledCopyIsReplaced)
{
    // The temporary stream closes at the end of the statement, so the plain file is complete
    // before the ask.
    std::ofstream(path_) << "left behind";
    EXPECT_FALSE(AskToComeForward(path_));
    ComeForwardListener listener;
    std::string error;
    ASSERT_TRUE(listener.start(path_, Counter(), &error)) << error;
    EXPECT_TRUE(AskToComeForward(path_));
    EXPECT_TRUE(Heard(1));
}

TEST_F(ComeForwardTest, AListenerThatTakesNothingCostsTheAskItsTimeOutAtMost)
{
    // A listener that never accepts (a copy that is stopped): its queue
    // fills, and the ask gives up instead of waiting for good.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    int refused = 0;
    // A connection can queue without being accepted, so the first asks may succeed even with a
    // backlog of 0; only one of the eight has to fail.
    for (int i = 0; i < 8; ++i) refused += AskToComeForward(path_, 100) ? 0 : 1;
    EXPECT_GT(refused, 0) << "the queue never filled";
    ::close(fd);
}

TEST_F(ComeForwardTest, ACallerThatSaysNothingHoldsUpNobody)
{
    ComeForwardListener listener;
    std::string error;
    ASSERT_TRUE(listener.start(path_, Counter(), &error)) << error;
    // Connections held open without a word, more than the listener serves at once.
    std::vector<int> held;
    for (int i = 0; i < 40; ++i) {
        // Non-blocking, so a full queue makes connect fail at once and the assertion report it,
        // where a blocking socket could hang the test.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        held.push_back(fd);
    }
    // The 40 silent connections stay open until this request has been heard.
    EXPECT_TRUE(AskToComeForward(path_));
    EXPECT_TRUE(Heard(1));
    for (const int fd : held) ::close(fd);
}

TEST_F(ComeForwardTest, OnlyASocketOrALeftFileIsOurs)
{
    EXPECT_FALSE(IsNoSocketOfOurs(path_)) << "nothing there";
    std::ofstream(path_) << "left behind";
    EXPECT_FALSE(IsNoSocketOfOurs(path_));
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
    EXPECT_TRUE(IsNoSocketOfOurs(path_));
    std::filesystem::remove(path_);
    // mkfifo fails if the path exists, hence the removal of the directory first.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    EXPECT_TRUE(IsNoSocketOfOurs(path_));
}

TEST_F(ComeForwardTest, APathTooLongForASocketIsRefused)
{
    ComeForwardListener listener;
    std::string error;
    // The 200 characters alone exceed sun_path, which holds 108 bytes on Linux, however short dir_
    // is.
    EXPECT_FALSE(listener.start(dir_ + "/" + std::string(200, 'x'), Counter(), &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    EXPECT_FALSE(AskToComeForward(dir_ + "/" + std::string(200, 'x')));
}

}  // namespace
}  // namespace qkt::sdl
