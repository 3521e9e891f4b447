#include "platform/files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_faults.h"

namespace qkt {

namespace {

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = faults::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

InputFile::InputFile(const char* path)
{
    if (!path || !*path) return;
    const int fd = faults::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InputFile::~InputFile()
{
    // A read-only file loses nothing when its close fails.
    if (fd_ >= 0) ::close(fd_);
}

long InputFile::read(void* data, std::size_t size)
{
    if (fd_ < 0) return -1;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(data) + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

bool ReadWholeFile(const char* path, std::string* contents)
{
    InputFile file(path);
    if (!file.is_open()) return false;
    contents->clear();
    char buffer[4096];
    for (;;) {
        const long n = file.read(buffer, sizeof buffer);
        if (n < 0) return false;
        contents->append(buffer, static_cast<std::size_t>(n));
        if (n < static_cast<long>(sizeof buffer)) return true;
    }
}

bool CurrentDirectory(char* buffer, std::size_t size)
{
    return buffer && size > 0 && getcwd(buffer, size) != nullptr;
}

bool ReplaceFileAtomically(const char* fileName, const std::string& contents)
{
    const std::string temp = std::string(fileName) + ".tmp" + std::to_string(getpid());
    const int fd = faults::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (faults::close(fd) != 0) ok = false;
    if (ok && faults::rename(temp.c_str(), fileName) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace qkt
