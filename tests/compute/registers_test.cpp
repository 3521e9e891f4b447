// STO with its arithmetic variants and RCL through the compute window.
#include <cmath>
#include <cstring>
#include <limits>

#include "compute_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace compute_test {
namespace {

// Sends store and recall requests to the compute window and checks the registers in
// ProfileValue.dMemory. The request code picks the arithmetic and its argument the register. A
// store answers with the number it was given, a recall with the register's content. Refused
// requests leave the register alone and send report 214, or 218 when the result is too large.
class Registers : public ComputeTest {
protected:
    Real Sto(WPARAM op, Real x, WORD r) { return Ask(kMsgStore, op, x, 1, r); }
    Real Rcl(WORD r, Real x = 0) { return Ask(kMsgRecall, 0, x, 1, r); }
};

TEST_F(Registers, ArithmeticStores)
{
    // The register is the left operand: code 8 with 2 in the register and 4 shown gives 2 / 4 =
    // 0.5. Codes 0 and 9 replace the content.
    struct {
        WPARAM op;
        Real before, x, after;
    } const cases[] = {{5, 10, 3, 13}, {6, 10, 3, 7}, {7, 10, 3, 30}, {8, 2, 4, 0.5_r}, {0, 10, 3, 3}, {9, 10, 3, 3}};
    for (const auto& c : cases) {
        ProfileValue.dMemory[2] = c.before;
        EXPECT_EQ(Sto(c.op, c.x, 2), c.x) << c.op;  // the number shown stays
        EXPECT_EQ(ProfileValue.dMemory[2], c.after) << c.op;
        EXPECT_EQ(Rcl(2), c.after) << c.op;
    }
    EXPECT_EQ(Reports(), "");
}

TEST_F(Registers, PlainStoreCopiesEveryBit)
{
    const Real x = -qkt::kRealIndefinite;
    Sto(0, x, 4);
    // A NaN never compares equal, so the ten bytes of the 80-bit value are compared instead.
    EXPECT_EQ(std::memcmp(&ProfileValue.dMemory[4], &x, 10), 0);
    Sto(0, -0.0_r, 5);
    // -0 equals 0, so only the sign bit shows that it was kept.
    EXPECT_TRUE(qkt::SignBit(ProfileValue.dMemory[5]));
}

TEST_F(Registers, DivisionByZeroIsReportedToTheDisplay)
{
    ProfileValue.dMemory[1] = 6;
    h_CALCWndCurMaster = 0;  // a running program would not see it
    EXPECT_EQ(Sto(8, -0.0_r, 1), 0.0_r);
    EXPECT_EQ(ProfileValue.dMemory[1], 6);
    EXPECT_EQ(Reports(), "214");
    EXPECT_EQ(i_errno, 1);
}

TEST_F(Registers, NoRegisterBeyondNine)
{
    const tagPROFILE before = ProfileValue;
    for (WORD r : {WORD{10}, WORD{15}, WORD{65535}}) {
        EXPECT_EQ(Sto(0, 4, r), 4) << r;
        EXPECT_EQ(Rcl(r, 5), 5) << r;
    }
    EXPECT_EQ(Reports(), "214 214 214 214 214 214");
    // Comparing the whole profile also catches a write past the last register.
    EXPECT_EQ(std::memcmp(&before, &ProfileValue, sizeof before), 0);
}

TEST_F(Registers, StoreBeyondTheRangeKeepsTheRegister)
{
    ProfileValue.dMemory[3] = 1e4000_r;
    EXPECT_EQ(Sto(7, 1e4000_r, 3), 1e4000_r);
    EXPECT_EQ(ProfileValue.dMemory[3], 1e4000_r);
    EXPECT_EQ(Reports(), "218");
    ClearReports();
    // Underflow to zero is no error.
    ProfileValue.dMemory[3] = 1e-4000_r;
    // 1e-4000 / 1e4000 is far below the smallest Real and becomes 0.
    EXPECT_EQ(Sto(8, 1e4000_r, 3), 1e4000_r);
    EXPECT_EQ(ProfileValue.dMemory[3], 0.0_r);
    EXPECT_EQ(Reports(), "");
}

TEST_F(Registers, NeverStoredRecallsZero) { EXPECT_EQ(Rcl(9, 3), 0.0_r); }

}  // namespace
}  // namespace compute_test
