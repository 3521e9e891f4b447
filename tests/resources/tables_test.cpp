// String table, dialog template and pictures as the calculator looks them up.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/key_table.h"
#include "resources/resources.h"

TEST(StringTable, ExactLabelsWithGlyphBytes)
{
    // The bytes from 0x80 up are single character codes of the display font, not UTF-8, so the
    // comparison is byte for byte.
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {
        {kCodeClear, " C "},
        {kCodePower, "\x20\x9E\x20"},
        {kCodeSwapRadix, "\x20\xAD\x20"},
        {kCodeSqrt, "\x20\x94\x20"},
        {kCodeClearStat, "CL\xA2"},
        {kCodeSumPlus, " \xA2+"},
        {kCodeDeviations, "\x9C,\x9D"},
        {kCodeTestLessEqual, "x\xAAy?"},
        {kCodeTestZero, "x=0?"},
        {kCodePercentChange, "%CHG"},
        {kCodeFracPart, "FP,"},
        {kCodeFactorial, " n!"},
        {1000, "QKTCALC"},
        {1001, "QKT Calc [None]"},
    };
    for (const auto& c : cases) {
        const qkt::res::String* s = qkt::res::find_string(c.id);
        ASSERT_NE(s, nullptr) << c.id;
        EXPECT_STREQ(s->text, c.text) << c.id;
    }
    // Codes without a label of their own, and numbers that are no code.
    for (unsigned id : std::initializer_list<unsigned>{kCodeNone, kCodeBackspace, kCodeProgramMode, kCodeStepForward,
                                                       kCodeStepBack, kCodeClearProgram, 18, 226, 999})
        EXPECT_EQ(qkt::res::find_string(id), nullptr) << id;
}

// The comparison is by address, not by text. It also shows that no id occurs twice: a lookup
// returns one entry, so the second of two with the same id would fail.
TEST(StringTable, EveryEntryFoundUnderItsOwnIdAndLabelsFitFourCells)
{
    int count = 0;
    const qkt::res::String* s = qkt::res::strings(&count);
    ASSERT_GT(count, 70);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(qkt::res::find_string(s[i].id), &s[i]) << s[i].id;
        // Ids from 1000 on are longer texts, such as "QKTCALC" with seven characters, and are
        // exempt. For the labels strlen counts bytes, which is one per display cell.
        if (s[i].id < 1000) {
            EXPECT_LE(std::strlen(s[i].text), 4u) << s[i].id;
        }
    }
}

TEST(DialogTemplate, DeskboxHoldsTheKeysInOrder)
{
    const qkt::res::Dialog* d = qkt::res::find_dialog("DESKBOX");
    ASSERT_NE(d, nullptr);
    // Comparing with the full mask requires both bits; a plain test for non-zero would pass with
    // one of them.
    EXPECT_EQ(d->style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(d->style & (WS_CAPTION | WS_BORDER), 0u);
    EXPECT_EQ(d->x, 0);
    EXPECT_EQ(d->y, 0);
    EXPECT_EQ(d->caption, nullptr);
    EXPECT_EQ(d->fontFace, nullptr);
    // The layout places each key by its id, so every key is there once, in
    // the order of the key table.
    ASSERT_EQ(d->itemCount, kKeyCount);
    std::set<int> ids;
    for (int i = 0; i < d->itemCount; ++i) {
        const qkt::res::DialogItem& item = d->items[i];
        EXPECT_EQ(item.id, kKeyTable[i].id) << i;
        ids.insert(item.id);
        EXPECT_STREQ(item.className, "Mybutton");
        EXPECT_STREQ(item.text, "");
        EXPECT_EQ(item.style, static_cast<unsigned long>(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_OWNERDRAW));
        EXPECT_EQ(item.cx, 1);
        EXPECT_EQ(item.cy, 1);
    }
    // The set drops repeated ids, so a size equal to the key count means that none occurs twice.
    // Being sorted, it also gives the lowest and highest id at its two ends.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kKeyCount));
    EXPECT_EQ(*ids.begin(), kKeyFirst);
    EXPECT_EQ(*ids.rbegin(), kKeyLast);
    // Names match by exact case, and a null name finds nothing.
    EXPECT_EQ(qkt::res::find_dialog("deskbox"), nullptr);
    EXPECT_EQ(qkt::res::find_dialog(nullptr), nullptr);
}

// The status line is cleared with copies of rows 3 to 14 of the display
// background, so those rows are one plain, light colour.
TEST(Pictures, DisplayBackgroundIsAPlainLightField)
{
    const qkt::res::Bitmap* b = qkt::res::find_bitmap("DISPLAY");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->width, 169);
    ASSERT_EQ(b->height, 27);
    ASSERT_NE(b->pixels, nullptr);
    // The first pixel of row 3, element 3 * 169 = 507, is the reference for the whole band.
    const std::uint32_t field = b->pixels[3 * b->width];
    // ASSERT stops at the first odd pixel; the band has 12 * 169 = 2028 of them, and each could
    // otherwise report a failure.
    for (int y = 3; y <= 14; ++y)
        for (int x = 0; x < b->width; ++x) ASSERT_EQ(b->pixels[y * b->width + x], field) << x << "," << y;
    // The shift binds tighter than the &, so each channel is moved down and then masked. A field
    // of 0xC0D0B0 would give 192, 208 and 176: the sum 576 is above 384, and green is above blue.
    const int r = field >> 16 & 0xFF, g = field >> 8 & 0xFF, bl = field & 0xFF;
    EXPECT_GT(r + g + bl, 3 * 128) << "dark digits need a light field";
    EXPECT_GT(g, bl) << "a grey-green field";
    EXPECT_EQ(qkt::res::find_bitmap("display"), nullptr);

    int count = 0;
    const qkt::res::Bitmap* all = qkt::res::bitmaps(&count);
    bool listed = false;
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(all[i].pixels, nullptr) << all[i].name;
        // The address shows that the lookup hands out the entry of the list itself, not a copy.
        listed = listed || &all[i] == b;
    }
    EXPECT_TRUE(listed);
}
