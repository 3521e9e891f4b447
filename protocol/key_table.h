// The key table of the face: places, pictures, legends and the command code of
// each plane. Data that the face (dispatch, layout, drawing), the build-time
// picture generator and the tests read. A leaf: it includes nothing but the
// protocol.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

// One key of the face.
struct tagKEYDEF {
    int id;              // control id kKeyFirst..kKeyLast
    const char* stem;    // picture stem, "_UP" / "_DN" appended
    int x, y, width, height;
    const char* face;    // legend on the key (UTF-8)
    std::uint16_t black;  // black-plane code; for digit keys the digit
    std::uint16_t blue;
    std::uint16_t yellow;
    const char* blueLegend;    // printed legends above the key (UTF-8), "" if none
    const char* yellowLegend;
};
// The 37 keys in the order of the face template.
const tagKEYDEF* CALC_KeyTable(int* count);
const tagKEYDEF* CALC_FindKey(int id);
