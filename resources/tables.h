// The hand-written resource tables of this library, read by lookup.cpp.
#pragma once

#include "resources/resources.h"

namespace qkt::res::tables {

extern const String kStrings[];  // ascending ids
extern const int kStringCount;
extern const Dialog kDialogs[];
extern const int kDialogCount;

}  // namespace qkt::res::tables
