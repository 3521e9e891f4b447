// 64-bit two's-complement work on 80-bit reals: the bitwise keys, MOD and the
// falling product behind n!, Cn,r and Pn,r. Plain functions without state.
#pragma once

#include <cstdint>

void CALC_DOUBLETOEXTRALONG(long double x, std::uint32_t* high, std::uint32_t* low);
long double CALC_EXTRALONGTODOUBLE(std::uint32_t high, std::uint32_t low);
long double CALC_DOUBLEAND(long double a, long double b);
long double CALC_DOUBLEOR(long double a, long double b);
long double CALC_DOUBLEXOR(long double a, long double b);
long double CALC_DOUBLENOT(long double a);
long double CALC_DOUBLELSH(long double a);
long double CALC_DOUBLERSH(long double a);
long double CALC_DOUBLEMODULO(long double a, long double b);
long double CALC_PRODNP(long double n, long double p);
