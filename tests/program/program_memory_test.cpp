// The program line record and the program memory: creation, insertion after
// the current line, deletion of the current line, the capacity, and the
// failures of the block.
#include <cstring>
#include <vector>

#include "program/program_fixture.h"

namespace program_test {
namespace {

// Checks the bytes of a line record and the block h_InfoPrgm that holds the records, the top line
// at index 0 and the last at w_IdxMaxPrgLine. Tests change the memory through the program
// functions, then compare the block size, both indexes, b_Saved and the codes of the lines.
// Failures are forced by swapping prg::ReAllocBlock or by using up the memory handles, and a
// refused change has to leave the program as it was. Apart from the record test, a block or an
// attempt to create one comes before anything else.
TEST(ProgramLineRecord, HasTheFileLayout)
{
    tagPRGLINE line{};
    line.dVersion = 1.0;
    std::memcpy(line.szLabel, "ABCDEFGHIJ", 10);
    // The two bytes of each word differ, so a swapped field or byte order shows: 0x0102 is stored
    // low byte first, as 2, 1.
    line.wMsg1 = 0x0102;
    line.wCode1 = 0x0304;
    line.wMsg2 = 0x0506;
    line.wCode2 = 0x0708;
    line.wMsg3 = 0x090A;
    line.wCode3 = 0x0B0C;
    // 8 bytes for the double, 10 for the label and 2 for each of the six words make 30.
    unsigned char bytes[30];
    std::memcpy(bytes, &line, sizeof bytes);
    const unsigned char expected[30] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 'A', 'B', 'C', 'D', 'E', 'F', 'G',
                                        'H', 'I', 'J', 2, 1, 4, 3, 6, 5, 8, 7, 0x0A, 9, 0x0C, 0x0B};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
}

TEST_F(ProgramMemoryTest, StartsWithTheTopLineAlone)
{
    CreateMemory();
    EXPECT_EQ(GlobalSize(h_InfoPrgm), 30u);
    EXPECT_EQ(w_IdxMaxPrgLine, 0);
    EXPECT_EQ(w_IdxCurPrgLine, 0);
    const tagPRGLINE top = Line(0);
    EXPECT_EQ(top.dVersion, 1.0);
    EXPECT_EQ(top.szLabel[0], '\0');
    EXPECT_EQ(top.wMsg1, kMsgBlue);
    EXPECT_EQ(top.wCode1, 101);
    // The OR is 0 only if all four words are 0.
    EXPECT_EQ(top.wMsg2 | top.wCode2 | top.wMsg3 | top.wCode3, 0);
    EXPECT_EQ(b_Saved, 1);
}

TEST_F(ProgramMemoryTest, InsertGoesAfterTheCurrentLine)
{
    CreateMemory();
    ASSERT_TRUE(CALC_INSERTLINE(" + ", kMsgBlack, kCodeAdd));
    EXPECT_EQ(w_IdxMaxPrgLine, 1);
    EXPECT_EQ(w_IdxCurPrgLine, 1);
    EXPECT_EQ(b_Saved, 0);
    EXPECT_EQ(Line(0).wCode1, 101) << "the top line stays first";
    EXPECT_STREQ(Line(1).szLabel, " + ");
    EXPECT_EQ(Line(1).dVersion, 1.0);

    FillDigitLines(4);  // lines 0..5 now
    w_IdxCurPrgLine = 2;
    ASSERT_TRUE(CALC_INSERTLINE("SIN", kMsgBlack, kCodeSin));
    EXPECT_EQ(w_IdxCurPrgLine, 3);
    EXPECT_EQ(w_IdxMaxPrgLine, 6);
    EXPECT_EQ(GlobalSize(h_InfoPrgm), 7u * 30);
    const WORD codes[] = {101, 5, 1, 20, 2, 3, 4};
    for (WORD i = 0; i <= 6; ++i) EXPECT_EQ(Line(i).wCode1, codes[i]) << "line " << i;
}

TEST_F(ProgramMemoryTest, DeleteMakesTheLineBeforeCurrent)
{
    CreateMemory();
    FillDigitLines(5);
    w_IdxCurPrgLine = 3;
    CALC_DELETELINE(w_IdxCurPrgLine);
    EXPECT_EQ(w_IdxCurPrgLine, 2);
    EXPECT_EQ(w_IdxMaxPrgLine, 4);
    EXPECT_EQ(GlobalSize(h_InfoPrgm), 5u * 30);
    const WORD codes[] = {101, 1, 2, 4, 5};
    for (WORD i = 0; i <= 4; ++i) EXPECT_EQ(Line(i).wCode1, codes[i]) << "line " << i;
}

TEST_F(ProgramMemoryTest, TheTopLineCannotBeDeleted)
{
    CreateMemory();
    FillDigitLines(2);
    // Filling has set the flag to 0, so it is put back to 1 to show that a refused delete does not
    // touch it.
    b_Saved = 1;
    w_IdxCurPrgLine = 0;
    CALC_DELETELINE(0);
    EXPECT_EQ(w_IdxMaxPrgLine, 2);
    EXPECT_EQ(w_IdxCurPrgLine, 0);
    EXPECT_EQ(b_Saved, 1);
}

TEST_F(ProgramMemoryTest, HoldsFiveHundredAndOneLinesAfterTheTopLine)
{
    CreateMemory();
    // The last index is now 500. One more insert makes it 501, which with the top line is 502
    // records, and the next is refused.
    FillDigitLines(500);
    ClearLog();
    EXPECT_TRUE(CALC_INSERTLINE("SIN", kMsgBlack, kCodeSin)) << "with 500 lines one more fits";
    EXPECT_EQ(w_IdxMaxPrgLine, 501);
    EXPECT_EQ(Log(), "");
    b_Saved = 1;
    EXPECT_FALSE(CALC_INSERTLINE("SIN", kMsgBlack, kCodeSin));
    EXPECT_EQ(Log(), "p:219:0") << "the program window is told the memory is full";
    EXPECT_EQ(w_IdxMaxPrgLine, 501);
    EXPECT_EQ(w_IdxCurPrgLine, 501);
    EXPECT_EQ(b_Saved, 1);
    EXPECT_EQ(GlobalSize(h_InfoPrgm), 502u * 30);
}

// Takes the place of prg::ReAllocBlock: it reports failure and leaves the old block and its handle
// valid, as a failed GlobalReAlloc does.
HGLOBAL FailingReAlloc(HGLOBAL, std::size_t, UINT) { return 0; }

TEST_F(ProgramMemoryTest, AnInsertTheBlockCannotTakeIsAbandoned)
{
    CreateMemory();
    FillDigitLines(3);
    w_IdxCurPrgLine = 1;
    b_Saved = 1;
    prg::ReAllocBlock = FailingReAlloc;
    EXPECT_FALSE(CALC_INSERTLINE("SIN", kMsgBlack, kCodeSin));
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].caption, "Warning or Error KT Calc");
    EXPECT_EQ(backend.boxes()[0].text, "00733\nCALCPRG");
    EXPECT_EQ(w_IdxMaxPrgLine, 3);
    EXPECT_EQ(w_IdxCurPrgLine, 1);
    EXPECT_EQ(b_Saved, 1);
    for (WORD i = 1; i <= 3; ++i) EXPECT_EQ(Line(i).wCode1, i);
}

TEST_F(ProgramMemoryTest, ADeleteTheBlockCannotTakeIsUndone)
{
    CreateMemory();
    FillDigitLines(4);
    w_IdxCurPrgLine = 2;
    b_Saved = 1;
    prg::ReAllocBlock = FailingReAlloc;
    CALC_DELETELINE(w_IdxCurPrgLine);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, "00782\nCALCPRG");
    EXPECT_EQ(w_IdxMaxPrgLine, 4);
    EXPECT_EQ(w_IdxCurPrgLine, 2);
    EXPECT_EQ(b_Saved, 1);
    // Each line has its own number as its code, so a line lost or moved by the failed delete would
    // show here.
    for (WORD i = 1; i <= 4; ++i) EXPECT_EQ(Line(i).wCode1, i);
}

// Takes every free memory handle; they are given back when it goes.
struct AllHandlesTaken {
    AllHandlesTaken()
    {
        // One byte is enough, since it is the handles that have to run out; the first 0 ends the
        // loop.
        for (HGLOBAL h; (h = GlobalAlloc(GMEM_MOVEABLE, 1)) != 0;) taken.push_back(h);
    }
    ~AllHandlesTaken()
    {
        for (HGLOBAL h : taken) GlobalFree(h);
    }
    // The handles are owned here and freed once by the destructor, so an object of this type must
    // not be copied.
    std::vector<HGLOBAL> taken;
};

TEST_F(ProgramMemoryTest, ClearingWithoutANewBlockKeepsTheProgram)
{
    CreateMemory();
    FillDigitLines(3);
    {
        // Lives only to the end of the inner block, so the second clear further down finds a free
        // handle again.
        const AllHandlesTaken full;
        // This can fail only if the new block is requested before the old one is freed; freeing
        // first would give back a handle and lose the program.
        EXPECT_FALSE(prg::ClearProgramMemory());
    }
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, "00631\nCALCPRG");
    EXPECT_EQ(w_IdxMaxPrgLine, 3);
    EXPECT_EQ(b_Saved, 0);
    EXPECT_EQ(Line(3).wCode1, 3);

    // Set to a depth other than 0 so that the reset by the clear can be seen.
    w_CptSubPrg = 4;
    EXPECT_TRUE(prg::ClearProgramMemory());
    EXPECT_EQ(w_IdxMaxPrgLine, 0);
    EXPECT_EQ(w_IdxCurPrgLine, 0);
    EXPECT_EQ(w_CptSubPrg, 0);
    EXPECT_EQ(b_Saved, 1);
    EXPECT_EQ(Line(0).wCode1, 101);
    EXPECT_EQ(GlobalSize(h_InfoPrgm), 30u);
}

TEST_F(ProgramMemoryTest, WithoutABlockAtCreationNothingBreaks)
{
    {
        const AllHandlesTaken full;
        prg::CreateProgramMemory();
    }
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, "00086\nCALCPRG");
    EXPECT_EQ(h_InfoPrgm, 0u);
    EXPECT_FALSE(CALC_INSERTLINE("SIN", kMsgBlack, kCodeSin));
    EXPECT_EQ(w_IdxMaxPrgLine, 0);
    char text[kPrgTextSize];
    CALC_PRGFORMATLINE(text, sizeof text);
    // With no block to read, the text has the form of an empty line, the number and a dash.
    EXPECT_STREQ(text, "000-");
    // Clearing the program makes a block again.
    EXPECT_TRUE(prg::ClearProgramMemory());
    EXPECT_TRUE(CALC_INSERTLINE("SIN", kMsgBlack, kCodeSin));
}

TEST_F(ProgramMemoryTest, ARegisteredClassNameRefusesTheWindow)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Programm";
    // The name is taken before CALC_INITPROGRAMM tries to register it, so its own registration
    // fails and no window is made.
    ASSERT_NE(RegisterClass(&wc), 0);
    h_CALCWndProgramm = 0;
    CALC_INITPROGRAMM(face);
    ASSERT_EQ(backend.boxes().size(), 1u);
    EXPECT_EQ(backend.boxes()[0].text, "00055\nCALCPRG");
    EXPECT_EQ(h_CALCWndProgramm, 0u);
}

TEST_F(ProgramMemoryTest, TheWindowOwnsTheBlock)
{
    h_CALCWndProgramm = 0;
    const HWND parent = CreateWindow("ProgramStandIn", "parent", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    CALC_INITPROGRAMM(parent);
    ASSERT_NE(h_CALCWndProgramm, 0u);
    EXPECT_FALSE(IsWindowVisible(h_CALCWndProgramm));
    char name[20];
    GetClassName(h_CALCWndProgramm, name, sizeof name);
    EXPECT_STREQ(name, "Programm");
    // Kept in a local, because h_InfoPrgm is 0 once the window has gone and the old handle is
    // still needed to see that the block was freed.
    const HGLOBAL block = h_InfoPrgm;
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GlobalSize(block), 30u);
    // Destroying the parent destroys the program window with it, and that is what has to free the
    // block.
    DestroyWindow(parent);
    EXPECT_EQ(h_InfoPrgm, 0u);
    EXPECT_EQ(GlobalSize(block), 0u) << "freed";
}

}  // namespace
}  // namespace program_test
