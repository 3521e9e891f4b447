/*
 * Carries a one-byte request between two copies of the program over a Unix stream socket. The
 * asking side connects and sends 'F'; on the listening side a thread accepts callers, checks their
 * user, reads the byte and runs a callback. start() sets the socket up before it makes that
 * thread, and stop() ends the thread before it closes the socket.
 */
#include "shell/sdl/come_forward.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace qkt::sdl {

namespace {

bool Address(const std::string& path, sockaddr_un* out)
{
    *out = sockaddr_un{};
    out->sun_family = AF_UNIX;
    // The ending zero must fit too: with the 108 bytes of Linux, 107 characters is the longest
    // path taken.
    if (path.empty() || path.size() >= sizeof out->sun_path) return false;
    std::memcpy(out->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

std::string ComeForwardSocketPath(const std::string& lockPath)
{
    const std::string suffix = ".lock";
    // The length test comes first, so that the subtraction cannot wrap. "/run/a.lock" gives
    // "/run/a.sock", and so does "/run/a".
    if (lockPath.size() >= suffix.size() && lockPath.compare(lockPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        return lockPath.substr(0, lockPath.size() - suffix.size()) + ".sock";
    return lockPath + ".sock";
}

bool AskToComeForward(const std::string& path, int timeoutMs)
{
    sockaddr_un address;
    if (!Address(path, &address)) return false;
    // Never blocking: a first copy that is stopped, busy or hostile costs a
    // second start at most the time out.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool connected = false;
    for (;;) {
        // EAGAIN is what a full queue gives on a non-blocking Unix socket; ENOENT or ECONNREFUSED,
        // no file or no listener, ends the loop at once.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            connected = true;
            break;
        }
        // A full queue of connections: it may empty in a moment.
        if ((errno != EAGAIN && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) break;
        ::poll(nullptr, 0, 20);
    }
    const char request = 'F';
    // MSG_NOSIGNAL turns a listener gone meanwhile into an error instead of SIGPIPE. True means
    // that the byte was queued, not that the callback ran.
    const bool asked = connected && ::send(fd, &request, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
    ::close(fd);
    return asked;
}

bool IsNoSocketOfOurs(const std::string& path)
{
    struct stat st {};
    // lstat() does not follow a link, so a symbolic link counts as foreign whatever it points to;
    // a missing path does not.
    return ::lstat(path.c_str(), &st) == 0 && !S_ISSOCK(st.st_mode) && !S_ISREG(st.st_mode);
}

ComeForwardListener::~ComeForwardListener()
{
    stop();
}

bool ComeForwardListener::start(const std::string& path, std::function<void()> onRequest, std::string* error)
{
    // Assigning to a thread_ that is still joinable would terminate the program.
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
    if (!bound || ::listen(fd, 64) != 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // run() reads fd_ and onRequest_ without a lock, so both are set before the thread exists.
    fd_ = fd;
    path_ = path;
    onRequest_ = std::move(onRequest);
    thread_ = std::thread(&ComeForwardListener::run, this);
    return true;
}

void ComeForwardListener::run()
{
    // Several callers at once, each given a moment to say what it wants:
    // one that connects and says nothing holds up nobody else.
    constexpr std::size_t kMostClients = 16;
    constexpr auto kPatience = std::chrono::milliseconds(500);
    struct Client {
        int fd;
        std::chrono::steady_clock::time_point giveUp;
    };
    std::vector<Client> clients;
    std::vector<pollfd> polled;
    for (;;) {
        // Entry 0 is the listening socket and client i has entry i + 1, so clients must not change
        // until the loop below is done.
        polled.assign(1, pollfd{fd_, POLLIN, 0});
        for (const Client& c : clients) polled.push_back(pollfd{c.fd, POLLIN, 0});
        // With clients waiting, poll() wakes every 50 ms to see whose patience ran out.
        const int ready = ::poll(polled.data(), polled.size(), clients.empty() ? -1 : 50);
        if (ready < 0 && errno != EINTR) break;
        if (polled[0].revents & (POLLERR | POLLHUP | POLLNVAL)) break;  // stopped
        const auto now = std::chrono::steady_clock::now();
        std::vector<Client> waiting;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const Client& c = clients[i];
            if (polled[i + 1].revents == 0 && now < c.giveUp) {
                waiting.push_back(c);
                continue;
            }
            ucred peer{};
            socklen_t size = sizeof peer;
            const bool own = ::getsockopt(c.fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
            char request = 0;
            // A caller that closed right after sending still has its byte read here; one that
            // closed without sending gives 0.
            const bool asked = polled[i + 1].revents != 0 && ::recv(c.fd, &request, 1, MSG_DONTWAIT) == 1 && request == 'F';
            ::close(c.fd);
            if (own && asked && onRequest_) onRequest_();
        }
        clients = std::move(waiting);
        if (polled[0].revents & POLLIN) {
            const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0 && errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) break;
            if (client >= 0) {
                if (clients.size() == kMostClients) {
                    // The one waiting longest makes room.
                    ::close(clients.front().fd);
                    clients.erase(clients.begin());
                }
                clients.push_back(Client{client, now + kPatience});
            }
        }
    }
    for (const Client& c : clients) ::close(c.fd);
}

void ComeForwardListener::stop()
{
    if (fd_ < 0) return;
    // Wakes the accept() of the thread, which then ends.
    ::shutdown(fd_, SHUT_RDWR);
    // Joined before the close, or the thread could poll a reused descriptor number. onRequest must
    // not call stop(): a thread cannot join itself.
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
    ::unlink(path_.c_str());
    fd_ = -1;
}

}  // namespace qkt::sdl
