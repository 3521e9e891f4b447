/*
 * Passes open, write, close and rename on to the system, except where the plan in s_plan makes
 * them fail with an errno or ends the process. The wrappers count that plan down in place, so it
 * is used up as calls go by; arm replaces it whole and disarm restores the defaults, which let
 * calls through.
 */
#include "platform/file_faults.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace qkt::faults {

namespace {
Plan s_plan;

// True when the countdown reaches the failing call.
bool Due(int& countdown)
{
    if (countdown < 0) return false;
    if (countdown == 0) {
        countdown = -1;
        return true;
    }
    --countdown;
    return false;
}
}  // namespace

void arm(const Plan& plan) { s_plan = plan; }
void disarm() { s_plan = Plan{}; }

int open(const char* path, int flags, int mode)
{
    const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
    if ((writing && Due(s_plan.failOpenAfter)) || (s_plan.denyWrites && writing)) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}

ssize_t write(int fd, const void* data, std::size_t size)
{
    if (s_plan.killAfterBytes >= 0) {
        if (static_cast<long long>(size) >= s_plan.killAfterBytes) {
            if (::write(fd, data, static_cast<std::size_t>(s_plan.killAfterBytes)) < 0) _exit(137);
            _exit(137);
        }
        s_plan.killAfterBytes -= static_cast<long long>(size);
    }
    if (s_plan.diskFullAfterBytes >= 0) {
        if (s_plan.diskFullAfterBytes == 0) {
            errno = ENOSPC;
            return -1;
        }
        // The write that crosses the limit is cut short, and the next one fails: with 10 bytes
        // left, a write of 16 stores 10 and its remainder gets ENOSPC.
        if (static_cast<long long>(size) > s_plan.diskFullAfterBytes)
            size = static_cast<std::size_t>(s_plan.diskFullAfterBytes);
        const ssize_t n = ::write(fd, data, size);
        if (n > 0) s_plan.diskFullAfterBytes -= n;
        return n;
    }
    return ::write(fd, data, size);
}

int close(int fd)
{
    const int r = ::close(fd);
    // The descriptor is already closed here, so an injected failure leaks none.
    if (Due(s_plan.failCloseAfter)) {
        errno = EIO;
        return -1;
    }
    return r;
}

int rename(const char* from, const char* to)
{
    if (Due(s_plan.failRenameAfter)) {
        errno = EXDEV;
        return -1;
    }
    return ::rename(from, to);
}

}  // namespace qkt::faults
