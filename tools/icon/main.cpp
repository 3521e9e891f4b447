// Writes the calculator's icon as a PNG with transparency, for the desktop
// entry: qkt_icon OUT.png SCALE
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "resources/resources.h"

// Enlarges the icon by repeating pixels, turns its key colour into transparency and writes the
// PNG. Returns 2 for wrong usage and 1 for other failures.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qkt_icon OUT.png SCALE\n");
        return 2;
    }
    // Text that is no number gives 0, which the range check below refuses.
    const int scale = std::atoi(argv[2]);
    const qkt::res::Bitmap* icon = qkt::res::find_bitmap("CALC_ICON");
    if (!icon || scale < 1 || scale > 16) {
        std::fprintf(stderr, "qkt_icon: no icon picture or bad scale\n");
        return 1;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon->width * scale);
    image.height = static_cast<png_uint_32>(icon->height * scale);
    image.format = PNG_FORMAT_RGBA;
    // Widened first, so the product is not computed in 32 bits.
    std::vector<png_byte> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
    for (png_uint_32 y = 0; y < image.height; ++y) {
        for (png_uint_32 x = 0; x < image.width; ++x) {
            // Integer division repeats each source pixel scale times both ways: at scale 3, output
            // columns 6 to 8 read column 2.
            const std::uint32_t p = icon->pixels[(y / scale) * icon->width + x / scale];
            png_byte* out = &rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            out[0] = static_cast<png_byte>(p >> 16);
            out[1] = static_cast<png_byte>(p >> 8);
            out[2] = static_cast<png_byte>(p);
            out[3] = p == 0xFF00FF ? 0 : 255;  // the pictures' transparent colour
        }
    }
    // A row stride of 0 tells libpng the rows are tightly packed.
    if (!png_image_write_to_file(&image, argv[1], 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "qkt_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
