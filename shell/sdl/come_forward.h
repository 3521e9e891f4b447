// The running calculator listens on a socket beside its instance lock; a
// second start asks it there to come to the front. The socket is the user's
// own (mode 0600, in the user's runtime or settings directory), and a caller
// of another user is not heard.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace qkt::sdl {

// The socket beside a lock file: its name with ".sock" for ".lock".
std::string ComeForwardSocketPath(const std::string& lockPath);

// Asks the copy that listens at path to come to the front; false when none
// listens (a copy that was killed leaves only the file), or when it does not
// take the request within timeoutMs (a copy that is stopped or busy).
bool AskToComeForward(const std::string& path, int timeoutMs = 2000);

// Whether something that is neither a socket nor a file a killed copy left
// (a directory, a pipe, a device) is at path: no listener can be made there.
bool IsNoSocketOfOurs(const std::string& path);

// Listens at path, on a thread of its own that sleeps in poll(), and calls
// onRequest (from that thread) for each request. Holders of the instance lock
// only: a file left at path by a killed copy is replaced.
class ComeForwardListener {
public:
    ComeForwardListener() = default;
    ~ComeForwardListener();
    ComeForwardListener(const ComeForwardListener&) = delete;
    ComeForwardListener& operator=(const ComeForwardListener&) = delete;

    bool start(const std::string& path, std::function<void()> onRequest, std::string* error);
    void stop();

private:
    void run();

    int fd_ = -1;
    std::string path_;
    std::function<void()> onRequest_;
    std::thread thread_;
};

}  // namespace qkt::sdl
