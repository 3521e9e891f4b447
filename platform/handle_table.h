// Tables of handles (windows, DCs, GDI objects, memory blocks). Internal to platform/.
#pragma once

#include <cstdint>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace qkt::detail {

// Handles are 16-bit: the slot index + 1 in the low 11 bits and a generation
// in the high 5, so that a handle of a freed slot is recognised. They fit the
// low word of an lParam, where the calculator passes them. The largest value
// is kept below 0xFFFF (HWND_BROADCAST).
template <class T>
class HandleTable {
public:
    static constexpr unsigned kIndexBits = 11;
    static constexpr std::size_t kMaxSlots = (1u << kIndexBits) - 2;

    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;
    HandleTable(HandleTable&& other) noexcept { *this = std::move(other); }
    HandleTable& operator=(HandleTable&& other) noexcept
    {
        if (this == &other) return *this;
        release();
        std::copy(std::begin(other.chunks_), std::end(other.chunks_), std::begin(chunks_));
        std::fill(std::begin(other.chunks_), std::end(other.chunks_), nullptr);
        size_ = std::exchange(other.size_, 0);
        free_ = std::move(other.free_);
        return *this;
    }
    ~HandleTable() { release(); }

    // Every message and drawing call looks its handles up: kept inline even
    // where instrumentation makes it large.
    [[gnu::always_inline]] T* get(HANDLE h)
    {
        const std::size_t index = (h & ((1u << kIndexBits) - 1));
        if (h == 0 || h > 0xFFFF || index == 0 || index > size_) return nullptr;
        Slot& s = slot(index - 1);
        if (!s.live || s.gen != (h >> kIndexBits)) return nullptr;
        return &s.value;
    }

    // A new live slot (its value as the previous user left it, for reuse of
    // its storage); 0 when the table is full.
    HANDLE add()
    {
        std::size_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (size_ >= kMaxSlots) return 0;
            if (size_ % kChunk == 0) chunks_[size_ / kChunk] = new Slot[kChunk];
            index = size_++;
        }
        Slot& s = slot(index);
        s.live = true;
        return static_cast<HANDLE>((s.gen << kIndexBits) | (index + 1));
    }

    void remove(HANDLE h)
    {
        if (!get(h)) return;
        const std::size_t index = (h & ((1u << kIndexBits) - 1)) - 1;
        Slot& s = slot(index);
        s.live = false;
        s.gen = static_cast<std::uint8_t>((s.gen + 1) & 31);
        free_.push_back(static_cast<std::uint16_t>(index));
    }

    template <class F>
    void for_each(F f)
    {
        for (std::size_t i = 0; i < size_; ++i) {
            Slot& s = slot(i);
            if (s.live) f(static_cast<HANDLE>((s.gen << kIndexBits) | (i + 1)), s.value);
        }
    }

private:
    struct Slot {
        T value{};
        std::uint8_t gen = 0;
        bool live = false;
    };
    // Slots in chunks: a slot stays where it is while others are added.
    static constexpr std::size_t kChunk = 64;
    [[gnu::always_inline]] Slot& slot(std::size_t index) { return chunks_[index / kChunk][index % kChunk]; }
    void release()
    {
        for (Slot*& c : chunks_) {
            delete[] c;
            c = nullptr;
        }
        size_ = 0;
    }
    Slot* chunks_[(kMaxSlots + kChunk - 1) / kChunk] = {};
    std::size_t size_ = 0;
    std::vector<std::uint16_t> free_;
};

}  // namespace qkt::detail
