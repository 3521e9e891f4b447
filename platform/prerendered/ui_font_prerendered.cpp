// GetUiFont over the glyphs rendered at build time.
#include "platform/prerendered/ui_font_prerendered.h"

#include <array>
#include <optional>

#include "platform/backend.h"
#include "platform/ui_font.h"

namespace qkt::detail {

namespace {

// Turns the glyph records linked into the program into UiGlyph objects, one character at a time on
// first request, and keeps them. GetUiFont gives every caller the same object per face, so they
// share its glyphs.
class PrerenderedFont final : public UiFont {
public:
    explicit PrerenderedFont(const prerendered::FaceRecord& face) : face_(face) {}

    int ascent() const override { return face_.ascent; }
    int height() const override { return face_.height; }

    const UiGlyph& glyph(unsigned char ch) override
    {
        // An unsigned char ends at 255, so it needs no range check. A filled slot is never reset,
        // which keeps returned references good.
        std::optional<UiGlyph>& slot = glyphs_[ch];
        if (!slot) {
            const prerendered::GlyphRecord& r = face_.glyphs[ch];
            slot.emplace();
            slot->left = r.left;
            slot->top = r.top;
            slot->width = r.width;
            slot->height = r.height;
            slot->advance = r.advance;
            // A 7 by 9 glyph at offset 100 copies bytes 100 to 162; one without area copies none.
            const std::uint8_t* first = prerendered::kCoverage + r.offset;
            slot->coverage.assign(first, first + static_cast<std::size_t>(r.width) * r.height);
        }
        return *slot;
    }

private:
    const prerendered::FaceRecord& face_;
    std::array<std::optional<UiGlyph>, 256> glyphs_;
};

}  // namespace

UiFont& GetUiFont(UiFace face)
{
    static PrerenderedFont fonts[] = {PrerenderedFont(prerendered::kFaces[0]), PrerenderedFont(prerendered::kFaces[1]),
                                      PrerenderedFont(prerendered::kFaces[2])};
    // The face is the index, unchecked: the array must keep the order of UiFace.
    return fonts[static_cast<int>(face)];
}

}  // namespace qkt::detail

namespace qkt {

// The glyphs are in the program already.
void platform_prepare_drawing() {}

}  // namespace qkt
