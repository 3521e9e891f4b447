// Global memory blocks: a handle table of byte vectors. A freed slot keeps its
// storage for the next block, so the request block allocated per key press
// costs no heap growth.
#include <cstdint>
#include <new>
#include <vector>

#include "platform/handle_table.h"
#include "platform/platform.h"
#include "platform/session.h"

namespace qkt::detail {
namespace {

struct MemoryBlock {
    std::vector<std::uint8_t> bytes;
    UINT flags = 0;
    int locks = 0;
};
Area<HandleTable<MemoryBlock>> s_memory;

constexpr std::size_t kMaxBlockBytes = std::size_t{64} << 20;
constexpr std::size_t kKeptCapacity = std::size_t{64} << 10;

bool Resize(MemoryBlock& b, std::size_t bytes)
{
    if (bytes > kMaxBlockBytes) return false;
    try {
        // New bytes are always zero, which covers GMEM_ZEROINIT.
        b.bytes.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace qkt::detail

using namespace qkt::detail;

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    if (bytes > kMaxBlockBytes) return 0;
    const HGLOBAL h = s_memory->add();
    MemoryBlock* b = s_memory->get(h);
    if (!b) return 0;
    b->bytes.clear();
    b->flags = flags;
    b->locks = 0;
    if (!Resize(*b, bytes)) {
        s_memory->remove(h);
        return 0;
    }
    return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, std::size_t bytes, UINT)
{
    MemoryBlock* b = s_memory->get(mem);
    if (!b || !Resize(*b, bytes)) return 0;
    return mem;
}

void* GlobalLock(HGLOBAL mem)
{
    MemoryBlock* b = s_memory->get(mem);
    if (!b || b->bytes.empty()) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem)
{
    MemoryBlock* b = s_memory->get(mem);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem)
{
    MemoryBlock* b = s_memory->get(mem);
    if (!b) return 0;
    b->bytes.clear();
    if (b->bytes.capacity() > kKeptCapacity) b->bytes.shrink_to_fit();
    s_memory->remove(mem);
    return 0;
}

std::size_t GlobalSize(HGLOBAL mem)
{
    MemoryBlock* b = s_memory->get(mem);
    return b ? b->bytes.size() : 0;
}
