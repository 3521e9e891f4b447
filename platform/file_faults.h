// The system calls of the file service (platform/files.h) go through these
// wrappers, so that tests can make them fail the way disks do.
#pragma once

#include <cstddef>

#include <sys/types.h>

namespace qkt::faults {

int open(const char* path, int flags, int mode);
ssize_t write(int fd, const void* data, std::size_t size);
int close(int fd);
int rename(const char* from, const char* to);

// Injected failures, all off by default. Each counts down the calls of its
// kind; the call that finds it at 0 fails (an open for writing, a close, a
// rename once; write once bytesBeforeFull bytes have gone through: a full disk).
struct Plan {
    int failOpenAfter = -1;
    long long diskFullAfterBytes = -1;
    int failCloseAfter = -1;
    int failRenameAfter = -1;
    // Every open for writing fails (the fuzzer's file dialogs may name any path).
    bool denyWrites = false;
    // The process ends at once (as by kill -9) once this many bytes are written.
    long long killAfterBytes = -1;
};
void arm(const Plan& plan);
void disarm();

}  // namespace qkt::faults
