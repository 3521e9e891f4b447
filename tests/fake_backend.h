// The one fake back-end of the tests: a virtual clock that moves only when a
// test moves it or the pump waits for a deadline, input and work handed out
// in the order they were queued, a record of presents, beeps and message
// boxes. As automation it answers every box with `answer` (0: shown on the
// screen by the platform).
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/backend.h"

namespace qkt::test {

class FakeBackend : public Backend, public Automation {
public:
    std::uint64_t clock = 0;
    int presents = 0;
    RECT lastDirty{};
    std::vector<std::uint32_t> frame;  // the last presented picture
    int frameWidth = 0;
    std::vector<unsigned> beeps;
    struct Box {
        HWND owner;
        std::string text, caption;
        UINT style;
    };
    std::vector<Box> boxes;
    int answer = 0;       // what answer_box returns
    bool waitedForever = false;
    bool drawCursor = false;  // what draws_cursor says

    // Starts the platform on this back-end, as its automation too.
    void Start() { platform_start(this, this); }

    void Input(InputEvent::Type type, int x = 0, int y = 0, unsigned key = 0, std::uint32_t keyData = 0)
    {
        InputEvent ev;
        ev.type = type;
        ev.x = x;
        ev.y = y;
        ev.key = key;
        ev.keyData = keyData;
        queue_.push_back(Item{ev, nullptr});
    }
    // What a window manager did to the OS window of a top-level window.
    void WindowEvent(InputEvent::Type type, HWND window, int x = 0, int y = 0)
    {
        InputEvent ev;
        ev.type = type;
        ev.window = window;
        ev.x = x;
        ev.y = y;
        queue_.push_back(Item{ev, nullptr});
    }
    void Click(int x, int y)
    {
        Input(InputEvent::LButtonDown, x, y);
        Input(InputEvent::LButtonUp, x, y);
    }
    // A key as the desktop delivers it: the key, and the character of the
    // keys that have one (Tab, Return, Escape, Space).
    void Key(unsigned vk, std::uint32_t keyData = 0)
    {
        Input(InputEvent::KeyDown, 0, 0, vk, keyData);
        if (vk == 0x09 || vk == 0x0D || vk == 0x1B || vk == 0x20) Input(InputEvent::Char, 0, 0, vk);
        Input(InputEvent::KeyUp, 0, 0, vk, keyData | 0xC0000000u);
    }
    void Type(char c) { Input(InputEvent::Char, 0, 0, static_cast<unsigned char>(c)); }
    // Work posted to the pump when its turn in the queue comes.
    void Task(std::function<void()> work) { queue_.push_back(Item{InputEvent{}, std::move(work)}); }

    std::uint64_t now_ms() override { return clock; }
    bool next_event(InputEvent& ev, std::uint64_t deadline) override
    {
        if (!queue_.empty()) {
            Item item = std::move(queue_.front());
            queue_.pop_front();
            if (item.work) {
                platform_post_task(std::move(item.work));
                return false;
            }
            ev = item.event;
            return true;
        }
        if (deadline == kForever) {
            // Nothing would ever come: end the loop that waits.
            waitedForever = true;
            PostQuitMessage(0);
            return false;
        }
        if (deadline > clock) clock = deadline;
        return false;
    }
    void present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty) override
    {
        ++presents;
        lastDirty = dirty;
        if (!pixels) return;  // each top-level window an OS window: no composed screen
        frame.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<std::size_t>(y) * stride, width,
                        frame.begin() + static_cast<std::ptrdiff_t>(y) * width);
        frameWidth = width;
    }
    bool draws_cursor() override { return drawCursor; }
    void beep(unsigned type) override { beeps.push_back(type); }
    int answer_box(HWND owner, const char* text, const char* caption, UINT style) override
    {
        boxes.push_back(Box{owner, text ? text : "", caption ? caption : "", style});
        return answer;
    }

private:
    struct Item {
        InputEvent event;
        std::function<void()> work;  // set: work instead of an event
    };
    std::deque<Item> queue_;
};

}  // namespace qkt::test
