// Tables of handles (windows, DCs, GDI objects, memory blocks). Internal to platform/.
#pragma once

#include <cstdint>
#include <deque>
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

    T* get(HANDLE h)
    {
        const std::size_t index = (h & ((1u << kIndexBits) - 1));
        if (h == 0 || h > 0xFFFF || index == 0 || index > slots_.size()) return nullptr;
        Slot& s = slots_[index - 1];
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
            if (slots_.size() >= kMaxSlots) return 0;
            slots_.emplace_back();
            index = slots_.size() - 1;
        }
        slots_[index].live = true;
        return static_cast<HANDLE>((slots_[index].gen << kIndexBits) | (index + 1));
    }

    void remove(HANDLE h)
    {
        if (!get(h)) return;
        const std::size_t index = (h & ((1u << kIndexBits) - 1)) - 1;
        slots_[index].live = false;
        slots_[index].gen = static_cast<std::uint8_t>((slots_[index].gen + 1) & 31);
        free_.push_back(static_cast<std::uint16_t>(index));
    }

    template <class F>
    void for_each(F f)
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) f(static_cast<HANDLE>((slots_[i].gen << kIndexBits) | (i + 1)), slots_[i].value);
    }

private:
    struct Slot {
        T value{};
        std::uint8_t gen = 0;
        bool live = false;
    };
    std::deque<Slot> slots_;  // a deque: a slot stays where it is while others are added
    std::vector<std::uint16_t> free_;
};

}  // namespace qkt::detail
