/*
 * Turns the words of a key command line or script into tokens, each holding a key id, a wait, an
 * answer, clipboard text, a file name or input events. ParseKeysArguments gathers the words from
 * arguments and script files in the order given, and only then hands them to ParseToken. That
 * tries the key names first, then the prefix table, whose functions build the token. Failure is an
 * empty optional with a message in error, and one bad word rejects the whole command line. Text to
 * type stays whole in its token; TypedEvent derives the events from it one by one.
 */
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "protocol/messages.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

struct KeyName {
    const char* name;
    unsigned id;
};

// The names must be in lower case, as ParseToken compares them with the lowered word. The digit
// entries rely on the ten digit ids being consecutive from kKeyDigit0.
const KeyName kKeyNames[] = {
    {"0", kKeyDigit0},
    {"1", kKeyDigit0 + 1},
    {"2", kKeyDigit0 + 2},
    {"3", kKeyDigit0 + 3},
    {"4", kKeyDigit0 + 4},
    {"5", kKeyDigit0 + 5},
    {"6", kKeyDigit0 + 6},
    {"7", kKeyDigit0 + 7},
    {"8", kKeyDigit0 + 8},
    {"9", kKeyDigit0 + 9},
    {"sqrt", kKeySqrt},
    {"exp", kKeyExp},
    {"ln", kKeyLn},
    {"pow", kKeyPower},
    {"inv", kKeyReciprocal},
    {"sum", kKeySum},
    {"+", kKeyAdd},
    {"bksp", kKeyBackspace},
    {"blue", kKeyBlue},
    {"c", kKeyClear},
    {"cos", kKeyCos},
    {")", kKeyCloseParen},
    {"/", kKeyDivide},
    {"=", kKeyEquals},
    {"input", kKeyInput},
    {"-", kKeySubtract},
    {"*", kKeyMultiply},
    {"(", kKeyOpenParen},
    {".", kKeyPoint},
    {"chs", kKeyChangeSign},
    {"rcl", kKeyRecall},
    {"rs", kKeyRunStop},
    {"sin", kKeySin},
    {"sto", kKeyStore},
    {"tan", kKeyTan},
    {"xeq", kKeyXeq},
    {"yellow", kKeyYellow},
};

std::string Lower(const std::string& s)
{
    std::string r = s;
    // std::tolower is undefined for negative values other than EOF, which a plain char above 0x7F
    // may be, hence the cast. One byte stays one byte, so offsets in the lowered text also hold in
    // the original.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The number must fill the whole string: "12" passes, while "12x", " 12" and "+12" fail, as does a
// value too large for T. With "12x" out is already 12 when false is returned, so only the result
// tells whether out counts.
template <typename T>
bool ParseNumber(const std::string& s, T& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Takes bare hex digits: "0x41" fails, because from_chars stops after the 0 and the end check
// refuses the rest.
bool ParseHex(const std::string& s, unsigned& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && end == s.data() + s.size();
}

InputEvent MouseEvent(InputEvent::Type type, int x, int y)
{
    InputEvent ev;
    ev.type = type;
    ev.x = x;
    ev.y = y;
    return ev;
}

struct VirtualKey {
    const char* name;
    unsigned vk;
    // Bits as in the key data of a Win32 key message. Bit 24 marks an extended key and is all that
    // tells rctrl from lctrl, both 0x11.
    std::uint32_t keyData;
};

const VirtualKey kVirtualKeys[] = {
    {"f1", 0x70, 0},       {"f2", 0x71, 0},     {"f3", 0x72, 0},      {"f4", 0x73, 0},     {"f5", 0x74, 0},
    {"f6", 0x75, 0},       {"f7", 0x76, 0},     {"f8", 0x77, 0},      {"f9", 0x78, 0},     {"f10", 0x79, 0},
    {"f11", 0x7A, 0},      {"f12", 0x7B, 0},    {"lctrl", 0x11, 0},   {"rctrl", 0x11, 1u << 24},
    {"return", 0x0D, 0},   {"escape", 0x1B, 0}, {"tab", 0x09, 0},     {"back", 0x08, 0},
    {"delete", 0x2E, 1u << 24}, {"insert", 0x2D, 1u << 24}, {"left", 0x25, 1u << 24}, {"right", 0x27, 1u << 24},
    {"up", 0x26, 1u << 24}, {"down", 0x28, 1u << 24}, {"home", 0x24, 1u << 24}, {"end", 0x23, 1u << 24},
};

// The modifiers of a combination such as vk:CTRL+SHIFT+C.
const VirtualKey kModifiers[] = {
    {"ctrl", 0x11, 0}, {"lctrl", 0x11, 0}, {"rctrl", 0x11, 1u << 24}, {"shift", 0x10, 0},
};

// Bits 30 and 31 (0xC0000000): in a Win32 key message, the key was down before and is now going
// up. VirtualKeyToken adds them to its KeyUp events.
constexpr std::uint32_t kReleased = 3u << 30;

// A key of vk:: a named one, or a letter or digit of the main block.
std::optional<VirtualKey> FindVirtualKey(const std::string& name)
{
    for (const VirtualKey& k : kVirtualKeys)
        if (name == k.name) return k;
    // Letters and digits have their upper-case ASCII code as virtual key code, so "c" gives 0x43
    // without a table entry. An empty name, as left by vk:ctrl+, matches nothing and is refused.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return VirtualKey{"", static_cast<unsigned>(std::toupper(static_cast<unsigned char>(name[0]))), 0};
    return std::nullopt;
}

// The character a letter or digit key sends with the modifiers held: Ctrl
// makes a control character of a letter; 0 for none.
unsigned ComboCharacter(unsigned vk, bool ctrl, bool shift)
{
    // Ctrl wins over Shift: for C (0x43), Ctrl gives 0x43 & 0x1F = 3 with or without Shift.
    // Without Ctrl, Shift gives 'C' and no modifier gives 'c'.
    if (vk >= 'A' && vk <= 'Z') return ctrl ? vk & 0x1F : shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9' && !ctrl && !shift) return vk;
    // Digits with a modifier end here, as do named keys such as F1 (0x70) and Return (0x0D);
    // VirtualKeyToken then adds no Char event.
    return 0;
}

// The key a character is typed with, as the keyboard reports it.
unsigned KeyOfCharacter(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    switch (c) {
    case 8: return 0x08;
    case 9: return 0x09;
    case 13: return 0x0D;
    case 27: return 0x1B;
    case ' ': return 0x20;
    // Characters that share a key share its code, so '+' and '=' both give 0xBB. Which of the two
    // was meant is told only by the Char event.
    case '+': case '=': return 0xBB;
    case ',': case '<': return 0xBC;
    case '-': case '_': return 0xBD;
    case '.': case '>': return 0xBE;
    case '/': case '?': return 0xBF;
    case '*': return 0x6A;
    // The shifted digits of a US keyboard: '(' sits on the 9 key, ')' on the 0 key.
    case '(': return '9';
    case ')': return '0';
    case '%': return '5';
    case '&': return '7';
    case '^': return '6';
    default: return 0xDE;  // some other key of the main block
    }
}

// Decodes the escapes of type:TEXT.
bool Unescape(const std::string& in, std::string& out)
{
    // Appends to out without clearing it, and after a failure out keeps what was decoded so far.
    // The escape letters are case-sensitive, so callers pass the text as written, not the lowered
    // one.
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // Moves on to the character after the backslash; a backslash at the very end has none and
        // fails.
        if (++i >= in.size()) return false;
        switch (in[i]) {
        case 'r': out += '\r'; break;
        case 'e': out += '\x1b'; break;
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        // Useful in scripts, where ReadScript splits words at blanks and a plain space would end
        // the token.
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        case 'x': {
            unsigned v = 0;
            // i is on the x, so i + 1 is at most the length, where substr gives an empty string
            // instead of throwing. For \x41 the two digits give 'A', and i += 2 leaves i on the
            // last digit for the loop to step past; \x4 fails on its size.
            const std::string hex = in.substr(i + 1, 2);
            if (hex.size() != 2 || !ParseHex(hex, v)) return false;
            out += static_cast<char>(v);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

bool ParsePoint(const std::string& s, int& x, int& y)
{
    const std::size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    // Splits at the first comma: "10,20" gives 10 and 20, while "10,20,30" fails because "20,30"
    // is no number. x may be set even when y fails.
    return ParseNumber(s.substr(0, comma), x) && ParseNumber(s.substr(comma + 1), y);
}

// A token as written, and what follows the prefix of its kind: as written
// and in lower case.
struct Word {
    // Refers to the string given to ParseToken, so a Word must not outlive that call.
    const std::string& text;
    std::string rest, low;
};

Token Made(Token::Kind kind, const std::string& text)
{
    Token t;
    t.kind = kind;
    t.text = text;
    return t;
}

// A token of a prefix and a whole number: id:N, sys:N, wait:MS.
std::optional<Token> NumberToken(const Word& w, Token::Kind kind, const char* what, const char* usage,
                                 std::string& error)
{
    Token t = Made(kind, w.text);
    // Only Wait stores into ms. Command and System both store into id, so the kind decides what
    // the id means.
    if (kind == Token::Wait ? ParseNumber(w.rest, t.ms) : ParseNumber(w.rest, t.id)) return t;
    error = std::string("bad ") + what + " in token '" + w.text + "' (" + usage + ")";
    return std::nullopt;
}

std::optional<Token> IdToken(const Word& w, std::string& error)
{
    return NumberToken(w, Token::Command, "key id", "id:N takes a whole number", error);
}

std::optional<Token> WaitToken(const Word& w, std::string& error)
{
    return NumberToken(w, Token::Wait, "time", "wait:MS takes whole milliseconds", error);
}

std::optional<Token> SystemToken(const Word& w, std::string& error)
{
    return NumberToken(w, Token::System, "command", "sys:N takes a whole number", error);
}

std::optional<Token> AnswerToken(const Word& w, std::string& error)
{
    static const std::pair<const char*, int> kAnswers[] = {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}, {"ok", IDOK}};
    for (const auto& [name, id] : kAnswers) {
        if (w.low == name) {
            Token t = Made(Token::Answer, w.text);
            t.answer = id;
            return t;
        }
    }
    error = "bad answer in token '" + w.text + "' (answer: takes yes, no, cancel or ok)";
    return std::nullopt;
}

std::optional<Token> TypeToken(const Word& w, std::string& error)
{
    // A bare "type:" is accepted: typed stays empty and TypedEvent has no event to give.
    Token t = Made(Token::Input, w.text);
    // The events are made as they are delivered: a long text stays one text.
    if (Unescape(w.rest, t.typed)) return t;
    error = "bad escape in token '" + w.text + "' (type: takes \\r \\e \\b \\t \\s \\\\ \\xHH)";
    return std::nullopt;
}

std::optional<Token> VirtualKeyToken(const Word& w, std::string& error)
{
    // Modifiers first, then the key: each goes down in its order and
    // comes up in the reverse one.
    std::vector<std::string> parts;
    std::string rest = w.low;
    // The condition sets plus and the step uses it to cut off the part just stored: "ctrl+shift+c"
    // leaves ctrl, shift and, after the loop, c.
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos; rest = rest.substr(plus + 1))
        parts.push_back(rest.substr(0, plus));
    parts.push_back(rest);
    Token t = Made(Token::Input, w.text);
    std::vector<VirtualKey> held;
    bool ctrl = false, shift = false;
    // All parts but the last must be modifiers. CTRL+SHIFT+C gives down 0x11, down 0x10, down
    // 0x43, Char 3, up 0x43, up 0x10, up 0x11.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const VirtualKey* m = nullptr;
        for (const VirtualKey& k : kModifiers)
            if (parts[i] == k.name) m = &k;
        if (!m) {
            error = "unknown modifier '" + parts[i] + "' in token '" + w.text + "' (CTRL, LCTRL, RCTRL or SHIFT)";
            return std::nullopt;
        }
        (m->vk == 0x10 ? shift : ctrl) = true;
        held.push_back(*m);
        t.input.push_back(KeyInputEvent(InputEvent::KeyDown, m->vk, m->keyData));
    }
    const std::optional<VirtualKey> key = FindVirtualKey(parts.back());
    if (!key) {
        error = "unknown key in token '" + w.text + "'";
        return std::nullopt;
    }
    t.input.push_back(KeyInputEvent(InputEvent::KeyDown, key->vk, key->keyData));
    if (const unsigned ch = ComboCharacter(key->vk, ctrl, shift)) t.input.push_back(KeyInputEvent(InputEvent::Char, ch));
    t.input.push_back(KeyInputEvent(InputEvent::KeyUp, key->vk, key->keyData | kReleased));
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        t.input.push_back(KeyInputEvent(InputEvent::KeyUp, it->vk, it->keyData | kReleased));
    return t;
}

std::optional<Token> ClipboardToken(const Word& w, std::string& error)
{
    Token t = Made(Token::Clipboard, w.text);
    if (Unescape(w.rest, t.clip)) return t;
    error = "bad escape in token '" + w.text + "' (clip: takes the escapes of type:)";
    return std::nullopt;
}

std::optional<Token> ClickToken(const Word& w, std::string& error)
{
    int x = 0, y = 0;
    if (!ParsePoint(w.rest, x, y)) {
        error = "bad point in token '" + w.text + "' (click:X,Y)";
        return std::nullopt;
    }
    Token t = Made(Token::Input, w.text);
    // The move comes first, so the pointer is at the point before the button goes down.
    t.input = {MouseEvent(InputEvent::MouseMove, x, y), MouseEvent(InputEvent::LButtonDown, x, y),
               MouseEvent(InputEvent::LButtonUp, x, y)};
    return t;
}

std::optional<Token> MouseToken(const Word& w, std::string& error)
{
    static const struct {
        const char* name;
        InputEvent::Type type;
        int wheel;  // notches, away from the user
    } kActions[] = {{"move", InputEvent::MouseMove, 0},     {"down", InputEvent::LButtonDown, 0},
                    {"up", InputEvent::LButtonUp, 0},       {"rdown", InputEvent::RButtonDown, 0},
                    {"rup", InputEvent::RButtonUp, 0},      {"wheelup", InputEvent::MouseWheel, 1},
                    {"wheeldown", InputEvent::MouseWheel, -1}};
    const std::size_t colon = w.low.find(':');
    int x = 0, y = 0;
    // For "wheelup:10,20" the colon is at 7, and the action name must equal those 7 characters
    // exactly. A bad point and an unknown action end in the same message.
    if (colon != std::string::npos && ParsePoint(w.low.substr(colon + 1), x, y)) {
        for (const auto& a : kActions) {
            if (w.low.compare(0, colon, a.name) == 0) {
                Token t = Made(Token::Input, w.text);
                t.input.push_back(MouseEvent(a.type, x, y));
                t.input.back().wheel = a.wheel;
                return t;
            }
        }
    }
    error = "bad token '" + w.text + "' (mouse:ACTION:X,Y with move, down, up, rdown, rup, wheelup or wheeldown)";
    return std::nullopt;
}

std::optional<Token> CloseToken(const Word& w, std::string&) { return Made(Token::Close, w.text); }

// As a signal or a lost display ends the desktop program's session.
std::optional<Token> EndSessionToken(const Word& w, std::string&)
{
    Token t = Made(Token::Input, w.text);
    InputEvent ev;
    ev.type = InputEvent::SessionEnd;
    t.input.push_back(ev);
    return t;
}

std::optional<Token> FileToken(const Word& w, std::string& error)
{
    Token t = Made(Token::File, w.text);
    // Unlike type: and clip:, an empty text is refused here.
    if (Unescape(w.rest, t.file) && !t.file.empty()) return t;
    error = "bad name in token '" + w.text + "' (file:NAME, with the escapes of type:)";
    return std::nullopt;
}

// The tokens other than the face's keys, by the prefix of their kind (in
// lower case; without a colon, the whole word).
struct TokenKind {
    const char* prefix;
    std::optional<Token> (*parse)(const Word& w, std::string& error);
};

// No prefix is the start of another, so the order of the entries doesn't matter; a new entry
// should keep it so.
const TokenKind kTokenKinds[] = {
    {"id:", IdToken},          {"wait:", WaitToken},   {"answer:", AnswerToken}, {"type:", TypeToken},
    {"vk:", VirtualKeyToken},  {"clip:", ClipboardToken}, {"click:", ClickToken}, {"mouse:", MouseToken},
    {"sys:", SystemToken},     {"close", CloseToken},  {"file:", FileToken},    {"endsession", EndSessionToken},
};

}  // namespace

// Each character makes three events, numbered through i: for "7", 0 is KeyDown, 1 is Char, 2 is
// KeyUp, and 3 returns false with ev untouched. Callers count i up from 0 until then.
bool TypedEvent(const std::string& typed, std::size_t i, InputEvent& ev)
{
    if (i / 3 >= typed.size()) return false;
    const unsigned char c = static_cast<unsigned char>(typed[i / 3]);
    static constexpr InputEvent::Type kTypes[] = {InputEvent::KeyDown, InputEvent::Char, InputEvent::KeyUp};
    // Char carries the character itself, the other two the key it is typed with: 'a' goes as 0x41,
    // 'a', 0x41.
    ev = KeyInputEvent(kTypes[i % 3], i % 3 == 1 ? c : KeyOfCharacter(c));
    return true;
}

std::optional<Token> ParseToken(const std::string& text, std::string& error)
{
    const std::string low = Lower(text);
    for (const KeyName& k : kKeyNames) {
        if (low == k.name) {
            Token t = Made(Token::Command, text);
            t.id = k.id;
            return t;
        }
    }
    for (const TokenKind& kind : kTokenKinds) {
        const std::string_view prefix = kind.prefix;
        // An entry ending in a colon matches as a prefix; one without must be the whole word, so
        // "closed" is unknown.
        const bool whole = prefix.back() != ':';
        if (whole ? low == prefix : low.starts_with(prefix))
            return kind.parse(Word{text, text.substr(prefix.size()), low.substr(prefix.size())}, error);
    }
    error = "unknown token '" + text + "'";
    return std::nullopt;
}

namespace {

bool ReadScript(const std::string& path, std::vector<std::string>& words, std::string& error)
{
    std::error_code ec;
    std::ifstream in(path);
    // Opening a directory for reading can succeed on some systems, so it is checked apart. The
    // error_code overload keeps the check from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = "cannot read script file '" + path + "'" + (in ? " (a directory)" : "");
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::size_t first = line.find_first_not_of(" \t\r");
        // Only a line whose first non-blank character is # is a comment; a # further on is read as
        // part of a word.
        if (first != std::string::npos && line[first] == '#') continue;
        std::istringstream words_of_line(line);
        std::string w;
        while (words_of_line >> w) words.push_back(w);
    }
    return true;
}

}  // namespace

std::optional<KeysOptions> ParseKeysArguments(const std::vector<std::string>& args, std::string& error)
{
    KeysOptions options;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the value, so the loop doesn't take it for a word of its own.
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string("option ") + option + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--max-lines") {
            const std::string* v = value("--max-lines");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.maxLines)) {
                error = "bad value '" + *v + "' for option --max-lines (a whole number)";
                return std::nullopt;
            }
        } else if (a == "-f") {
            const std::string* v = value("-f");
            if (!v || !ReadScript(*v, words, error)) return std::nullopt;
        } else if (a == "--ini") {
            const std::string* v = value("--ini");
            if (!v) return std::nullopt;
            options.ini = *v;
        } else if (a == "--png") {
            const std::string* v = value("--png");
            if (!v) return std::nullopt;
            options.png = *v;
            options.screen = true;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            // Only a double dash makes an unknown option; a single "-" goes on as a word and names
            // the subtract key.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else {
            words.push_back(a);
        }
    }
    // Runs after all arguments are read, so a bad option or unreadable script is reported before
    // any bad token.
    for (const std::string& w : words) {
        std::optional<Token> t = ParseToken(w, error);
        if (!t) return std::nullopt;
        options.tokens.push_back(*t);
    }
    return options;
}

}  // namespace qkt
