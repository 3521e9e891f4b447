// qkt_resgen --icons DIR: the desktop icon at each size of the icon theme,
// DIR/NxN/apps/qktcalc.png with transparency.
// qkt_resgen --web-icons DIR: the web edition's icons and favicon.ico.
// qkt_resgen [--png-dir DIR [--png-scale N]] RESOURCES_DIR OUT_CPP: turns every
// RESOURCES_DIR/*.font and every picture of the registry into one C++ source.
// A fault in a source file is reported as "file:line: error: ..." with exit
// status 1, and no output is written. With --png-dir every picture is also
// written to DIR/NAME.png (each pixel N x N), and the open face with its keys
// on it to DIR/face_with_keys.png, to look at them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "emit.h"
#include "font_source.h"
#include "pictures.h"
#include "png.h"

namespace fs = std::filesystem;
using namespace resgen;

namespace {

std::string read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<FontSource> read_fonts(const fs::path& dir)
{
    std::vector<fs::path> paths;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".font") paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());

    std::vector<FontSource> fonts;
    std::set<std::string> files, faces;
    for (const fs::path& p : paths) {
        FontSource f = parse_font(p.string(), read_file(p));
        if (!files.insert(f.file).second) throw SourceError{f.path, f.fileLine, "font file name " + f.file + " used twice"};
        if (!faces.insert(f.face).second) throw SourceError{f.path, f.faceLine, "face name " + f.face + " used twice"};
        fonts.push_back(std::move(f));
    }
    return fonts;
}

std::vector<DrawnPicture> draw_pictures()
{
    std::vector<DrawnPicture> out;
    std::set<std::string> names;
    for (const PictureDef& def : picture_registry()) {
        if (!names.insert(def.name).second) throw std::runtime_error(std::string("picture ") + def.name + " twice");
        Canvas c(def.width, def.height, 0);
        def.draw(c);
        out.push_back({def.name, std::move(c)});
    }
    return out;
}

void write_pngs(const fs::path& dir, int scale, const std::vector<DrawnPicture>& pictures)
{
    fs::create_directories(dir);
    for (const DrawnPicture& p : pictures) write_png((dir / (p.name + ".png")).string(), p.canvas, scale);
    write_png((dir / "face_with_keys.png").string(), assembled_face(), scale);
}

void write_icons(const fs::path& dir)
{
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        fs::create_directories(dir / name / "apps");
        Canvas c(size, size, 0);
        draw_open_icon(c);
        write_png((dir / name / "apps" / "qktcalc.png").string(), c, 1, true);
    }
}

// The web edition's: icon-192.png and icon-512.png for its manifest, and
// favicon.ico holding the 16 and 32 pixel icons as PNG.
void write_web_icons(const fs::path& dir)
{
    fs::create_directories(dir);
    auto icon = [&](int size, const fs::path& path) {
        Canvas c(size, size, 0);
        draw_open_icon(c);
        write_png(path.string(), c, 1, true);
    };
    for (const int size : {192, 512}) icon(size, dir / ("icon-" + std::to_string(size) + ".png"));
    std::vector<std::string> pngs;
    const int sizes[] = {16, 32};
    for (const int size : sizes) {
        const fs::path part = dir / ("favicon-" + std::to_string(size) + ".png");
        icon(size, part);
        std::ifstream in(part, std::ios::binary);
        pngs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(part);
    }
    // The icon directory, then an entry per picture, then the pictures.
    std::string ico;
    auto le = [&ico](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) ico += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le(0, 2);
    le(1, 2);
    le(static_cast<unsigned>(pngs.size()), 2);
    std::size_t offset = 6 + 16 * pngs.size();
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        le(static_cast<unsigned>(sizes[i]), 1);
        le(static_cast<unsigned>(sizes[i]), 1);
        le(0, 2);
        le(1, 2);
        le(32, 2);
        le(static_cast<unsigned>(pngs[i].size()), 4);
        le(static_cast<unsigned>(offset), 4);
        offset += pngs[i].size();
    }
    for (const std::string& png : pngs) ico += png;
    std::ofstream out(dir / "favicon.ico", std::ios::binary);
    out << ico;
    if (!out) throw std::runtime_error("cannot write " + (dir / "favicon.ico").string());
}

int usage()
{
    std::cerr << "usage: qkt_resgen [--png-dir DIR [--png-scale N]] RESOURCES_DIR OUT_CPP\n"
                 "       qkt_resgen --icons DIR\n"
                 "       qkt_resgen --web-icons DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && (args[0] == "--icons" || args[0] == "--web-icons")) {
        try {
            if (args[0] == "--icons")
                write_icons(args[1]);
            else
                write_web_icons(args[1]);
        } catch (const std::exception& e) {
            std::cerr << "qkt_resgen: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    std::string pngDir;
    int pngScale = 1;
    while (args.size() > 2 && args[0].starts_with("--")) {
        if (args[0] == "--png-dir") {
            pngDir = args[1];
        } else if (args[0] == "--png-scale") {
            pngScale = std::atoi(args[1].c_str());
            if (pngScale < 1 || pngScale > 16) return usage();
        } else {
            return usage();
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return usage();
    const fs::path out = args[1];
    try {
        const std::vector<FontSource> fonts = read_fonts(args[0]);
        const std::vector<DrawnPicture> pictures = draw_pictures();
        if (!pngDir.empty()) write_pngs(pngDir, pngScale, pictures);
        // Written beside the target and renamed, so a failed run leaves no half file.
        const fs::path tmp = out.string() + ".tmp";
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            emit_source(o, fonts, pictures);
            if (!o.flush()) throw std::runtime_error("cannot write " + tmp.string());
        }
        fs::rename(tmp, out);
    } catch (const SourceError& e) {
        std::cerr << e.text() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "qkt_resgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
