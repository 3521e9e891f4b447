// Drawing: device contexts, GDI objects (bitmaps, brushes, fonts), the
// canvases they draw on, and the text of text.cpp. Internal to platform/.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/handle_table.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "platform/ui_font.h"

namespace qkt::res {
struct Font;
}  // namespace qkt::res

namespace qkt::detail {

struct Picture;

struct DeviceContext {
    enum Kind { Window, Paint, Memory, Screen };
    Kind kind = Window;
    HWND hwnd = 0;
    RECT paintClip{};  // Paint: the invalid area at BeginPaint, client coordinates
    HBITMAP bitmap = 0;
    HFONT font = 0;
    HBRUSH brush = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
};

struct GdiObject {
    enum Kind { Bitmap, Brush, Font };
    Kind kind = Bitmap;
    bool stock = false;
    bool deletePending = false;  // deleted while selected: freed when deselected
    int selected = 0;
    // Bitmap: resource pixels are shared until the first drawing into them.
    int width = 0, height = 0;
    const std::uint32_t* shared = nullptr;
    std::vector<std::uint32_t> own;
    // Brush.
    COLORREF color = 0;
    // Font: a bitmap font of the resources, or (nullptr) the UI face.
    const res::Font* font = nullptr;
    UiFace ui = UiFace::System;
};

struct AddedFont {
    const res::Font* font = nullptr;
    int refs = 0;
};

struct Gdi {
    HandleTable<DeviceContext> dcs;
    HandleTable<GdiObject> objects;
    bool stockMade = false;
    HGDIOBJ stockWhite = 0, stockBlack = 0, stockLtGray = 0, stockGray = 0, stockDkGray = 0;
    HGDIOBJ stockSystemFont = 0, stockAnsiVarFont = 0, stockBitmap = 0;
    std::vector<AddedFont> fonts;
    std::vector<std::uint32_t> scratch;
};
extern Area<Gdi> g_gdi;

struct Canvas {
    std::uint32_t* pixels = nullptr;  // nullptr: read only
    const std::uint32_t* read = nullptr;
    int width = 0, height = 0;  // the stride is the width
    int ox = 0, oy = 0;         // where logical (0, 0) lies
    RECT clip{};                // canvas coordinates
    HWND top = 0;               // the top-level window whose surface it is
};

bool ResolveCanvas(HDC hDC, bool write, Canvas& c);
// The canvas of a window: its client area, or (whole) the window with its frame.
bool WindowCanvas(HWND h, bool whole, Canvas& c);
// The same canvas, without drawing what is held first: for where it lies only.
bool WindowPlace(HWND h, bool whole, Canvas& c);
void Touched(const Canvas& c, const RECT& canvasRect);
void FillCanvas(Canvas& c, RECT canvasRect, std::uint32_t pixel);
inline std::uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
HDC NewDC(DeviceContext::Kind kind, HWND hwnd);
void FreeDC(HDC h);
void FreeWindowDCs(HWND h);
void EnsureStockObjects();
HGDIOBJ NewBitmap(int width, int height, const std::uint32_t* shared);
// A picture at canvas (x, y), at most width x height of it, its transparent pixels left out.
void DrawPicture(Canvas& c, int x, int y, const Picture& p, int width, int height);

// Text (text.cpp): (x, y) as for TextOut, in the DC's colours and mode.
bool DrawUiText(Canvas& c, const DeviceContext& dc, UiFace face, int x, int y, const char* text, int length);
int UiTextWidth(UiFace face, const char* text, int length);
int UiLineHeight(UiFace face);

}  // namespace qkt::detail
