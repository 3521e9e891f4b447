// "CALC_DESK" and "COVR_DESK": the calculator open and with its cover
// closed. Key places and legends come from the face's key table; the keys
// themselves are separate windows, so the open face shows only the holes
// they sit in and the print around them.
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "body.h"
#include "palette.h"
#include "pictures.h"
#include "text.h"

namespace resgen {

namespace {

using namespace palette;

constexpr TextStyle kLegendText{FontFile::Condensed, 7};
// For a row whose legends do not fit in the larger size.
constexpr TextStyle kSmallLegendText{FontFile::Condensed, 6};
constexpr TextStyle kNameText{FontFile::CondensedBold, 8};
constexpr TextStyle kHexText{FontFile::CondensedBold, 7};

// The registers 4 to 9 hold the statistics sums; their names stand under the
// digit keys of the same numbers.
const char* const kRegisterNames[] = {"n", "Σx", "Σy", "Σx²", "Σy²", "Σxy"};

constexpr int kFirstRowId = kKeySqrt;  // the six keys that double as the digits A to F

void draw_key_place(Canvas& c, const tagKEYDEF& k)
{
    // A hole a pixel wider than the key at the sides and below; the key's
    // own dark upper edge closes it at the top, which leaves the legends
    // above the key one more row.
    c.fill_rect(k.x - 1, k.y, k.width + 2, k.height + 1, kRecess);
}

// A legend to be placed on its row: its ink width and where it starts.
struct Legend {
    const tagKEYDEF* key;
    const char* text;
    Colour colour;
    int width;
    int left;
};

// The blue legend starts over the left edge of its key and the yellow one
// ends over the right edge; where a pair is wider than its key it spreads
// evenly to both sides, and pairs that would then touch move apart. Nothing
// when the row does not fit between minLeft and maxRight.
std::optional<std::vector<Legend>> place_legends(const std::vector<const tagKEYDEF*>& row, const TextStyle& style, int minLeft,
                                  int maxRight)
{
    constexpr int kInPair = 3, kBetweenPairs = 5;
    std::vector<Legend> out;
    for (const tagKEYDEF* k : row) {
        Legend blue{k, k->blueLegend, kBlueLegend, measure_text(k->blueLegend, style).width(), k->x};
        Legend yellow{k, k->yellowLegend, kYellowLegend, measure_text(k->yellowLegend, style).width(), 0};
        yellow.left = k->x + k->width - yellow.width;
        if (blue.width && yellow.width && blue.left + blue.width + kInPair > yellow.left) {
            const int total = blue.width + kInPair + yellow.width;
            blue.left = k->x + (k->width - total) / 2;
            yellow.left = blue.left + blue.width + kInPair;
        }
        if (blue.width) out.push_back(blue);
        if (yellow.width) out.push_back(yellow);
    }
    // Gaps between legends: kInPair inside a pair, kBetweenPairs between keys.
    std::vector<int> gapBefore(out.size(), kBetweenPairs);
    for (std::size_t i = 1; i < out.size(); ++i)
        if (out[i].key == out[i - 1].key) gapBefore[i] = kInPair;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int floor = i ? out[i - 1].left + out[i - 1].width + gapBefore[i] : minLeft;
        out[i].left = std::max(out[i].left, floor);
    }
    for (std::size_t i = out.size(); i-- > 0;) {
        const int ceiling = i + 1 < out.size() ? out[i + 1].left - gapBefore[i + 1] : maxRight;
        out[i].left = std::min(out[i].left, ceiling - out[i].width);
    }
    // Pushed from both sides, a row that is too full overlaps at its left end.
    if (!out.empty() && out.front().left < minLeft) return std::nullopt;
    return out;
}

void draw_legends(Canvas& c, const Rect& plate)
{
    // Clear of the plate's bevelled edge.
    constexpr int kEdgeRoom = 3;
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    std::map<int, std::vector<const tagKEYDEF*>> rows;
    for (int i = 0; i < count; ++i) rows[keys[i].y].push_back(&keys[i]);
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(), [](const tagKEYDEF* a, const tagKEYDEF* b) { return a->x < b->x; });
        const int minLeft = plate.x + kEdgeRoom, maxRight = plate.x + plate.w - kEdgeRoom;
        const TextStyle* style = &kLegendText;
        std::optional<std::vector<Legend>> legends = place_legends(row, *style, minLeft, maxRight);
        if (!legends) {
            style = &kSmallLegendText;
            legends = place_legends(row, *style, minLeft, maxRight);
        }
        if (!legends)
            throw std::runtime_error(std::string("the legends of the row of ") + row.front()->stem + " do not fit");
        for (const Legend& l : *legends) draw_text_left(c, l.left, y - 1, l.text, *style, l.colour);
    }
}

void draw_key_print(Canvas& c, const tagKEYDEF& k)
{
    if (k.id >= kFirstRowId && k.id < kFirstRowId + 6) {
        const std::string letter(1, static_cast<char>('A' + (k.id - kFirstRowId)));
        draw_text_centred(c, k.x + k.width + 4, k.y + 11, letter, kHexText, kPrintDim);
    }
    const int digit = k.id - kKeyDigit0;
    if (digit >= 4 && digit <= 9)
        draw_text_centred(c, k.x + k.width / 2, k.y + k.height + 6, kRegisterNames[digit - 4], kNameText, kPrint);
    if (k.id == kKeyClear) draw_text_centred(c, k.x + k.width / 2, k.y + k.height + 8, "ON", kNameText, kPrint);
}

}  // namespace

void draw_open_face(Canvas& c)
{
    draw_body(c);
    draw_display_bezel(c);
    const Rect plate = key_plate();
    c.fill_rect(plate.x, plate.y, plate.w, plate.h, kPlate);
    c.bevel(plate.x, plate.y, plate.w, plate.h, kBodyDark, kBodyLight);
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int i = 0; i < count; ++i) draw_key_place(c, keys[i]);
    for (int i = 0; i < count; ++i) draw_key_print(c, keys[i]);
    draw_legends(c, plate);
}

void draw_closed_face(Canvas& c)
{
    draw_body(c);
    draw_cover(c);
}

Canvas assembled_face()
{
    Canvas face(kFaceWidth, kFaceHeight, 0);
    draw_open_face(face);
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int i = 0; i < count; ++i) {
        Canvas key(keys[i].width, keys[i].height, 0);
        draw_key(key, keys[i], false);
        face.blit(key, keys[i].x, keys[i].y);
    }
    return face;
}

}  // namespace resgen
