// The file calls of our file layer (settings and program files) go through
// these wrappers, so that tests can make them fail the way disks do.
#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace qkt::faults {

int open(const char* path, int flags, int mode);
ssize_t write(int fd, const void* data, std::size_t size);
int close(int fd);
int rename(const char* from, const char* to);

// Injected failures, all off by default. Each counts down the calls of its
// kind; the call that finds it at 0 fails (open, close, rename once; write
// once bytesBeforeFull bytes have gone through: a full disk).
struct Plan {
    int failOpenAfter = -1;
    long long diskFullAfterBytes = -1;
    int failCloseAfter = -1;
    int failRenameAfter = -1;
    // Every open for writing fails (the fuzzer's file dialogs may name any path).
    bool denyWrites = false;
};
void arm(const Plan& plan);
void disarm();

}  // namespace qkt::faults

namespace qkt {
// While one lives, the profile writes to fileName are collected and the file
// is replaced once, when it ends: one atomic write for many keys.
class ProfileBatch {
public:
    explicit ProfileBatch(const char* fileName);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

private:
    bool owner_ = false;
};

// Writes contents to a temporary file beside fileName and renames it over
// fileName; on any failure the previous file stays as it was.
bool ReplaceFileAtomically(const char* fileName, const std::string& contents);
}  // namespace qkt
