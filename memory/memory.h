// The memory subsystem: STO and RCL on the ten registers, and the 64-bit
// integer work of the integer bases (memory/integer_math.h). The compute
// window calls it; it calls nothing above itself.
#pragma once

#include "frame/calc_globals.h"
#include "memory/integer_math.h"

// STO (wParam: 0, or the operator of STO+ STO- STO* STO/) and RCL of the
// register request.wArgument; the answer is the request's new number.
Real CALC_COMPUTESTOMEMOP(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request);
Real CALC_COMPUTERCLMEMOP(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request);
