// Runs the whole calculator on the headless back-end from a script of qkt
// tokens, as `qkt keys` does, and returns its final state.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/qkt/lib/qkt_tool.h"

namespace qkt::test {

inline KeysState RunScript(const std::string& script, std::function<void()> beforeStart = nullptr)
{
    std::istringstream in(script);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    std::string error;
    auto options = ParseKeysArguments(words, error);
    EXPECT_TRUE(options.has_value()) << error;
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
