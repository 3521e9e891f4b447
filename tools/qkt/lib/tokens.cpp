#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

struct KeyName {
    const char* name;
    unsigned id;
};

const KeyName kKeyNames[] = {
    {"0", 3000},    {"1", 3001},     {"2", 3002},   {"3", 3003},     {"4", 3004},     {"5", 3005},
    {"6", 3006},    {"7", 3007},     {"8", 3008},   {"9", 3009},     {"sqrt", 3010},  {"exp", 3011},
    {"ln", 3012},   {"pow", 3013},   {"inv", 3014}, {"sum", 3015},   {"+", 3016},     {"bksp", 3017},
    {"blue", 3018}, {"c", 3019},     {"cos", 3020}, {")", 3021},     {"/", 3022},     {"=", 3023},
    {"input", 3024}, {"-", 3025},    {"*", 3026},   {"(", 3027},     {".", 3028},     {"chs", 3029},
    {"rcl", 3030},  {"rs", 3031},    {"sin", 3032}, {"sto", 3033},   {"tan", 3034},   {"xeq", 3035},
    {"yellow", 3036},
};

std::string Lower(const std::string& s)
{
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

template <typename T>
bool ParseNumber(const std::string& s, T& out)
{
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Tokens of the tool that belong to parts of the calculator not built yet.
const char* const kNotYet[] = {"type:", "vk:", "click:", "mouse:", "sys:", "file:"};

}  // namespace

std::optional<Token> ParseToken(const std::string& text, std::string& error)
{
    const std::string low = Lower(text);
    for (const KeyName& k : kKeyNames) {
        if (low == k.name) {
            Token t;
            t.text = text;
            t.id = k.id;
            return t;
        }
    }
    if (low.rfind("id:", 0) == 0) {
        Token t;
        t.text = text;
        if (ParseNumber(text.substr(3), t.id)) return t;
        error = "bad key id in token '" + text + "' (id:N takes a whole number)";
        return std::nullopt;
    }
    if (low.rfind("wait:", 0) == 0) {
        Token t;
        t.kind = Token::Wait;
        t.text = text;
        if (ParseNumber(text.substr(5), t.ms)) return t;
        error = "bad time in token '" + text + "' (wait:MS takes whole milliseconds)";
        return std::nullopt;
    }
    if (low.rfind("answer:", 0) == 0) {
        const std::string a = low.substr(7);
        Token t;
        t.kind = Token::Answer;
        t.text = text;
        if (a == "yes") t.answer = IDYES;
        else if (a == "no") t.answer = IDNO;
        else if (a == "cancel") t.answer = IDCANCEL;
        else if (a == "ok") t.answer = IDOK;
        else {
            error = "bad answer in token '" + text + "' (answer: takes yes, no, cancel or ok)";
            return std::nullopt;
        }
        return t;
    }
    for (const char* prefix : kNotYet) {
        if (low.rfind(prefix, 0) == 0) {
            error = "token '" + text + "' is not supported yet by this version of qkt";
            return std::nullopt;
        }
    }
    if (low == "close") {
        error = "token 'close' is not supported yet by this version of qkt";
        return std::nullopt;
    }
    error = "unknown token '" + text + "'";
    return std::nullopt;
}

namespace {

bool ReadScript(const std::string& path, std::vector<std::string>& words, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script file '" + path + "'";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::size_t first = line.find_first_not_of(" \t\r");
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
            error = "option " + a + " is not supported yet by this version of qkt";
            return std::nullopt;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        } else {
            words.push_back(a);
        }
    }
    for (const std::string& w : words) {
        std::optional<Token> t = ParseToken(w, error);
        if (!t) return std::nullopt;
        options.tokens.push_back(*t);
    }
    return options;
}

}  // namespace qkt
