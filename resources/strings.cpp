// The string table: the program's names and the command labels. A command's
// label is the string of the same number, at most 4 bytes, blanks kept; bytes
// from 0x80 up are symbols of the display font.
#include "resources/tables.h"

namespace qkt::res::tables {

const String kStrings[] = {
    {1, " C "},
    {2, "FIX"},
    {3, " . "},
    {4, " = "},
    {5, " + "},
    {6, " - "},
    {7, " * "},
    {8, " / "},
    {9, "\x20\x9E\x20"},  // y to the x
    {10, "\x20\xAD\x20"},  // swap of the radix marks
    {11, "MOD"},
    {12, "AND"},
    {13, "OR"},
    {14, "XOR"},
    {15, "NOT"},
    {16, "LSH"},
    {17, "RSH"},
    {20, "SIN"},
    {21, "COS"},
    {22, "TAN"},
    {23, "ASIN"},
    {24, "ACOS"},
    {25, "ATAN"},
    {26, "LOG"},
    {27, "LOGN"},
    {28, "\x20\x94\x20"},  // square root
    {29, "\x20\xA0\x20"},  // 1/x
    {30, "\x20\x97\x20"},  // e to the x
    {31, "\x20\xA5\x20"},  // +/-
    {32, "\x20\x95\x20"},  // x squared
    {33, "\x20\x98\x20"},  // 10 to the x
    {34, " % "},
    {35, "%CHG"},
    {36, "PLAR"},
    {37, "RECT"},
    {38, "\x20\xA4\x20"},  // pi
    {40, "IP"},
    {41, "FP,"},
    {42, "LAST"},
    {43, "CL\xA2"},  // sigma
    {44, "\x20\xA2+"},
    {45, "\x20\xA2-"},
    {46, "\x20\x96\x20"},  // weighted mean
    {47, "\x20\x99\x20"},  // means of x and y
    {48, "\x9C,\x9D"},     // Sx, Sy
    {49, "\x20\x9F\x20"},  // estimate of x
    {50, "\x20\xA1\x20"},  // estimate of y
    {51, "m,b"},
    {52, "ALL"},
    {53, "SHOW"},
    {54, "ABS"},
    {55, "RND"},
    {56, "INPT"},
    {57, "SWAP"},
    {58, "Cn,r"},
    {59, "Pn,r"},
    {60, " ( "},
    {61, " ) "},
    {62, " E "},
    {63, "HYP"},
    {64, "SCI"},
    {65, "\xA6" "HR"},  // the arrow: to hours
    {66, "\xA6" "HMS"},
    {67, "\xA6" "DEG"},
    {68, "\xA6" "RAD"},
    {100, "R/S"},
    {102, "RTN"},
    {103, "LOAD"},
    {104, "SAVE"},
    {108, "GOTO"},
    {109, "LABL"},
    {110, "XEQ"},
    {111, "x\xAAy?"},  // x less or equal y
    {112, "x=0?"},
    {113, "END"},
    {180, "DECB"},
    {181, "HEXB"},
    {182, "OCTB"},
    {183, "BINB"},
    {184, "DEG"},
    {185, "RAD"},
    {186, "GRD"},
    {200, "RCL"},
    {201, "STO"},
    {204, "CLRG"},
    {225, " n!"},
    {1000, "QKTCALC"},
    {1001, "QKT Calc [None]"},
};
const int kStringCount = static_cast<int>(sizeof kStrings / sizeof kStrings[0]);

}  // namespace qkt::res::tables
