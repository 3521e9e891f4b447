// The file service of the platform: what the calculator reads and writes
// (settings and program files) goes through here, and from here through the
// fault seam (platform/file_faults.h) that tests use to make disks fail.
#pragma once

#include <cstddef>
#include <string>

namespace qkt {

// A file opened for reading, closed when it goes. Only regular files open:
// a directory, a device or a pipe is no file of ours (and a pipe could keep
// the calculator waiting).
class InputFile {
public:
    explicit InputFile(const char* path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // Up to size bytes: fewer only at the end of the file; -1 for an error.
    long read(void* data, std::size_t size);

private:
    int fd_ = -1;
};

// The whole of a regular file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string* contents);

// The process's current directory (the one DlgDirList last entered), as an
// absolute path; false when it does not fit the buffer.
bool CurrentDirectory(char* buffer, std::size_t size);

// Writes contents to a temporary file beside fileName (unnamed where the
// file system allows, else of a random name, created exclusively) and
// renames it over fileName; on any failure the previous file stays as it
// was. A symbolic link is written through to its target, whose mode stays.
// A file we may not write to is left as it is (false, errno saying why).
// The one writer of settings and program files.
bool ReplaceFileAtomically(const char* fileName, const std::string& contents);
// The same for a name that must not be taken: false, with *exists set, when
// it is, even by a file that appeared meanwhile.
bool CreateFileAtomically(const char* fileName, const std::string& contents, bool* exists);

// Told of each file ReplaceFileAtomically has put in place, for a shell whose
// files live elsewhere (the browser's storage); nullptr for none. path is
// valid only during the call.
using FileReplacedHook = void (*)(const char* path);
void SetFileReplacedHook(FileReplacedHook hook);

// While one lives, the profile writes to fileName are collected and the file
// is replaced once, when it ends: one atomic write for many keys.
class ProfileBatch {
public:
    explicit ProfileBatch(const char* fileName);
    ~ProfileBatch();
    // Writes the file now and ends the batch: false (errno saying why) when
    // the file could not be replaced. Without it the end of the batch writes.
    bool write();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

private:
    bool owner_ = false;
};

}  // namespace qkt
