// The program's resources, compiled into the binaries: pictures drawn at build
// time by resources/gen, the display font from resources/*.font, string table,
// dialog templates. The platform layer looks them up by name; the calculator
// reaches them only through LoadBitmap, LoadString, CreateFont and friends.
#pragma once

#include <cstdint>

namespace qkt::res {

struct Bitmap {
    const char* name;            // resource name, e.g. "DISPLAY"
    int width, height;
    const std::uint32_t* pixels;  // 0x00RRGGBB, width * height, row after row
};

// A fixed-cell bitmap font.
struct Font {
    const char* file;   // the font file name it is added by, e.g. "calcfont.fon"
    const char* face;   // face name, e.g. "Digital"
    int cellWidth, cellHeight;
    int bytesPerRow;    // (cellWidth + 7) / 8
    // 256 glyphs, each cellHeight rows of bytesPerRow bytes, most significant
    // bit = leftmost pixel. A character without a glyph is all zero.
    const std::uint8_t* bits;
    const std::uint8_t* defined;  // 256 entries: 1 where the font has a glyph
};

struct String {
    unsigned id;
    const char* text;  // may hold bytes from 0x80 up: glyphs of the display font
};

// A dialog template. Positions and sizes are in dialog units of the
// template's font (a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height); a template
// without font uses pixels.
struct DialogItem {
    const char* className;  // "Mybutton", "static", "edit", "listbox", "button"
    const char* text;
    int id;
    unsigned long style;
    int x, y, cx, cy;
};
struct Dialog {
    const char* name;       // e.g. "DESKBOX"
    unsigned long style;
    int x, y, cx, cy;
    const char* caption;    // nullptr: none
    const char* fontFace;   // nullptr: pixels
    int fontSize;
    const DialogItem* items;
    int itemCount;
};

// A menu: items in order; a popup item holds its own items.
struct MenuItem {
    const char* text;  // nullptr: a separator
    unsigned id;       // command id (0 for popups and separators)
    const MenuItem* popup;
    int popupCount;
};
struct Menu {
    const char* name;  // e.g. "HELPMENU"
    const MenuItem* items;
    int itemCount;
};

// Lookups; nullptr when there is no such resource. Names compare exactly.
const Bitmap* find_bitmap(const char* name);
const Font* find_font_file(const char* file);
const Font* find_font_face(const char* face);
const String* find_string(unsigned id);
const Dialog* find_dialog(const char* name);
const Menu* find_menu(const char* name);

// The full tables, for tests and tools.
const Bitmap* bitmaps(int* count);
const String* strings(int* count);

}  // namespace qkt::res
