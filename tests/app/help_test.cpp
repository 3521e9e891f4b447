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
    // The view is taken by the atEnd callback inside RunKeys, because it reads the live help
    // window rather than the returned state. A script that can't be parsed gives a default view
    // and leaves *state untouched.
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
    // The order counts in this comparison: the help window is listed before the main one.
    EXPECT_EQ(s.windows, (Windows{"QKT Calc Help", kMain}));
    EXPECT_EQ(HelpAfter("wait:10001 sys:2011").topic, HelpTopicId::Keyboard);
    EXPECT_EQ(HelpAfter("wait:10001 sys:2014").topic, HelpTopicId::UsingHelp);
    EXPECT_EQ(HelpAfter("wait:10001 sys:2013").topic, HelpTopicId::Procedures);
    v = HelpAfter("wait:10001 sys:2012", &s);
    EXPECT_EQ(v.topic, HelpTopicId::Commands);
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(s.windows, (Windows{"QKT Calc Help", kMain}));
    // The letters of the topics.
    EXPECT_EQ(HelpAfter("wait:10001 sys:2010 type:p").topic, HelpTopicId::Procedures);
    EXPECT_EQ(HelpAfter("wait:10001 sys:2010 type:c").topic, HelpTopicId::Commands);
}

TEST(Help, TheCommandsNameEveryPrintedFunction)
{
    const HelpTopic topic = CALC_HelpTopic(HelpTopicId::Commands);
    std::string text;
    // The line breaks keep a name from being found across the end of one line and the start of the
    // next.
    for (int i = 0; i < topic.count; ++i) text += std::string(topic.lines[i]) + "\n";
    for (const char* name : {"blue E", "blue HYP", "yellow SCI", "->HR", "->HMS", "->DEG", "->RAD", "blue ->P",
                             "yellow ->R", "yellow ALL", "blue FIX", "blue END"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

// The help is shared by the desktop program and the web page, which start
// differently the first time: it tells each start as that edition makes it.
TEST(Help, TheIndexTellsTheFirstStartOfEachEdition)
{
    const HelpTopic topic = CALC_HelpTopic(HelpTopicId::Index);
    std::string text;
    for (int i = 0; i < topic.count; ++i) text += std::string(topic.lines[i]) + " ";
    const KeysState desktop = RunScript("");  // the defaults, as a first start of qktcalc
    EXPECT_EQ(desktop.on, 0);
    EXPECT_EQ(desktop.open, 0);
    for (const char* told : {"starts as it was left", "desktop program finds it switched off, its cover closed",
                             "web page, on with the cover open"})
        EXPECT_NE(text.find(told), std::string::npos) << told;
}

// The reference gives the order in which the keys take a data point.
TEST(Help, TheDataPointOrderIsTheOneTheKeysTake)
{
    const HelpTopic topic = CALC_HelpTopic(HelpTopicId::Commands);
    std::string sigma;
    // rfind with position 0 tests whether the line starts with the text. If no line does, sigma
    // stays empty and the check below fails.
    for (int i = 0; i < topic.count; ++i)
        if (std::string(topic.lines[i]).rfind("Sigma+ (F)", 0) == 0) sigma = topic.lines[i];
    EXPECT_NE(sigma.find("(x INPUT y)"), std::string::npos) << sigma;
    // y = 2x + 1, each point keyed as x INPUT y Sigma+.
    const KeysState s = RunScript("c 1 input 3 sum 2 input 5 sum 3 input 7 sum yellow sum");
    // The slope is in the number and the intercept in the input. The points (1, 3), (2, 5) and (3,
    // 7) tell the two orders apart: with x and y exchanged the line would be x = 0.5y - 0.5,
    // giving 0.5 and -0.5 instead of 2 and 1.
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.input, 1);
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
    // Escape closes the help window alone; the calculator's main window stays.
    EXPECT_EQ(s.windows, Windows{kMain});
}

TEST(Help, TheWheelScrollsThreeLinesANotch)
{
    const std::string open = "wait:10001 sys:2010 ";
    EXPECT_EQ(HelpAfter(open + "mouse:wheeldown:400,200").topLine, 3);
    EXPECT_EQ(HelpAfter(open + "mouse:wheeldown:400,200 mouse:wheeldown:400,200 mouse:wheelup:400,200").topLine, 3);
    EXPECT_EQ(HelpAfter(open + "mouse:wheelup:400,200").topLine, 0);
    const HelpView end = HelpAfter(open + "vk:END mouse:wheeldown:400,200");
    EXPECT_EQ(end.topLine, HelpAfter(open + "vk:END").topLine);
    // Over the calculator the turn is the calculator's, not the help's.
    EXPECT_EQ(HelpAfter(open + "mouse:wheeldown:100,200").topLine, 0);
}

TEST(Help, ClosesWithTheCalculator)
{
    // The help window is still open when the calculator is closed, so an empty window list shows
    // that both are gone.
    KeysState s;
    HelpAfter("wait:10001 sys:2011 close", &s);
    EXPECT_FALSE(s.alive);
    EXPECT_TRUE(s.windows.empty());
}

}  // namespace
}  // namespace qkt::test
