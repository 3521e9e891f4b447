// The key table of the face.
#include "protocol/key_table.h"

const tagKEYDEF* CALC_KeyTable(int* count)
{
    if (count) *count = kKeyCount;
    // The table follows the dialog's order, not the ids, so an id cannot index it directly.
    return kKeyTable;
}

const tagKEYDEF* CALC_FindKey(int id)
{
    if (id < kKeyFirst || id > kKeyLast) return nullptr;
    for (const tagKEYDEF& k : kKeyTable)
        if (k.id == id) return &k;
    return nullptr;
}
