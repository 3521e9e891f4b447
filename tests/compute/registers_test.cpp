// STO with its arithmetic variants and RCL through the compute window.
#include <cmath>
#include <cstring>
#include <limits>

#include "compute_harness.h"

namespace compute_test {
namespace {

// Sends store and recall requests to the compute window, then checks the answer, the registers in
// ProfileValue and the reports. A store answers with the number shown, not with the new register
// content, so the tests read the register directly or recall it.
class Registers : public ComputeTest {
protected:
    long double Sto(WPARAM op, long double x, WORD r) { return Ask(kMsgStore, op, x, 1, r); }
    long double Rcl(WORD r, long double x = 0) { return Ask(kMsgRecall, 0, x, 1, r); }
};

TEST_F(Registers, ArithmeticStores)
{
    // The register is the left operand: code 8 with 2 stored and 4 shown leaves 2 / 4 = 0.5. Codes
    // 0 and 9 simply replace the content.
    struct {
        WPARAM op;
        long double before, x, after;
    } const cases[] = {{5, 10, 3, 13}, {6, 10, 3, 7}, {7, 10, 3, 30}, {8, 2, 4, 0.5L}, {0, 10, 3, 3}, {9, 10, 3, 3}};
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
    const long double x = -std::numeric_limits<long double>::quiet_NaN();
    Sto(0, x, 4);
    // Not a number equals nothing, itself included, so the bytes are compared. An extended value
    // occupies 10 of them; the rest of the long double is padding.
    EXPECT_EQ(std::memcmp(&ProfileValue.dMemory[4], &x, 10), 0);
    Sto(0, -0.0L, 5);
    EXPECT_TRUE(std::signbit(ProfileValue.dMemory[5]));
}

TEST_F(Registers, DivisionByZeroIsReportedToTheDisplay)
{
    ProfileValue.dMemory[1] = 6;
    h_CALCWndCurMaster = 0;  // a running program would not see it
    EXPECT_EQ(Sto(8, -0.0L, 1), 0.0L);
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
    // Three register numbers, each refused once for the store and once for the recall, make six
    // reports.
    EXPECT_EQ(Reports(), "214 214 214 214 214 214");
    EXPECT_EQ(std::memcmp(&before, &ProfileValue, sizeof before), 0);
}

TEST_F(Registers, StoreBeyondTheRangeKeepsTheRegister)
{
    ProfileValue.dMemory[3] = 1e4000L;
    // The product would be 1E8000, beyond the largest long double, so the old content has to
    // survive. The quotient further down is 1E-8000, which becomes zero and is stored.
    EXPECT_EQ(Sto(7, 1e4000L, 3), 1e4000L);
    EXPECT_EQ(ProfileValue.dMemory[3], 1e4000L);
    EXPECT_EQ(Reports(), "218");
    ClearReports();
    // Underflow to zero is no error.
    ProfileValue.dMemory[3] = 1e-4000L;
    EXPECT_EQ(Sto(8, 1e4000L, 3), 1e4000L);
    EXPECT_EQ(ProfileValue.dMemory[3], 0.0L);
    EXPECT_EQ(Reports(), "");
}

TEST_F(Registers, NeverStoredRecallsZero) { EXPECT_EQ(Rcl(9, 3), 0.0L); }

}  // namespace
}  // namespace compute_test
