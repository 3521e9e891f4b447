/*
 * Surrounds the real display window with five recorder windows, drives it with key messages and
 * reads back what it sent and drew. SetUp must run first, then Start, which creates the windows
 * and publishes their handles in the h_CALCWnd globals. The recorders share one window procedure,
 * which finds the running fixture through a static pointer and appends each message to the log of
 * the window addressed. Keys are sent synchronously, while posted messages and timers arrive only
 * when Wait pumps the queue. The pixel helpers compare the composed screen with the bits of the
 * font and the bitmap.
 */
#include "display_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/screen_views.h"
#include "resources/resources.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace display_test {

// A window procedure has no this pointer, so the running fixture is kept here. SetUp sets it and
// TearDown clears it, which allows one fixture at a time.
DisplayWindowTest* DisplayWindowTest::active_ = nullptr;

namespace {

constexpr const char* kRecorderClass = "DisplayTestRecorder";

// Tests compare this text exactly, so 3 must come out as "3" and 0xABCDEF as "11259375", with no
// padding.
std::string Number(Real x)
{
    return qkt::FormatGeneral(x, 15);
}

}  // namespace

LRESULT DisplayWindowTest::RecorderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DisplayWindowTest* t = active_;
    // Messages below WM_USER are window management and get default handling, apart from the two
    // command messages. The null check covers messages that arrive while no fixture is running.
    if (t == nullptr || (message < WM_USER && message != WM_COMMAND && message != WM_SYSCOMMAND))
        return DefWindowProc(hWnd, message, wParam, lParam);
    Sent s{message, wParam, 0.0_r, 0, 0};

    if (hWnd == t->compute_) {
        // The four block requests, 253 to 256 above WM_USER, carry a global memory handle in the
        // low word of lParam.
        const bool block = message >= kMsgStore && message <= kMsgTwoOp;
        tagCOMPUTEREQ* request = nullptr;
        if (block) request = static_cast<tagCOMPUTEREQ*>(GlobalLock(static_cast<HGLOBAL>(LOWORD(lParam))));
        if (request != nullptr) {
            s.number = request->dNumber;
            s.argument = request->wArgument;
            s.priority = request->wPriority;
            // Logged before the answer is written, because the answer overwrites the operand in
            // the same block.
            t->computeLog_.push_back(s);
            if (t->answer_) request->dNumber = t->answer_(message, wParam, request->dNumber);
            GlobalUnlock(static_cast<HGLOBAL>(LOWORD(lParam)));
            return 0;
        }
        if (message == kMsgComputeTestZero || message == kMsgComputeTestLessEqual) {
            // The two test messages pass a pointer to the number instead of a handle. The value is
            // copied because the log outlives the call.
            s.number = *reinterpret_cast<const Real*>(lParam);
            t->computeLog_.push_back(s);
            return t->testAnswer_;
        }
        // Plain messages such as 251 end here, and so does a block request whose handle cannot be
        // locked. Their number, argument and priority stay zero.
        t->computeLog_.push_back(s);
        return 0;
    }
    if (hWnd == t->face_) {
        t->faceLog_.push_back(s);
        // The face presses the keys it is told to, as the real one does.
        if (message == WM_COMMAND && wParam == kKeyBlue) SendMessage(h_CALCWndCurMaster, kMsgShift, kBlueShift, 0);
        if (message == WM_COMMAND && wParam == kKeyClear) SendMessage(h_CALCWndCurMaster, kMsgBlack, kCodeClear, 0);
        return 0;
    }
    if (hWnd == t->program_) t->programLog_.push_back(s);
    if (hWnd == t->main_) t->mainLog_.push_back(s);
    if (hWnd == t->zoom_) t->zoomLog_.push_back(s);
    return 0;
}

void DisplayWindowTest::SetUp()
{
    // The resets come first so that the two switches below are set on top of the defaults.
    CALC_ResetGlobals();
    CALC_ResetDisplayModule();
    ProfileValue.bOn = 1;
    ProfileValue.bOpen = 1;
    active_ = this;
    backend_.answer = IDOK;
    backend_.Start();
    // By default a request gets its operand back, so the current number changes only in tests that
    // set another answer.
    answer_ = [](UINT, WPARAM, Real x) { return x; };
}

void DisplayWindowTest::Start()
{
    AddFontResource("calcfont.fon");
    WNDCLASS wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.lpszClassName = kRecorderClass;
    RegisterClass(&wc);
    // The face is the visible parent. The other recorders only need a handle and a log, so they
    // are created without WS_VISIBLE.
    face_ = CreateWindow(kRecorderClass, "face", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, 0, 0, 0, nullptr);
    compute_ = CreateWindow(kRecorderClass, nullptr, WS_CHILD, 0, 0, 0, 0, face_, 0, 0, nullptr);
    program_ = CreateWindow(kRecorderClass, nullptr, WS_CHILD, 0, 0, 0, 0, face_, 0, 0, nullptr);
    main_ = CreateWindow(kRecorderClass, "main", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    zoom_ = CreateWindow(kRecorderClass, "zoom", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // The handles are published before the display is created, so anything it sends while starting
    // already reaches a recorder.
    h_CALCWnd = main_;
    h_CALCWndDesk = face_;
    h_CALCWndCompute = compute_;
    h_CALCWndProgramm = program_;
    h_CALCWndZoom = zoom_;
    CALC_INITDISPLAY(face_);
    ASSERT_NE(h_CALCWndDisplay, 0u);
    // The width of 169 is 13 cells of 13 pixels, the grid that LcdNumber reads.
    MoveWindow(h_CALCWndDisplay, kDisplayX, kDisplayY, 169, 37, TRUE);
    UpdateWindow(h_CALCWndDisplay);
}

void DisplayWindowTest::TearDown()
{
    // The platform stops while active_ is still set, so a late message still finds its fixture.
    qkt::platform_stop();
    active_ = nullptr;
    CALC_ResetDisplayModule();
    CALC_ResetGlobals();
}

void DisplayWindowTest::Digit(WORD d) { Send(kMsgDigit, d); }

// A '.' presses the point key and any other character is taken as a decimal digit, so "12.5" sends
// 1, 2, point, 5.
void DisplayWindowTest::Digits(const std::string& digits)
{
    for (char c : digits) {
        if (c == '.')
            Black(kCodePoint);
        else
            Digit(static_cast<WORD>(c - '0'));
    }
}

void DisplayWindowTest::Black(WORD code, LPARAM lParam) { Send(kMsgBlack, code, lParam); }
void DisplayWindowTest::Blue(WORD code) { Send(kMsgBlue, code); }
void DisplayWindowTest::Yellow(WORD code) { Send(kMsgYellow, code); }
void DisplayWindowTest::Shift(WPARAM key) { Send(kMsgShift, key); }

void DisplayWindowTest::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    SendMessage(h_CALCWndDisplay, message, wParam, lParam);
}

void DisplayWindowTest::Wait(std::uint64_t ms)
{
    // Small steps, so that a timer falls due at its own time.
    constexpr std::uint64_t kStep = 50;
    const std::uint64_t end = backend_.clock + ms;
    MSG msg{};
    for (;;) {
        // The queue is drained before the end is tested. Wait(0) therefore delivers posted
        // messages without moving the clock, and a timer due exactly at the end still fires.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;
            DispatchMessage(&msg);
        }
        if (backend_.clock >= end) break;
        // The last step is cut to fit: Wait(120) advances by 50, 50 and 20.
        backend_.clock = std::min(end, backend_.clock + kStep);
    }
}

std::string DisplayWindowTest::Text() { return CALC_InspectDisplay().szDisplay; }

// The argument field is not part of the text, so tests that care about it read computeLog_
// directly.
std::string DisplayWindowTest::Requests() const
{
    std::string out;
    for (const Sent& s : computeLog_) {
        if (!out.empty()) out += ' ';
        out += std::to_string(s.message - WM_USER);
        // Appended piece by piece: "x" + std::to_string trips GCC 12's -Wrestrict.
        if (s.message >= kMsgStore && s.message <= kMsgAngle) out.append(":").append(std::to_string(s.wParam));
        // The angle message has a code but no block, so it stops after the code, as in "257:185".
        if (s.message >= kMsgStore && s.message <= kMsgTwoOp)
            out.append("/").append(std::to_string(s.priority)).append("@").append(Number(s.number));
    }
    return out;
}

void DisplayWindowTest::ClearRecords()
{
    computeLog_.clear();
    faceLog_.clear();
    programLog_.clear();
    mainLog_.clear();
    zoomLog_.clear();
    backend_.boxes.clear();
    backend_.beeps.clear();
}

std::string DisplayWindowTest::FaceMessages() const
{
    std::string out;
    for (const Sent& s : faceLog_) {
        if (!out.empty()) out += ' ';
        // WM_COMMAND lies below WM_USER, where the subtraction would wrap, so it is written with
        // its wParam instead.
        out += s.message == WM_COMMAND ? "cmd:" + std::to_string(s.wParam) : std::to_string(s.message - WM_USER);
    }
    return out;
}

std::uint32_t DisplayWindowTest::Pixel(int x, int y) const
{
    int width = 0, height = 0;
    const std::uint32_t* screen = qkt::platform_compose_screen(&width, &height);
    const int sx = kDisplayX + x, sy = kDisplayY + y;
    // The result for a point off the screen has its top byte set, so it can equal no real pixel,
    // whose top byte is masked away.
    if (screen == nullptr || sx < 0 || sy < 0 || sx >= width || sy >= height) return 0xFFFFFFFF;
    return screen[sy * width + sx] & 0x00FFFFFF;
}

bool DisplayWindowTest::GlyphAt(unsigned char ch, int x, int y) const
{
    const qkt::res::Font* font = qkt::res::find_font_face("Digital");
    if (font == nullptr || !font->defined[ch]) return false;
    int checked = 0;
    for (int r = 0; r < font->cellHeight; ++r) {
        for (int c = 0; c < font->cellWidth; ++c) {
            // Glyphs follow one another row by row, with the leftmost pixel in the high bit.
            // Column 9 is byte 1, mask 0x40.
            const std::uint8_t row = font->bits[(ch * font->cellHeight + r) * font->bytesPerRow + c / 8];
            if (!(row & (0x80 >> (c % 8)))) continue;
            const int px = x + c, py = y + r;
            if (px < 0 || py < 0 || px >= 169 || py >= 37) continue;  // clipped by the window
            if (Pixel(px, py) != 0x000000) return false;
            ++checked;
        }
    }
    // A glyph with no pixel inside the window counts as not drawn. Extra black pixels around it do
    // not matter here.
    return checked > 0;
}

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels glyph ch sets in the number area when drawn at x.
Pixels GlyphPixels(const qkt::res::Font* font, unsigned char ch, int x)
{
    Pixels out;
    // A space yields no pixels whatever the font holds, so it can stand for an empty cell and for
    // a missing sign.
    if (ch == ' ') return out;
    for (int r = 0; r < font->cellHeight; ++r) {
        for (int c = 0; c < font->cellWidth; ++c) {
            const std::uint8_t row = font->bits[(ch * font->cellHeight + r) * font->bytesPerRow + c / 8];
            const int px = x + c, py = 4 + r;
            if ((row & (0x80 >> (c % 8))) && px >= 0 && px < 169 && py < 27) out.emplace_back(px, py);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Matches the black pixels of each cell against every character, alone or merged with a thousands
// or decimal sign. The match must be exact, so one stray pixel gives '?'.
std::string DisplayWindowTest::LcdNumber() const
{
    const qkt::res::Font* font = qkt::res::find_font_face("Digital");
    if (font == nullptr) return "";
    const char thousands = ProfileValue.szMillierSign[0], decimal = ProfileValue.szDecimalSign[0];
    std::string cells;
    for (int i = 0; i < 13; ++i) {
        // Cells start at -1, 12, 25 and so on up to 155. The first loses its left column to the
        // window edge.
        const int x = -1 + 13 * i;
        Pixels drawn;
        for (int r = 4; r < 27; ++r)
            for (int c = std::max(0, x); c < std::min(169, x + font->cellWidth); ++c)
                if (Pixel(c, r) == 0x000000) drawn.emplace_back(c, r);
        std::sort(drawn.begin(), drawn.end());
        std::string found = "?";
        for (const char ch : std::string(" 0123456789E-_")) {
            for (const char sign : std::string(" ") + thousands + decimal) {
                Pixels both = GlyphPixels(font, static_cast<unsigned char>(ch), x);
                const Pixels s = GlyphPixels(font, static_cast<unsigned char>(sign), x);
                // A sign is drawn in the cell of the digit before it, so both glyphs are merged
                // and shared pixels counted once.
                both.insert(both.end(), s.begin(), s.end());
                std::sort(both.begin(), both.end());
                both.erase(std::unique(both.begin(), both.end()), both.end());
                if (both != drawn) continue;
                found = std::string(1, ch);
                if (sign != ' ') found += sign == thousands ? ',' : '.';
            }
        }
        cells += found;
    }
    // If all cells are blank, npos + 1 is 0 and the whole string goes.
    cells.erase(cells.find_last_not_of(' ') + 1);
    if (!cells.empty() && cells[0] == ' ') cells[0] = '+';
    const std::size_t e = cells.find('E');
    // "1E5" becomes "1E+5", while "1E-5" stays as it is.
    if (e != std::string::npos && e + 1 < cells.size() && cells[e + 1] != '-') cells.insert(e + 1, 1, '+');
    return cells;
}

bool DisplayWindowTest::ShowsPicture(int x, int y, int width, int height, int pictureY) const
{
    const qkt::res::Bitmap* picture = qkt::res::find_bitmap("DISPLAY");
    if (picture == nullptr) return false;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const int px = x + c, py = y + r, sy = pictureY + r;
            // Only the row is shifted by pictureY; the column is the same in window and picture.
            // Pixels beyond either one are skipped, not counted as differences.
            if (py >= 37 || px >= 169 || sy >= picture->height || px >= picture->width) continue;
            if (Pixel(px, py) != (picture->pixels[sy * picture->width + px] & 0x00FFFFFF)) return false;
        }
    }
    return true;
}

}  // namespace display_test
