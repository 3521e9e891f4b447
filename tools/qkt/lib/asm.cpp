// `qkt asm`: a program written as text becomes the program file the
// calculator would have saved. The text is what `qkt list` prints: one line a
// program line, the line numbers optional, the labels as the listing shows
// them (or with their ASCII spellings), any case and spacing. The commands
// are those the face's keys record in program mode, so a key that comes to
// record a new function brings its text with it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "face/face.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string LabelOf(WORD code)
{
    char label[20];
    LoadString(0, code, label, sizeof label);
    // The program keeps as much of a label as its field holds.
    return std::string(label, strnlen(label, sizeof(tagPRGLINE::szLabel) - 1));
}

std::vector<PrgCommand> BuildCommands()
{
    std::vector<PrgCommand> commands;
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int k = 0; k < count; ++k) {
        for (int plane : {kPlaneBlack, kPlaneBlue, kPlaneYellow}) {
            UINT message = 0;
            WORD code = 0;
            if (!CALC_KeyCommand(keys[k].id, plane, &message, &code)) continue;
            const PrgLineShape shape = CALC_PrgLineShape(message, code);
            if (shape == PrgLineShape::None) continue;
            const bool digit = shape == PrgLineShape::Digit;
            const auto same = [&](const PrgCommand& c) {
                return c.message == message && (digit || c.code == code);
            };
            if (std::any_of(commands.begin(), commands.end(), same)) continue;
            commands.push_back({message, digit ? WORD{0} : code, shape, digit ? kPrgDigitLabel : LabelOf(code),
                                keys[k].id, plane});
        }
    }
    return commands;
}

// The commands by every spelling of their label, in lower case.
const std::map<std::string, const PrgCommand*>& CommandsBySpelling()
{
    static const std::map<std::string, const PrgCommand*> bySpelling = [] {
        std::map<std::string, const PrgCommand*> m;
        for (const PrgCommand& c : PrgCommands())
            for (Spelling s : {Spelling::Unicode, Spelling::Ascii})
                m.emplace(Lower(ListingText(Trimmed(c.label), s)), &c);
        return m;
    }();
    return bySpelling;
}

const PrgCommand* FindCommand(const std::string& word)
{
    const auto& bySpelling = CommandsBySpelling();
    const auto it = bySpelling.find(Lower(word));
    return it == bySpelling.end() ? nullptr : it->second;
}

struct Word {
    std::string text;
    unsigned column;  // of its first character, from 1
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of one text line up to its comment; columns count characters.
std::vector<Word> WordsOf(const std::string& line, unsigned* endColumn)
{
    std::vector<Word> words;
    unsigned column = 1;
    bool inWord = false;
    for (const char ch : line) {
        if (ch == '#') break;
        const bool continuation = (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
        if (IsBlank(ch)) {
            inWord = false;
        } else if (!inWord) {
            words.push_back({std::string(1, ch), column});
            inWord = true;
        } else {
            words.back().text += ch;
        }
        if (!continuation) ++column;
    }
    *endColumn = column;
    return words;
}

bool IsLineNumber(const std::string& w)
{
    const std::size_t digits = w.back() == '-' ? w.size() - 1 : w.size();
    return digits > 0 && std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(digits),
                                     [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<WORD> HexDigit(const std::string& w)
{
    if (w.size() != 1 || !std::isxdigit(static_cast<unsigned char>(w[0]))) return std::nullopt;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    return static_cast<WORD>(c <= '9' ? c - '0' : c - 'A' + 10);
}

tagPRGLINE FirstKey(const PrgCommand& c, WORD code)
{
    tagPRGLINE line{};
    line.dVersion = d_VersionPrg;
    std::memcpy(line.szLabel, c.label.data(), c.label.size());
    line.wMsg1 = static_cast<WORD>(c.message);
    line.wCode1 = code;
    return line;
}

// A word of the text as a message shows it: in quotes, a long one cut, a
// control byte as \xHH, so that no text can flood or drive the terminal.
std::string Quoted(const std::string& word)
{
    constexpr std::size_t kMostShown = 40;
    std::string shown = "'";
    std::size_t i = 0;
    for (; i < word.size() && i < kMostShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    // Cut between two characters, not inside one.
    while (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80 && i < kMostShown + 4)
        shown += word[i++];
    if (i < word.size()) shown += "...";
    return shown + "'";
}

class Assembler {
public:
    explicit Assembler(const std::string& name) : name_(name) {}

    // One text line; false with the error when it is wrong.
    bool Line(const std::string& text, unsigned number)
    {
        number_ = number;
        unsigned end = 1;
        const std::vector<Word> words = WordsOf(text, &end);
        if (words.empty()) return true;
        column_ = words[0].column;
        const bool first = !started_;
        started_ = true;
        std::size_t at = 0;
        if (IsLineNumber(words[0].text)) {
            const std::string& n = words[0].text;
            if (n.back() == '-') {
                if (words.size() > 1)
                    return Fail(words[1].column, "unexpected " + Quoted(words[1].text) + " after the empty line " + Quoted(n));
                if (first) lines_.clear();  // it takes the top line's place
                // With its version, or the load would refuse the file.
                tagPRGLINE empty{};
                empty.dVersion = d_VersionPrg;
                return Add(empty);
            }
            const bool zero = n.find_first_not_of('0') == std::string::npos;
            if (words.size() == 1) {
                if (zero) {
                    if (first) return true;  // the top line
                    return Fail(words[0].column, "the top line " + Quoted(n) + " must come first");
                }
                const std::string hint = n.size() == 1 ? " (a digit line is 'Nbr " + n + "')" : "";
                return Fail(end, "expected a command after the line number " + Quoted(n) + hint);
            }
            // A file that begins with a command lists it as line 000: it stays there.
            if (first && zero) lines_.clear();
            at = 1;
        }
        return Command(words, at, end);
    }

    std::string File() const
    {
        std::string file;
        // The load reads an empty file as one empty line.
        if (lines_.size() == 1 && lines_[0].wMsg1 == 0) return file;
        for (const tagPRGLINE& line : lines_) {
            unsigned char record[kPrgLineSize];
            CALC_EncodePrgLine(line, record);
            file.append(reinterpret_cast<const char*>(record), kPrgLineSize);
        }
        return file;
    }

    const std::string& error() const { return error_; }

private:
    bool Command(const std::vector<Word>& words, std::size_t at, unsigned end)
    {
        const Word& word = words[at];
        const PrgCommand* command = FindCommand(word.text);
        WORD storeOperator = 0;
        std::string name = word.text;
        // STO+ 3 as the listing writes it: the operator against the label.
        if (!command && word.text.size() > 1) {
            const PrgCommand* store = FindCommand(word.text.substr(0, word.text.size() - 1));
            storeOperator = CALC_PrgStoreOperator(word.text.back());
            if (store && store->shape == PrgLineShape::Store && storeOperator != 0) command = store;
        }
        if (!command) return Fail(word.column, "unknown command " + Quoted(word.text));
        ++at;
        if (command->shape == PrgLineShape::Store && storeOperator == 0 && at < words.size() &&
            words[at].text.size() == 1 && CALC_PrgStoreOperator(words[at].text[0]) != 0) {
            storeOperator = CALC_PrgStoreOperator(words[at].text[0]);
            name += words[at].text;
            ++at;
        }

        std::optional<WORD> digit;
        const bool takesDigit = command->shape != PrgLineShape::OneKey;
        if (takesDigit && at < words.size()) {
            digit = HexDigit(words[at].text);
            if (!digit)
                return Fail(words[at].column,
                            "expected one digit 0 to F after " + Quoted(name) + ", found " + Quoted(words[at].text));
            ++at;
        }
        if (at < words.size()) {
            const std::string after = takesDigit ? "its digit" : Quoted(name) + ", which takes no argument";
            return Fail(words[at].column, "unexpected " + Quoted(words[at].text) + " after " + after);
        }
        // A line may wait for its argument, as one saved in the middle of
        // keying does; the digit line and an operator need their digit.
        if (!digit && (command->shape == PrgLineShape::Digit || storeOperator != 0))
            return Fail(end, "expected a digit 0 to F after " + Quoted(name));

        if (command->shape == PrgLineShape::Digit) return Add(FirstKey(*command, *digit));
        tagPRGLINE line = FirstKey(*command, command->code);
        if (storeOperator != 0) {
            line.wMsg2 = static_cast<WORD>(kMsgBlack);
            line.wCode2 = storeOperator;
            line.wMsg3 = static_cast<WORD>(kMsgDigit);
            line.wCode3 = *digit;
        } else if (digit) {
            line.wMsg2 = static_cast<WORD>(kMsgDigit);
            line.wCode2 = *digit;
        }
        return Add(line);
    }

    bool Add(const tagPRGLINE& line)
    {
        // Keys insert lines while the last index is at most this.
        if (lines_.size() > kPrgMaxLineIndex + 1u) {
            char last[8];
            std::snprintf(last, sizeof last, "%03u", kPrgMaxLineIndex + 1u);
            return Fail(column_, std::string("too many lines: the program memory holds the lines 000 to ") + last);
        }
        lines_.push_back(line);
        return true;
    }

    bool Fail(unsigned column, const std::string& what)
    {
        error_ = name_ + ":" + std::to_string(number_) + ":" + std::to_string(column) + ": " + what;
        return false;
    }

    std::string name_;
    std::vector<tagPRGLINE> lines_ = [] {
        tagPRGLINE top;
        CALC_SetTopLine(&top);
        return std::vector<tagPRGLINE>{top};
    }();
    bool started_ = false;
    unsigned number_ = 0, column_ = 1;
    std::string error_;
};

}  // namespace

const std::vector<PrgCommand>& PrgCommands()
{
    static const std::vector<PrgCommand> commands = BuildCommands();
    return commands;
}

bool AssembleProgram(const std::string& text, const std::string& name, std::string* file, std::string* error)
{
    if (text.find('\0') != std::string::npos) {
        *error = name + ": a program file, not a text (qkt list prints its text)";
        return false;
    }
    Assembler assembler(name);
    std::size_t from = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte order mark
    for (unsigned number = 1; from <= text.size(); ++number) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        if (!assembler.Line(text.substr(from, to - from), number)) {
            *error = assembler.error();
            return false;
        }
        from = to + 1;
    }
    *file = assembler.File();
    return true;
}

}  // namespace qkt
