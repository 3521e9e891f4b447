/*
 * Carries a one-byte request from one process to another over a Unix stream socket. The asking
 * side connects, sends 'F' and closes without waiting for an answer; the listening side accepts on
 * its own thread and calls back. start() fills the members before that thread exists and stop()
 * joins it before changing them, so run() reads them without a lock.
 */
#include "shell/sdl/come_forward.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qkt::sdl {

namespace {

bool Address(const std::string& path, sockaddr_un* out)
{
    *out = sockaddr_un{};
    out->sun_family = AF_UNIX;
    // The terminating null needs room too: with Linux's 108 bytes, 107 characters fit.
    if (path.empty() || path.size() >= sizeof out->sun_path) return false;
    std::memcpy(out->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

std::string ComeForwardSocketPath(const std::string& lockPath)
{
    const std::string suffix = ".lock";
    // Size first: the unsigned subtraction would wrap for a shorter name. "a/x.lock" and "a/x"
    // both give "a/x.sock".
    if (lockPath.size() >= suffix.size() && lockPath.compare(lockPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        return lockPath.substr(0, lockPath.size() - suffix.size()) + ".sock";
    return lockPath + ".sock";
}

bool AskToComeForward(const std::string& path)
{
    sockaddr_un address;
    if (!Address(path, &address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool asked = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const char request = 'F';
    // If the listener has gone since connect(), this fails instead of raising SIGPIPE.
    asked = asked && ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    ::close(fd);
    return asked;
}

ComeForwardListener::~ComeForwardListener()
{
    stop();
}

bool ComeForwardListener::start(const std::string& path, std::function<void()> onRequest, std::string* error)
{
    // Assigning to a thread_ still joinable would terminate the program.
    stop();
    sockaddr_un address;
    if (!Address(path, &address)) {
        if (error) *error = path + ": name too long for a socket";
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    ::unlink(path.c_str());
    // Made owner-only from the start: nobody else may even connect.
    const mode_t old = ::umask(0177);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, 4) != 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    onRequest_ = std::move(onRequest);
    thread_ = std::thread(&ComeForwardListener::run, this);
    return true;
}

void ComeForwardListener::run()
{
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // A signal or a caller that hung up early must not end the listening.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // stopped
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel supplies this user id, not the caller.
        const bool own = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
        char request = 0;
        const bool asked = ::recv(client, &request, 1, 0) == 1 && request == 'F';
        ::close(client);
        if (own && asked && onRequest_) onRequest_();
    }
}

void ComeForwardListener::stop()
{
    if (fd_ < 0) return;
    // Wakes the accept() of the thread, which then ends.
    ::shutdown(fd_, SHUT_RDWR);
    // Joined before the close, so accept4() never sees a reused descriptor number. Calling stop()
    // from onRequest would make the thread join itself.
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
    ::unlink(path_.c_str());
    fd_ = -1;
}

}  // namespace qkt::sdl
