// A fake back-end on a virtual clock and a fixture that starts the platform on
// it, with a window class whose procedure records what it gets and lets a
// test put its own handling in front.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace qkt::test {

class FakeBackend : public Backend {
public:
    std::uint64_t clock = 0;
    std::deque<InputEvent> events;  // handed out in order, each at once
    std::vector<std::function<void()>> tasks;
    int presents = 0;
    RECT lastDirty{};
    std::vector<unsigned> beeps;
    struct Box {
        std::string text, caption;
        UINT style;
    };
    std::vector<Box> boxes;
    int answer = 0;          // what answer_box returns
    bool waitedForever = false;
    bool drawCursor = false;              // what draws_cursor says
    std::vector<std::uint32_t> frame;     // the last presented picture
    int frameWidth = 0;

    void Input(InputEvent::Type type, int x = 0, int y = 0, unsigned key = 0, std::uint32_t keyData = 0)
    {
        InputEvent ev;
        ev.type = type;
        ev.x = x;
        ev.y = y;
        ev.key = key;
        ev.keyData = keyData;
        events.push_back(ev);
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
    void Task(std::function<void()> work)
    {
        tasks.push_back(std::move(work));
        InputEvent ev;
        ev.type = InputEvent::Task;
        ev.task = static_cast<unsigned>(tasks.size() - 1);
        events.push_back(ev);
    }

    std::uint64_t now_ms() override { return clock; }
    bool next_event(InputEvent& ev, std::uint64_t deadline) override
    {
        if (!events.empty()) {
            ev = events.front();
            events.pop_front();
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
    void run_task(unsigned task) override
    {
        // A copy: the work may add tasks of its own.
        if (task >= tasks.size()) return;
        const std::function<void()> work = tasks[task];
        work();
    }
    void present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty) override
    {
        ++presents;
        lastDirty = dirty;
        frame.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<std::size_t>(y) * stride, width, frame.begin() + static_cast<std::ptrdiff_t>(y) * width);
        frameWidth = width;
    }
    bool draws_cursor() override { return drawCursor; }
    void beep(unsigned type) override { beeps.push_back(type); }
    int answer_box(HWND, const char* text, const char* caption, UINT style) override
    {
        boxes.push_back(Box{text, caption, style});
        return answer;
    }
};

// One message as a window procedure got it.
struct Got {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the recording class. Top-level unless style has WS_CHILD.
    HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = 0, int id = 0);
    // The messages recorded so far with this number, in order.
    std::vector<Got> Of(UINT message) const;
    // GetMessage and DispatchMessage once; false at WM_QUIT.
    bool PumpOne(MSG* out = nullptr);
    // Takes and dispatches everything that is ready now, without waiting.
    void Drain();
    std::uint32_t ScreenPixel(int x, int y) const;
    // The pixels of one colour in a rectangle of the composed screen.
    int CountOnScreen(const RECT& r, std::uint32_t pixel) const;
    // The visible top-level windows, front to back.
    std::vector<HWND> TopLevels() const;
    // Registers a copy of "button" under name with proc in front; returns
    // the system button procedure.
    static WNDPROC RegisterButtonCopy(const char* name, WNDPROC proc);

    FakeBackend backend;
    std::vector<Got> log;
    // Runs in front of the default handling; return true when it handled the
    // message, with its result in *result.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;

    static LRESULT Record(HWND, UINT, WPARAM, LPARAM);
    static PlatformTest* current;
};

}  // namespace qkt::test
