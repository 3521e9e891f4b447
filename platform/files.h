// The file service of the platform: what the calculator reads and writes
// (settings and program files) goes through here, and from here through the
// fault seam (platform/file_faults.h) that tests use to make disks fail.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qkt {

// Every name given to the file service is found as AbsolutePath finds it.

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
    // Why it did not open: there is no such file.
    bool missing() const { return error_ == ENOENT; }
    // Why it did not open, or the last read failed, as a user reads it.
    std::string why() const;
    // Up to size bytes: fewer only at the end of the file; -1 for an error.
    long read(void* data, std::size_t size);

private:
    int fd_ = -1;
    int error_ = 0;  // errno, or kNotRegular
};

enum class ReadResult { Read, Missing, Refused };
// The whole of a regular file of at most limit bytes. Refused (anything
// but a file that does not exist) sets *why, as a user reads it.
ReadResult ReadWholeFile(const char* path, std::string* contents, std::size_t limit = SIZE_MAX,
                         std::string* why = nullptr);

// The directory relative names are found in, absolute: the process's own
// until DlgDirList enters another. The process's never changes, so a name
// given on the command line keeps its meaning.
std::string CurrentDirectory();
// Enters path (relative to the current directory): false, nothing changed,
// when it is no directory that can be entered.
bool SetCurrentDirectory(const std::string& path);
// name as an absolute path: a relative one is found in the current directory.
std::string AbsolutePath(const char* name);

// Keeps the file service inside folder (absolute), for a shell whose files
// live in storage of its own (the browser's): the directory lists start and
// stay there, with no way up; no name outside it opens, is entered or is
// written (EACCES), but for the files named in kept (the settings file).
// Names are judged by their text, "." and ".." taken out. An empty folder
// lifts it; so does platform_stop.
void ConfineFiles(const std::string& folder, std::vector<std::string> kept = {});
// Whether a name may be used now: always, unless the files are confined.
bool FileAllowed(const char* name);

// Writes contents to a temporary file beside fileName (unnamed where the
// file system allows, else of a random name, created exclusively) and
// renames it over fileName (an unnamed one takes a new fileName itself, with
// no name between); on any failure the previous file stays as it was. A symbolic link is written through to its target, whose mode stays.
// A file we may not write to is left as it is (false, errno saying why).
// The one writer of settings and program files.
bool ReplaceFileAtomically(const char* fileName, const std::string& contents);
// Removes the temporaries of our naming beside fileName that saves killed
// meanwhile left (a save that lives holds a lock on its own).
void RemoveStaleTemporaries(const char* fileName);
// The same for every program file (NAME.qkt) in folder.
void RemoveStaleProgramTemporaries(const char* folder);
// The same for a name that must not be taken: false, with *exists set, when
// it is, even by a file that appeared meanwhile.
bool CreateFileAtomically(const char* fileName, const std::string& contents, bool* exists);

// Removes fileName (true when it is gone, also when it was not there).
bool RemoveFile(const char* fileName);

// Told of each file ReplaceFileAtomically has put in place or RemoveFile has
// removed, for a shell whose files live elsewhere (the browser's storage);
// nullptr for none. path is valid only during the call.
using FileReplacedHook = void (*)(const char* path);
void SetFileReplacedHook(FileReplacedHook hook);

// While one lives, the profile functions on fileName work on one reading of
// it, and the file is replaced once, when it ends, if anything was written:
// one atomic write for many keys.
class ProfileBatch {
public:
    explicit ProfileBatch(const char* fileName);
    ~ProfileBatch();
    // Writes the file now and ends the batch: false when the file could not
    // be read (it is then left as it is) or replaced. Without it the end of
    // the batch writes.
    bool write();
    // Why the file could not be read (from the start) or replaced (after a
    // failed write); "" otherwise.
    const std::string& failure() const { return failure_; }
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

private:
    bool owner_ = false;
    std::string failure_;
};

}  // namespace qkt
