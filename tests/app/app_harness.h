// Runs the whole calculator on the headless back-end from a script of qkt
// tokens, as `qkt keys` does, and returns its final state.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "tools/qkt/lib/qkt_tool.h"

namespace qkt::test {

// The options of `qkt keys` for a script of words.
inline std::optional<KeysOptions> ScriptOptions(const std::string& script)
{
    std::istringstream in(script);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::string error;
    auto options = ParseKeysArguments(words, error);
    EXPECT_TRUE(options.has_value()) << error;
    return options;
}

inline KeysState RunScript(const std::string& script, std::function<void()> beforeStart = nullptr)
{
    auto options = ScriptOptions(script);
    if (!options) return KeysState{};
    options->beforeStart = std::move(beforeStart);
    return RunKeys(*options);
}

inline std::string BoxTexts(const KeysState& s)
{
    std::string all;
    for (const auto& b : s.boxes) all += "[" + b.caption + ": " + b.text + "]";
    return all;
}

}  // namespace qkt::test
