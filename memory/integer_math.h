// 64-bit two's-complement work on 80-bit reals: the bitwise keys, MOD and the
// falling product behind n!, Cn,r and Pn,r. Plain functions without state.
#pragma once

#include "number/real.h"
#include <cstdint>

void CALC_DOUBLETOEXTRALONG(Real x, std::uint32_t* high, std::uint32_t* low);
Real CALC_EXTRALONGTODOUBLE(std::uint32_t high, std::uint32_t low);
Real CALC_DOUBLEAND(Real a, Real b);
Real CALC_DOUBLEOR(Real a, Real b);
Real CALC_DOUBLEXOR(Real a, Real b);
Real CALC_DOUBLENOT(Real a);
Real CALC_DOUBLELSH(Real a);
Real CALC_DOUBLERSH(Real a);
Real CALC_DOUBLEMODULO(Real a, Real b);
Real CALC_PRODNP(Real n, Real p);
