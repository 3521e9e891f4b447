// The key table of the face: places, pictures, legends and the command code of
// each plane. Read by the face (dispatch, layout, drawing), the picture
// generator's description and the tests.
#include "face/face.h"

namespace {

// Digit keys carry their digit as the black code; the dispatch knows them by id.
const tagKEYDEF kKeys[] = {
    {3010, "DB_SQUAR_X", 11, 142, 22, 16, "√x", 28, 32, 46, "x²", "x̄w"},
    {3011, "DB_EXP_X", 42, 142, 22, 16, "eˣ", 30, 33, 47, "10ˣ", "x̄,ȳ"},
    {3012, "DB_LOG_NEP", 73, 142, 22, 16, "LN", 27, 26, 48, "LOG", "Sx,Sy"},
    {3013, "DB_Y_EXP_X", 104, 142, 22, 16, "yˣ", 9, 34, 49, "%", "x̂,r"},
    {3014, "DB_1_OVER_X", 135, 142, 22, 16, "1/x", 29, 35, 50, "%CHG", "ŷ,r"},
    {3015, "DB_STAT_SUM", 166, 142, 22, 16, "Σ+", 44, 45, 51, "Σ−", "m,b"},
    {3033, "DB_STO_MEMO", 11, 171, 22, 16, "STO", 201, 36, 37, "→P", "→R"},
    {3030, "DB_RCL_MEMO", 42, 171, 22, 16, "RCL", 200, 0, 38, "HYP", "π"},
    {3032, "DB_SIN_TRIGO", 73, 171, 22, 16, "SIN", 20, 23, 184, "ASIN", "DEG"},
    {3020, "DB_COS_TRIGO", 104, 171, 22, 16, "COS", 21, 24, 185, "ACOS", "RAD"},
    {3034, "DB_TAN_TRIGO", 135, 171, 22, 16, "TAN", 22, 25, 186, "ATAN", "GRD"},
    {3031, "DB_RS_PRGM", 166, 171, 22, 16, "R/S", 100, 101, 102, "PRGM", "RTN"},
    {3024, "DB_INPUT_DATA", 11, 200, 53, 16, "INPUT", 56, 57, 107, "SWAP", "CLPRGM"},
    {3029, "DB_POS_MIN", 73, 200, 22, 16, "+/−", 31, 0, 0, "E", ""},
    {3027, "DB_OPEN_PARENTH", 104, 200, 22, 16, "(", 60, 2, 0, "FIX", "SCI"},
    {3021, "DB_CLOSE_PARENTH", 135, 200, 22, 16, ")", 61, 0, 52, "END", "ALL"},
    {3017, "DB_BACK_SPACE", 166, 200, 22, 16, "←", 39, 103, 104, "LD", "SA"},
    {3035, "DB_XEQ_PRGM", 11, 229, 22, 16, "XEQ", 110, 108, 109, "GTO", "LBL"},
    {3007, "DB_7_BUTTON", 55, 229, 28, 16, "7", 7, 105, 111, "▼", "x≤y?"},
    {3008, "DB_8_BUTTON", 90, 229, 28, 16, "8", 8, 106, 112, "▲", "x=0?"},
    {3009, "DB_9_BUTTON", 125, 229, 28, 16, "9", 9, 54, 55, "ABS", "RND"},
    {3022, "DB_DIVIDE", 160, 229, 28, 16, "÷", 8, 40, 41, "IP", "FP"},
    {3018, "DB_BLUE_SELECT", 11, 258, 22, 16, "", 0, 0, 0, "", ""},
    {3004, "DB_4_BUTTON", 55, 258, 28, 16, "4", 4, 181, 182, "HEX", "OCT"},
    {3005, "DB_5_BUTTON", 90, 258, 28, 16, "5", 5, 180, 183, "DEC", "BIN"},
    {3006, "DB_6_BUTTON", 125, 258, 28, 16, "6", 6, 0, 0, "→HR", "→HMS"},
    {3026, "DB_MULTIPLY", 160, 258, 28, 16, "×", 7, 0, 0, "→DEG", "→RAD"},
    {3036, "DB_YELLOW_SELECT", 11, 287, 22, 16, "", 0, 0, 0, "", ""},
    {3001, "DB_1_BUTTON", 55, 287, 28, 16, "1", 1, 11, 12, "MOD", "AND"},
    {3002, "DB_2_BUTTON", 90, 287, 28, 16, "2", 2, 13, 14, "OR", "XOR"},
    {3003, "DB_3_BUTTON", 125, 287, 28, 16, "3", 3, 15, 0, "NOT", ""},
    {3025, "DB_MINUS", 160, 287, 28, 16, "−", 6, 16, 17, "LSH", "RSH"},
    {3019, "DB_CLEAR", 11, 316, 22, 16, "C", 1, 1, 1, "OFF", ""},
    {3000, "DB_0_BUTTON", 55, 316, 28, 16, "0", 0, 10, 58, ".,", "Cn,r"},
    {3028, "DB_POINT", 90, 316, 28, 16, ".", 3, 53, 59, "SHOW", "Pn,r"},
    {3023, "DB_EQUAL", 125, 316, 28, 16, "=", 4, 42, 225, "LAST", "n!"},
    {3016, "DB_ADD", 160, 316, 28, 16, "+", 5, 204, 43, "CLRG", "CLΣ"},
};

constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
// The ids run without a gap from 3000 to 3036, which makes 3036 - 3000 + 1 = 37 rows. Adding or
// removing a row stops the build here, a reminder that the range test in CALC_FindKey depends on
// the same ids.
static_assert(kKeyCount == 37);

}  // namespace

// The rows follow the face from top left to bottom right, not the ids: the first is 3010 and the
// last 3016. A row can therefore not be reached by the index id - 3000; CALC_FindKey does the
// lookup. The table is constant static data, so the pointer stays valid for the whole run and is
// not to be freed.
const tagKEYDEF* CALC_KeyTable(int* count)
{
    // A caller that needs only the rows may pass nullptr.
    if (count) *count = kKeyCount;
    return kKeys;
}

// The result points into the table itself. The two select keys are found like the others although
// their three codes are 0, which is why CALC_KeyCommand has to rule them out by id.
const tagKEYDEF* CALC_FindKey(int id)
{
    // These bounds are written out, not taken from the table: a new row with id 3037 would not be
    // found until the upper one is raised.
    if (id < 3000 || id > 3036) return nullptr;
    for (const tagKEYDEF& k : kKeys)
        if (k.id == id) return &k;
    // Reached only if an id within the bounds has no row; at present each has one.
    return nullptr;
}
