// Private profile files: named sections of key=value lines. Small on purpose:
// the calculator reads its settings once at start and writes them once at the end.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

#include "platform/files.h"
#include "platform/platform.h"

namespace {

bool SameName(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

std::string Trim(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool ReadLines(const char* fileName, std::vector<std::string>& lines)
{
    std::string text;
    if (!qkt::ReadWholeFile(fileName, &text)) return false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    // A UTF-8 byte-order mark, as some editors write it, is no part of the first line.
    if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) lines.front().erase(0, 3);
    return true;
}

// A section header "[name]" gives the name, anything else an empty text.
std::string SectionOf(const std::string& line)
{
    const std::string t = Trim(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') return Trim(t.substr(1, t.size() - 2));
    return "";
}

bool IsSection(const std::string& line)
{
    const std::string t = Trim(line);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// The key of a "key=value" line, or an empty text.
std::string KeyOf(const std::string& line, std::string* value)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return "";
    if (value) *value = Trim(line.substr(eq + 1));
    return Trim(line.substr(0, eq));
}

// The writes of an open batch: the file's lines as they will be written.
struct Batch {
    bool open = false;
    std::string fileName;
    std::vector<std::string> lines;
};
Batch s_batch;

bool InBatch(const char* fileName)
{
    return s_batch.open && s_batch.fileName == fileName;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

namespace qkt {

ProfileBatch::ProfileBatch(const char* fileName)
{
    if (s_batch.open || !fileName) return;
    s_batch.open = true;
    s_batch.fileName = fileName;
    s_batch.lines.clear();
    ReadLines(fileName, s_batch.lines);
    owner_ = true;
}

ProfileBatch::~ProfileBatch()
{
    write();
}

bool ProfileBatch::write()
{
    if (!owner_) return true;
    owner_ = false;
    const bool ok = ReplaceFileAtomically(s_batch.fileName.c_str(), Join(s_batch.lines));
    const int error = errno;
    s_batch = Batch{};
    errno = error;
    return ok;
}

}  // namespace qkt

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* fileName)
{
    if (!buffer || size <= 0) return 0;
    std::string result = defaultValue ? defaultValue : "";
    std::vector<std::string> lines;
    const bool found = fileName && InBatch(fileName) ? (lines = s_batch.lines, true) : fileName && ReadLines(fileName, lines);
    if (!section && found) {
        // The names of the sections, each ended by a NUL, the list by another.
        result.clear();
        for (const std::string& line : lines)
            if (IsSection(line)) result += SectionOf(line) + '\0';
        if (result.size() + 1 > static_cast<std::size_t>(size)) result.resize(size > 1 ? size - 2 : 0);
        std::memcpy(buffer, result.data(), result.size());
        buffer[result.size()] = '\0';
        if (size > 1) buffer[result.size() + 1] = '\0';
        return static_cast<int>(result.size());
    }
    if (section && key && found) {
        bool inSection = false;
        for (const std::string& line : lines) {
            if (IsSection(line)) {
                inSection = SameName(SectionOf(line), section);
                continue;
            }
            std::string value;
            if (inSection && SameName(KeyOf(line, &value), key)) {
                result = value;
                break;
            }
        }
    }
    const std::size_t n = std::min(result.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, result.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!section || !key || !fileName) return FALSE;
    const bool batched = InBatch(fileName);
    std::vector<std::string> lines;
    if (batched) lines = std::move(s_batch.lines);
    else ReadLines(fileName, lines);

    const std::string entry = std::string(key) + "=" + (value ? value : "");
    int sectionAt = -1;
    int insertAt = -1;  // after the section's last key line
    bool written = false;
    for (int i = 0; i < static_cast<int>(lines.size()) && !written; ++i) {
        if (IsSection(lines[i])) {
            if (sectionAt >= 0) break;  // the section ended
            if (SameName(SectionOf(lines[i]), section)) {
                sectionAt = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionAt < 0) continue;
        const std::string existing = KeyOf(lines[i], nullptr);
        if (SameName(existing, key)) {
            // The key keeps the spelling it has in the file.
            if (value) lines[i] = existing + "=" + value;
            else lines.erase(lines.begin() + i);
            written = true;
        } else if (!Trim(lines[i]).empty()) {
            insertAt = i + 1;
        }
    }
    if (!written && value) {
        if (sectionAt < 0) {
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + insertAt, entry);
        }
    }
    if (batched) {
        s_batch.lines = std::move(lines);
        return TRUE;
    }
    return qkt::ReplaceFileAtomically(fileName, Join(lines)) ? TRUE : FALSE;
}
