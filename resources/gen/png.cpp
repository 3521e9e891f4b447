/*
 * Writes a canvas as an 8-bit PNG through libpng, one row at a time, with each pixel enlarged to
 * scale x scale. Failures to open the file, to start libpng or to encode come out as
 * std::runtime_error.
 */
#include "png.h"

#include "palette.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace resgen {

void write_png(const std::string& path, const Canvas& c, int scale, bool alpha)
{
    if (scale < 1) scale = 1;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start libpng");
    }
    const int w = c.width() * scale, h = c.height() * scale;
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<std::size_t>(w) * channels);
    // libpng jumps back here on an error, and the throw then frees the row and closes the file.
    // The row is built before this point so that no jump passes over its construction.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // At scale 3, columns 0 to 2 read canvas column 0.
            const Colour p = c.at(x / scale, y / scale);
            png_byte* out = &row[static_cast<std::size_t>(x) * channels];
            out[0] = static_cast<png_byte>(p >> 16);
            out[1] = static_cast<png_byte>(p >> 8);
            out[2] = static_cast<png_byte>(p);
            // The match is exact; without alpha this colour is written like any other.
            if (alpha) out[3] = p == palette::kTransparent ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace resgen
