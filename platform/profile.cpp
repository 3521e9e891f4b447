// Private profile files: named sections of key=value lines. Small on purpose:
// the calculator reads its settings once at start and writes them once at the end.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <strings.h>

#include "platform/files.h"
#include "platform/platform.h"

namespace {

// The lines are looked at through views: a lookup of a key copies nothing
// but the value it finds.
using std::string_view;

bool SameName(string_view a, const char* b)
{
    // An empty view may point nowhere, which strncasecmp may not be given.
    return a.size() == std::strlen(b) && (a.empty() || strncasecmp(a.data(), b, a.size()) == 0);
}

string_view Trim(string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A settings file is small: a file beyond this is none of ours.
constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;

// The file's lines, none for a file that does not exist; Refused (with why)
// for one that cannot be read.
qkt::ReadResult ReadLines(const char* fileName, std::vector<std::string>& lines, std::string* why = nullptr)
{
    std::string text;
    const qkt::ReadResult result = qkt::ReadWholeFile(fileName, &text, kMaxProfileBytes, why);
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
    return result;
}

bool IsSection(string_view line)
{
    const string_view t = Trim(line);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// A section header "[name]" gives the name, anything else an empty text.
string_view SectionOf(string_view line)
{
    const string_view t = Trim(line);
    return IsSection(t) ? Trim(t.substr(1, t.size() - 2)) : string_view{};
}

// The key of a "key=value" line, or an empty text.
string_view KeyOf(string_view line, string_view* value)
{
    const std::size_t eq = line.find('=');
    if (eq == string_view::npos) return {};
    if (value) *value = Trim(line.substr(eq + 1));
    return Trim(line.substr(0, eq));
}

// A section and key as looked up: names compare without case. The text is
// made in one buffer, used until the next call.
const std::string& LookupName(string_view section, string_view key)
{
    static std::string name;
    name.clear();
    auto add = [](string_view part) {
        for (const char c : part) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    add(section);
    name += '\0';
    add(key);
    return name;
}

// The writes of an open batch: the file's lines as they will be written.
struct Batch {
    bool open = false;
    bool unreadable = false;  // then nothing is written
    bool changed = false;
    std::string fileName;
    std::vector<std::string> lines;
    // The line of each key, the first where a key is there twice; made on
    // the first lookup, kept through inserted lines, made again after an
    // erased one. The calculator reads every setting
    // in turn, and a search of every line for each took long.
    struct KeyLine {
        std::size_t line;
        bool firstSection;  // in the first section of its name, where writes go
    };
    std::unordered_map<std::string, KeyLine> keyLines;
    bool indexed = false;
};
Batch s_batch;

void IndexBatch()
{
    if (s_batch.indexed) return;
    s_batch.keyLines.clear();
    std::unordered_map<std::string, int> sectionsSeen;
    string_view section;
    bool inSection = false, firstSection = false;
    for (std::size_t i = 0; i < s_batch.lines.size(); ++i) {
        const string_view line = s_batch.lines[i];
        if (IsSection(line)) {
            section = SectionOf(line);
            inSection = true;
            firstSection = ++sectionsSeen[LookupName(section, {})] == 1;
            continue;
        }
        const string_view key = KeyOf(line, nullptr);
        if (inSection && !key.empty()) s_batch.keyLines.try_emplace(LookupName(section, key), Batch::KeyLine{i, firstSection});
    }
    s_batch.indexed = true;
}

// The line of a key for a write: the first of the first section of its name.
const Batch::KeyLine* IndexedForWrite(const char* section, const char* key)
{
    IndexBatch();
    const auto it = s_batch.keyLines.find(LookupName(section, key));
    return it != s_batch.keyLines.end() && it->second.firstSection ? &it->second : nullptr;
}

// Keeps the index right when a key's line comes in at line.
void LineInserted(std::size_t line, const char* section, const char* key)
{
    for (auto& [name, at] : s_batch.keyLines)
        if (at.line >= line) ++at.line;
    s_batch.keyLines.insert_or_assign(LookupName(section, key), Batch::KeyLine{line, true});
}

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
    s_batch.unreadable = ReadLines(fileName, s_batch.lines, &failure_) == ReadResult::Refused;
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
    bool ok = !s_batch.unreadable;
    if (ok && s_batch.changed && !ReplaceFileAtomically(s_batch.fileName.c_str(), Join(s_batch.lines))) {
        failure_ = std::strerror(errno);
        ok = false;
    }
    s_batch = Batch{};
    return ok;
}

}  // namespace qkt

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* fileName)
{
    if (!buffer || size <= 0) return 0;
    std::string result = defaultValue ? defaultValue : "";
    std::vector<std::string> read;
    const std::vector<std::string>* batched = fileName && InBatch(fileName) ? &s_batch.lines : nullptr;
    const bool found = batched || (fileName && ReadLines(fileName, read) == qkt::ReadResult::Read);
    const std::vector<std::string>& lines = batched ? *batched : read;
    if (!section && found) {
        // The names of the sections, each ended by a NUL, the list by another.
        result.clear();
        for (const std::string& line : lines)
            if (IsSection(line)) (result += SectionOf(line)) += '\0';
        if (result.size() + 1 > static_cast<std::size_t>(size)) result.resize(size > 1 ? size - 2 : 0);
        std::memcpy(buffer, result.data(), result.size());
        buffer[result.size()] = '\0';
        if (size > 1) buffer[result.size() + 1] = '\0';
        return static_cast<int>(result.size());
    }
    if (section && key && batched) {
        IndexBatch();
        if (const auto it = s_batch.keyLines.find(LookupName(section, key)); it != s_batch.keyLines.end()) {
            string_view value;
            KeyOf(lines[it->second.line], &value);
            result = value;
        }
    } else if (section && key && found) {
        bool inSection = false;
        for (const std::string& line : lines) {
            if (IsSection(line)) {
                inSection = SameName(SectionOf(line), section);
                continue;
            }
            string_view value;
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
    std::vector<std::string> read;
    // A file that cannot be read is not written over with what little is known of it.
    if (batched ? s_batch.unreadable : ReadLines(fileName, read) == qkt::ReadResult::Refused) return FALSE;
    std::vector<std::string>& lines = batched ? s_batch.lines : read;
    if (batched) {
        // A key the file has: its line changes, or goes, no other.
        if (const Batch::KeyLine* at = IndexedForWrite(section, key)) {
            const std::size_t i = at->line;
            if (value) {
                // The key keeps the spelling it has in the file.
                lines[i] = std::string(KeyOf(lines[i], nullptr)) + "=" + value;
            } else {
                // Another line of the key may come to light: index afresh.
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                s_batch.indexed = false;
            }
            s_batch.changed = true;
            return TRUE;
        }
    }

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
        const string_view existing = KeyOf(lines[i], nullptr);
        if (SameName(existing, key)) {
            // The key keeps the spelling it has in the file.
            if (value) lines[i] = std::string(existing) + "=" + value;
            else lines.erase(lines.begin() + i);
            written = true;
        } else if (!Trim(lines[i]).empty()) {
            insertAt = i + 1;
        }
    }
    if (!written && value) {
        if (sectionAt < 0) {
            // Not "[" + std::string: GCC 12 warns of an overlap there (-Wrestrict) that is none.
            lines.push_back(std::string("[") + section + "]");
            lines.push_back(entry);
            if (batched) LineInserted(lines.size() - 1, section, key);
        } else {
            lines.insert(lines.begin() + insertAt, entry);
            if (batched) LineInserted(static_cast<std::size_t>(insertAt), section, key);
        }
    }
    if (batched) {
        // The index knew no line of the key in the first section of its
        // name, so the search above should have changed none; if it did,
        // index afresh rather than trust it.
        if (written) s_batch.indexed = false;
        s_batch.changed = true;
        return TRUE;
    }
    return qkt::ReplaceFileAtomically(fileName, Join(lines)) ? TRUE : FALSE;
}
