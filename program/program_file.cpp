// Program files: the program memory written out as raw 30-byte records, and
// read back. A save goes to a temporary file that replaces the old one only
// when every byte is written, so a failed save leaves the previous file as
// it was. A load reads as many records as the program memory holds into a
// new block and replaces the program memory only when they were all good. Records are taken apart
// field by field, little-endian, whatever the host's layout.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "frame/calc_globals.h"
#include "platform/files.h"
#include "program/program_state.h"

namespace prg {
AllocFn AllocBlock = GlobalAlloc;
}  // namespace prg

namespace {

constexpr const char* kTitle = "Warning QKT Calc";
bool s_saveFailed = false;
constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;
// A load reads no more records than the program memory holds: the top line
// and the lines up to the last an insertion can make.
constexpr unsigned kMaxRecords = kPrgMaxLineIndex + 2;
static_assert(kMaxRecords == 502, "the message of a cut load names the number");

void Put16(unsigned char* at, WORD v)
{
    at[0] = static_cast<unsigned char>(v & 0xFF);
    at[1] = static_cast<unsigned char>(v >> 8);
}

WORD Get16(const unsigned char* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

std::string Format(const char* format, const char* fileName)
{
    // The formats hold one %s: the file name, of any length.
    const char* at = std::strstr(format, "%s");
    if (!at) return format;
    return std::string(format, at) + (fileName ? fileName : "") + (at + 2);
}

void Warn(HWND owner, const char* format, const char* fileName)
{
    MessageBox(owner, Format(format, fileName).c_str(), kTitle, MB_OK | MB_ICONASTERISK);
}

const char* FormatOf(PrgFileStatus status)
{
    switch (status) {
    case PrgFileStatus::CannotOpen: return "Can not Open file %s ...";
    case PrgFileStatus::WrongVersion: return "Wrong Programm Version on file %s ...";
    case PrgFileStatus::WrongFile: return "Wrong Programm file %s ...";
    case PrgFileStatus::Cut: return "File %s holds more lines than the program memory: the first 502 are loaded ...";
    case PrgFileStatus::Ok: break;
    }
    return "";
}

// Up to one record: the count of bytes read (30, 0 at the end, anything
// between for a partial last record), -1 for a read error.
int ReadRecord(qkt::InputFile& file, unsigned char* record)
{
    return static_cast<int>(file.read(record, kPrgLineSize));
}

// Reads the records of an open file, at most kMaxRecords, handing each good
// one to take (which may refuse it: the reading ends with WrongFile unasked).
// count: the records taken; Cut when the file holds more.
PrgFileStatus ReadRecords(qkt::InputFile& file, const std::function<bool(const tagPRGLINE&, unsigned)>& take, unsigned* count,
                          bool* refused)
{
    *count = 0;
    *refused = false;
    unsigned char record[kPrgLineSize];
    for (;;) {
        const int got = ReadRecord(file, record);
        if (got == 0) return PrgFileStatus::Ok;
        if (*count == kMaxRecords) return PrgFileStatus::Cut;
        if (got != static_cast<int>(kPrgLineSize)) return PrgFileStatus::WrongFile;
        tagPRGLINE line;
        CALC_DecodePrgLine(record, &line);
        if (!(line.dVersion == d_VersionPrg)) return PrgFileStatus::WrongVersion;
        if (!take(line, *count)) {
            *refused = true;
            return PrgFileStatus::WrongFile;
        }
        ++*count;
    }
}

// Whether a load takes the file: Cut loads what fits.
bool Loads(PrgFileStatus status) { return status == PrgFileStatus::Ok || status == PrgFileStatus::Cut; }

// The index of the last line after count good records (none: one empty line).
WORD LastLine(unsigned count) { return static_cast<WORD>(count > 0 ? count - 1 : 0); }

}  // namespace

void CALC_EncodePrgLine(const tagPRGLINE& line, unsigned char record[kPrgLineSize])
{
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof line.dVersion);
    std::memcpy(&bits, &line.dVersion, sizeof bits);
    for (int i = 0; i < 8; ++i) record[i] = static_cast<unsigned char>(bits >> (8 * i));
    std::memcpy(record + 8, line.szLabel, sizeof line.szLabel);
    const WORD words[] = {line.wMsg1, line.wCode1, line.wMsg2, line.wCode2, line.wMsg3, line.wCode3};
    for (int i = 0; i < 6; ++i) Put16(record + 18 + 2 * i, words[i]);
}

void CALC_DecodePrgLine(const unsigned char record[kPrgLineSize], tagPRGLINE* line)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(record[i]) << (8 * i);
    std::memcpy(&line->dVersion, &bits, sizeof bits);
    std::memcpy(line->szLabel, record + 8, sizeof line->szLabel);
    line->wMsg1 = Get16(record + 18);
    line->wCode1 = Get16(record + 20);
    line->wMsg2 = Get16(record + 22);
    line->wCode2 = Get16(record + 24);
    line->wMsg3 = Get16(record + 26);
    line->wCode3 = Get16(record + 28);
}

std::string CALC_PrgFileMessage(PrgFileStatus status, const char* fileName)
{
    if (status == PrgFileStatus::Ok) return {};
    return Format(FormatOf(status), fileName);
}

PrgFileStatus CALC_ReadPrgFile(const char* fileName, std::vector<tagPRGLINE>* lines)
{
    lines->clear();
    qkt::InputFile file(fileName);
    if (!file.is_open()) return PrgFileStatus::CannotOpen;
    unsigned count = 0;
    bool refused = false;
    const PrgFileStatus status = ReadRecords(
        file,
        [&](const tagPRGLINE& line, unsigned) {
            lines->push_back(line);
            return true;
        },
        &count, &refused);
    if (!Loads(status)) {
        lines->clear();
        return status;
    }
    lines->resize(static_cast<std::size_t>(LastLine(count)) + 1, tagPRGLINE{});
    return status;
}

std::string CALC_PrgFileContents()
{
    std::string contents;
    contents.reserve((static_cast<std::size_t>(w_IdxMaxPrgLine) + 1) * kPrgLineSize);
    for (unsigned i = 0; i <= w_IdxMaxPrgLine; ++i) {
        tagPRGLINE line;
        CALC_ReadPrgLine(static_cast<WORD>(i), &line);
        // An empty line (all zero, as an empty file loads) gets the version,
        // or the load would refuse the file this save writes.
        if (line.dVersion == 0.0) line.dVersion = d_VersionPrg;
        unsigned char record[kPrgLineSize];
        CALC_EncodePrgLine(line, record);
        contents.append(reinterpret_cast<const char*>(record), kPrgLineSize);
    }
    return contents;
}

BOOL CALC_SAVEPRGM(HWND hWndOwner, const char* fileName)
{
    if (w_IdxMaxPrgLine == 0) return FALSE;
    // Not one byte of a failed save reaches the file: creating, writing,
    // closing and renaming all say the same, with the system's reason.
    errno = ENOENT;
    if (!fileName || !*fileName || !qkt::ReplaceFileAtomically(fileName, CALC_PrgFileContents())) {
        const std::string text = Format("Can not Create file %s ...", fileName) + " (" + std::strerror(errno) + ")";
        s_saveFailed = true;
        std::fprintf(stderr, "QKT Calc: %s\n", text.c_str());
        MessageBox(hWndOwner, text.c_str(), kTitle, MB_OK | MB_ICONASTERISK);
        return FALSE;
    }
    return TRUE;
}

bool CALC_ProgramSaveFailed()
{
    return s_saveFailed;
}

void prg::ResetProgramFile()
{
    s_saveFailed = false;
}

BOOL CALC_LOADPRGM(HWND hWndOwner, const char* fileName)
{
    qkt::InputFile file(fileName);
    if (!file.is_open()) {
        Warn(hWndOwner, FormatOf(PrgFileStatus::CannotOpen), fileName);
        return FALSE;
    }
    HGLOBAL block = prg::AllocBlock(kBlockFlags, kPrgLineSize);
    if (block == 0) {
        CALC_ErrorBox(34, kModuleFiles);
        return FALSE;
    }
    unsigned count = 0;
    bool refused = false;
    const PrgFileStatus status = ReadRecords(
        file,
        [&](const tagPRGLINE& line, unsigned n) {
            auto* lines = static_cast<tagPRGLINE*>(GlobalLock(block));
            if (!lines) return false;
            std::memcpy(&lines[n], &line, kPrgLineSize);
            GlobalUnlock(block);
            const HGLOBAL grown = prg::ReAllocBlock(block, (static_cast<std::size_t>(n) + 2) * kPrgLineSize, kBlockFlags);
            if (grown == 0) {
                CALC_ErrorBox(73, kModuleFiles);
                return false;
            }
            block = grown;
            return true;
        },
        &count, &refused);
    if (!Loads(status)) {
        // A block that could not grow has had its box; the file is not to blame.
        if (!refused) Warn(hWndOwner, FormatOf(status), fileName);
        GlobalFree(block);
        return FALSE;
    }
    const WORD last = LastLine(count);
    if (last < count) {
        // The end of the file: the block holds one record more than the program.
        const HGLOBAL shrunk = prg::ReAllocBlock(block, (static_cast<std::size_t>(last) + 1) * kPrgLineSize, kBlockFlags);
        if (shrunk != 0) block = shrunk;
    }
    if (h_InfoPrgm != 0) GlobalFree(h_InfoPrgm);
    h_InfoPrgm = block;
    w_IdxMaxPrgLine = last;
    w_IdxCurPrgLine = 0;
    w_CptSubPrg = 0;
    // What was read whole is in its file: nothing to save.
    if (status == PrgFileStatus::Cut)
        Warn(hWndOwner, FormatOf(status), fileName);
    else
        b_Saved = 1;
    return TRUE;
}
