// Lookups of the resources by name or number. Pictures are stored packed
// (resources/packed_data.h) and unpacked the first time they are asked for.
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "resources/packed_data.h"
#include "resources/resources.h"
#include "resources/tables.h"

namespace qkt::res {

namespace {

// Expands the runs of one picture into width * height colours. For example, the bytes 02 83 01
// mean palette index 2 and length 3 + (1 << 7) = 131, so 132 pixels.
void unpack(const data::PackedPicture& p, std::vector<std::uint32_t>& out)
{
    const std::size_t total = static_cast<std::size_t>(p.width) * p.height;
    // Zero-filled first, so pixels that short data never reaches stay black.
    out.assign(total, 0);
    std::size_t at = 0, i = 0;
    while (i < p.runsSize && at < total) {
        const std::uint8_t colour = p.runs[i++];
        std::size_t length = 0;
        // Low seven bits come first; a clear top bit ends the number. At most nine bytes are read,
        // with shifts from 0 to 56.
        for (int shift = 0; i < p.runsSize && shift < 63; shift += 7) {
            const std::uint8_t b = p.runs[i++];
            length |= static_cast<std::size_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        const std::uint32_t value = colour < p.paletteSize ? p.palette[colour] : 0;
        // The check on at cuts off a run that would pass the last pixel.
        for (std::size_t n = length + 1; n > 0 && at < total; --n) out[at++] = value;
    }
}

// Both vectors get their full size in the constructor and never grow, so the pointers handed out
// stay valid.
struct PictureStore {
    std::vector<Bitmap> bitmaps;
    std::vector<std::vector<std::uint32_t>> pixels;

    PictureStore() : bitmaps(data::kPictureCount), pixels(data::kPictureCount)
    {
        for (int i = 0; i < data::kPictureCount; ++i) {
            const data::PackedPicture& p = data::kPictures[i];
            bitmaps[i] = {p.name, p.width, p.height, nullptr};
        }
    }

    // A null pixels pointer marks a picture not yet unpacked. The index is not checked: i must be
    // from 0 to kPictureCount - 1.
    const Bitmap& get(int i)
    {
        if (!bitmaps[i].pixels) {
            unpack(data::kPictures[i], pixels[i]);
            bitmaps[i].pixels = pixels[i].data();
        }
        return bitmaps[i];
    }
};

PictureStore& store()
{
    static PictureStore s;
    return s;
}

// A null on either side never matches, not even another null.
bool same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

const Bitmap* find_bitmap(const char* name)
{
    // Every key is drawn by its picture's name, many times a second: an index, not a search.
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        // Runs backwards so that the first of several entries with the same name is the one that
        // stays.
        for (int i = data::kPictureCount - 1; i >= 0; --i)
            if (data::kPictures[i].name) m[data::kPictures[i].name] = i;
        return m;
    }();
    // Must come before the search, since a string_view cannot be built from null.
    if (!name) return nullptr;
    const auto found = index.find(name);
    return found == index.end() ? nullptr : &store().get(found->second);
}

const Font* find_font_file(const char* file)
{
    for (int i = 0; i < data::kFontCount; ++i)
        if (same(data::kFonts[i].file, file)) return &data::kFonts[i];
    return nullptr;
}

const Font* find_font_face(const char* face)
{
    for (int i = 0; i < data::kFontCount; ++i)
        if (same(data::kFonts[i].face, face)) return &data::kFonts[i];
    return nullptr;
}

// Binary search for the first id not below the wanted one, so kStrings must be sorted by ascending
// id. With ids 10, 20, 30 and 20 wanted, lo and hi go from 0, 3 to 0, 1 to 1, 1.
const String* find_string(unsigned id)
{
    int lo = 0, hi = tables::kStringCount;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (tables::kStrings[mid].id < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo equals kStringCount when every id is smaller, so the bound is tested before the entry is
    // read.
    return lo < tables::kStringCount && tables::kStrings[lo].id == id ? &tables::kStrings[lo] : nullptr;
}

const Dialog* find_dialog(const char* name)
{
    for (int i = 0; i < tables::kDialogCount; ++i)
        if (same(tables::kDialogs[i].name, name)) return &tables::kDialogs[i];
    return nullptr;
}

const Bitmap* bitmaps(int* count)
{
    PictureStore& s = store();
    // The caller reads the array directly, past get(), so every picture has to be unpacked
    // beforehand.
    for (int i = 0; i < data::kPictureCount; ++i) s.get(i);
    if (count) *count = data::kPictureCount;
    return s.bitmaps.data();
}

const String* strings(int* count)
{
    if (count) *count = tables::kStringCount;
    return tables::kStrings;
}

}  // namespace qkt::res
