// The help window from the system menu: topics, scrolling, closing.
#include "app/app_harness.h"
#include "frame/help.h"

namespace qkt::test {
namespace {

using Windows = std::vector<std::string>;
const std::string kMain = "QKT Calc [None]";

// Runs the script and reports the help window's state at its end.
HelpView HelpAfter(const std::string& script, KeysState* state = nullptr)
{
    auto options = ScriptOptions(script);
    HelpView view{};
    if (!options) return view;
    options->atEnd = [&view] { view = CALC_InspectHelp(); };
    const KeysState s = RunKeys(*options);
    if (state) *state = s;
    return view;
}

TEST(Help, TopicsOfTheHelpMenu)
{
    KeysState s;
    HelpView v = HelpAfter("wait:10001 sys:2010", &s);
    EXPECT_TRUE(v.open);
    EXPECT_EQ(v.topic, HelpTopicId::Index);
    EXPECT_EQ(s.windows, (Windows{"QKT Calc Help", kMain}));
    EXPECT_EQ(HelpAfter("wait:10001 sys:2011").topic, HelpTopicId::Keyboard);
    EXPECT_EQ(HelpAfter("wait:10001 sys:2014").topic, HelpTopicId::UsingHelp);
    // Commands and Procedures have no help.
    HelpAfter("wait:10001 sys:2012", &s);
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].text, "sorry Not Implemented...");
    EXPECT_EQ(s.windows, Windows{kMain});
}

TEST(Help, ScrollsAndCloses)
{
    EXPECT_EQ(HelpAfter("wait:10001 sys:2010 vk:DOWN vk:DOWN vk:UP").topLine, 1);
    EXPECT_EQ(HelpAfter("wait:10001 sys:2010 vk:UP").topLine, 0);
    const HelpView end = HelpAfter("wait:10001 sys:2010 vk:END");
    EXPECT_GT(end.topLine, 10);
    EXPECT_EQ(HelpAfter("wait:10001 sys:2010 vk:END vk:HOME").topLine, 0);
    KeysState s;
    EXPECT_FALSE(HelpAfter("wait:10001 sys:2010 vk:ESCAPE", &s).open);
    EXPECT_EQ(s.windows, Windows{kMain});
}

TEST(Help, ClosesWithTheCalculator)
{
    KeysState s;
    HelpAfter("wait:10001 sys:2011 close", &s);
    EXPECT_FALSE(s.alive);
    EXPECT_TRUE(s.windows.empty());
}

}  // namespace
}  // namespace qkt::test
