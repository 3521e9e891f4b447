// `qkt list FILE [-o TEXT] [-f]` and `qkt asm TEXT [-o FILE] [-f]`: a program
// file to text and back. Neither replaces a file without -f, and neither
// writes anything when its input is wrong.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

// A program text of every line the program memory holds is some 10 kB: a
// larger input is no program text, and is not read whole.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;

// An empty output means that no -o was given; the parser refuses an empty name after -o, so the
// two cannot be confused.
struct TextArgs {
    std::string input, output;
    bool force = false;
};

// Options and the input may come in any order, and the last of several -o wins. On nullopt the
// message is already on err, so callers only return their status.
std::optional<TextArgs> ParseTextArgs(const std::string& command, const std::vector<std::string>& args,
                                      std::ostream& err)
{
    TextArgs parsed;
    // Kept apart from parsed.input because an empty argument also counts as the one input.
    bool haveInput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o") {
            // The next argument is taken as the name whatever it looks like: "-o -f" names a file
            // "-f" and does not set force.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                err << "qkt: " << command << ": -o needs a file name\n";
                return std::nullopt;
            }
            parsed.output = args[++i];
        } else if (a == "-f") {
            // A lone "-" is one character long, so it passes the option test below and becomes the
            // input, which asm reads as standard input.
            parsed.force = true;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "qkt: " << command << ": unknown option '" << a << "'\n";
            return std::nullopt;
        } else if (!haveInput) {
            parsed.input = a;
            haveInput = true;
        } else {
            err << "qkt: " << command << " takes one file, not also '" << a << "'\n";
            return std::nullopt;
        }
    }
    if (!haveInput) {
        err << "usage: qkt " << command << (command == "list" ? " FILE [-o TEXT] [-f]\n" : " TEXT|- [-o FILE] [-f]\n");
        return std::nullopt;
    }
    return parsed;
}

// Returns 0 when written, 2 when the file exists and force is off, and 1 when writing fails.
int WriteOutput(const std::string& path, const std::string& contents, bool force, std::ostream& err)
{
    struct stat st {};
    // lstat does not follow links, so even a link that leads nowhere counts as an existing file.
    bool exists = !force && ::lstat(path.c_str(), &st) == 0;
    if (!exists) {
        // The creating call gets exists too, so a file that appears after the check above can
        // still be reported as existing rather than as a failed write.
        if (force ? ReplaceFileAtomically(path.c_str(), contents) : CreateFileAtomically(path.c_str(), contents, &exists))
            return 0;
    }
    if (exists) {
        err << "qkt: '" << path << "' exists; -f replaces it\n";
        return 2;
    }
    err << "qkt: cannot write '" << path << "'\n";
    return 1;
}

// The program file next to the text: its extension replaced by ".qkt".
std::string ProgramFileFor(const std::string& text)
{
    const std::size_t slash = text.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = text.rfind('.');
    // The dot must lie inside the last path component and not begin it: "d/prog.txt" gives
    // "d/prog.qkt", "a.b/prog" gives "a.b/prog.qkt" and ".prog" gives ".prog.qkt".
    const bool hasExtension = dot != std::string::npos && dot > base;
    return (hasExtension ? text.substr(0, dot) : text) + ".qkt";
}

// Compares device and inode, not spelling, so "a" and "./a", links and hard links match. A path
// that does not exist matches nothing.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

int ListMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::optional<TextArgs> a = ParseTextArgs("list", args, err);
    if (!a) return 2;
    std::ostringstream text;
    // The listing is gathered in memory first, so a failed load leaves no partial output. A cut
    // file still returns 0 here: its lines are listed after the message on err.
    const int status = ListProgram(a->input, text, err);
    if (status != 0) return status;
    if (a->output.empty()) {
        out << text.str();
        return 0;
    }
    // Checked whether or not -f is given, since -f would otherwise replace the program with its
    // own listing.
    if (SameFile(a->output, a->input)) {
        err << "qkt: '" << a->output << "' is the program file itself; name the listing with -o TEXT\n";
        return 2;
    }
    return WriteOutput(a->output, text.str(), a->force, err);
}

int AsmMain(const std::vector<std::string>& args, std::istream& in, std::ostream& err)
{
    const std::optional<TextArgs> a = ParseTextArgs("asm", args, err);
    if (!a) return 2;
    const bool fromStdin = a->input == "-";
    // Standard input has no name from which to derive the program file's.
    if (fromStdin && a->output.empty()) {
        err << "qkt: asm -: name the program file with -o FILE\n";
        return 2;
    }
    std::string text;
    if (fromStdin) {
        // Read in pieces up to one byte beyond the limit: no more is kept.
        char buffer[4096];
        // The count is tested instead of the stream, because a short last read sets the fail state
        // yet delivers bytes: 5000 bytes come as 4096, then 904, then 0.
        while (text.size() <= kMaxTextBytes && in.read(buffer, sizeof buffer).gcount() > 0)
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxTextBytes) {
            err << "qkt: asm -: the text is larger than 1 MB; a program text of 502 lines is far smaller\n";
            return 2;
        }
    } else {
        // The reason shown if ReadWholeFile fails without setting another.
        std::string why = std::strerror(ENOENT);
        if (ReadWholeFile(a->input.c_str(), &text, kMaxTextBytes, &why) != ReadResult::Read) {
            err << "qkt: cannot read '" << a->input << "' (" << why << ")\n";
            return 2;
        }
    }
    std::string program, error;
    // The whole program is assembled before any file is touched. The error already begins with the
    // input's name and position, so it gets no "qkt:" prefix.
    if (!AssembleProgram(text, fromStdin ? "<stdin>" : a->input, &program, &error)) {
        err << error << "\n";
        return 2;
    }
    const std::string output = a->output.empty() ? ProgramFileFor(a->input) : a->output;
    // An input already named .qkt derives its own name as output; this stops it, with -f too.
    if (!fromStdin && SameFile(output, a->input)) {
        err << "qkt: '" << output << "' is the text itself; name the program file with -o FILE\n";
        return 2;
    }
    return WriteOutput(output, program, a->force, err);
}

}  // namespace qkt
