// Writes the composited screen as a PNG file, through libpng.
#include <png.h>

#include <cstdio>
#include <vector>

#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

// Packs 0x00RRGGBB pixels into RGB rows of three bytes each and hands them to libpng, top row
// first. Once the file is open, every outcome ends up in ok, so both structs and the file are
// released on success and failure alike.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write picture file '" + path + "'";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Built ahead of setjmp, so a jump back does not skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    bool ok = png && info;
    // An error inside a libpng call below lands here again with a nonzero value.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
                row[3 * x] = static_cast<png_byte>(p >> 16);
                row[3 * x + 1] = static_cast<png_byte>(p >> 8);
                row[3 * x + 2] = static_cast<png_byte>(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show only now.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) error = "cannot write picture file '" + path + "'";
    return ok;
}

}  // namespace qkt
