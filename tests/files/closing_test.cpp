// Closing the calculator with an unsaved program: the save question and its
// three answers, end to end.
#include "app/app_harness.h"
#include "files/files_fixture.h"

namespace files_test {
namespace {

using qkt::KeysState;
using qkt::test::BoxTexts;
using qkt::test::RunScript;

const std::string kUnsaved = "c blue rs 1 + 2 blue rs ";

TEST(Closing, NoClosesWithoutSaving)
{
    TempDir dir;
    const KeysState s = RunScript(kUnsaved + "answer:no close");
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].text, "Save the previous Programm ?");
    EXPECT_FALSE(s.alive);
    EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(Closing, CancelKeepsEverything)
{
    TempDir dir;
    const KeysState s = RunScript(kUnsaved + "answer:cancel close");
    EXPECT_TRUE(s.alive);
    EXPECT_EQ(s.saved, 0);
    EXPECT_EQ(s.lastLine, 3);
}

TEST(Closing, YesSavesAndStaysOpenThenClosesWithoutAsking)
{
    TempDir dir;
    // The name is given before the close, so it is waiting when Yes opens the save dialog.
    KeysState s = RunScript(kUnsaved + "file:kept answer:yes close");
    EXPECT_TRUE(s.alive);
    EXPECT_EQ(s.saved, 1);
    EXPECT_EQ(s.title, "QKT Calc [kept.qkt]");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"kept.qkt"});
    // A new run from the start, now with a second close. The kept.qkt of the first run is
    // overwritten without a box, so the one box counted is the save question.
    s = RunScript(kUnsaved + "file:kept answer:yes close close");
    EXPECT_FALSE(s.alive);
    EXPECT_EQ(s.boxes.size(), 1u) << "the second close asks nothing";
}

TEST(Closing, YesWithTheSaveCancelledStaysOpenUnsaved)
{
    TempDir dir;
    // With no file: token the save dialog stays open until Escape cancels it, and that also
    // cancels the close.
    const KeysState s = RunScript(kUnsaved + "answer:yes close vk:ESCAPE wait:1");
    EXPECT_TRUE(s.alive);
    EXPECT_EQ(s.saved, 0);
    EXPECT_EQ(s.title, "QKT Calc [    None]");
}

TEST(Closing, ASavedProgramClosesWithoutAQuestion)
{
    TempDir dir;
    const KeysState s = RunScript("c close");
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_FALSE(s.alive);
}

TEST(Closing, AnEmptyProgramIsNeverAskedAbout)
{
    TempDir dir;
    // Lines keyed and taken back again; the empty program given to Save.
    for (const char* emptied : {"c blue rs sin bksp blue rs", "c file:p yellow bksp"}) {
        // Each way of ending up with no lines is run twice, once with a close and once with clear
        // program.
        KeysState s = RunScript(std::string(emptied) + " close");
        EXPECT_EQ(BoxTexts(s), "") << emptied;
        EXPECT_FALSE(s.alive) << emptied;
        s = RunScript(std::string(emptied) + " yellow input");  // clear the program
        EXPECT_EQ(BoxTexts(s), "") << emptied;
    }
    // Saving the empty program under the name p must not have created a file either.
    EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(Closing, AProgramJustLoadedHasNothingToSave)
{
    TempDir dir;
    // This run only makes kept.qkt for the load below; its state is not looked at.
    RunScript(kUnsaved + "file:kept answer:yes close");
    // The unsaved program dropped (No), the file loaded: nothing is asked again.
    const KeysState s = RunScript(kUnsaved + "answer:no file:kept blue bksp close");
    // The single box comes from the load, which would drop the keyed lines; the close after it
    // finds the program saved.
    EXPECT_EQ(s.saved, 1);
    EXPECT_EQ(BoxTexts(s), "[QUORVEL KT CALC: Save the previous Programm ?]");
    EXPECT_FALSE(s.alive);
}

}  // namespace
}  // namespace files_test
