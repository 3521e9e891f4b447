// The `qkt` command-line tool: scripting the whole calculator on the headless
// back-end. tool_main is main() of the program, kept in a library for tests.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qkt {

// One parsed token of a `qkt keys` script.
struct Token {
    enum Kind { Command, Wait, Answer };
    Kind kind = Command;
    std::string text;         // as written, for messages
    unsigned long id = 0;     // Command: WM_COMMAND wParam to the face
    std::uint64_t ms = 0;     // Wait
    int answer = 0;           // Answer: IDYES, IDNO, IDCANCEL, IDOK
};

struct KeysOptions {
    std::string ini;
    std::string png;
    std::uint64_t maxLines = 1000000;
    std::vector<Token> tokens;
};

// Parses one token; on failure returns nullopt and sets error to a message
// that names the token.
std::optional<Token> ParseToken(const std::string& text, std::string& error);
// Parses the arguments after "keys"; on failure returns nullopt and sets error.
std::optional<KeysOptions> ParseKeysArguments(const std::vector<std::string>& args, std::string& error);

// Runs the calculator on the tokens and writes the final state as one JSON
// object (and a newline) to out.
void RunKeys(const KeysOptions& options, std::ostream& out);

int tool_main(int argc, char** argv);

}  // namespace qkt
