// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the game's scalable icon into the PNG sizes desktops look up in the hicolor theme,
// with the same SVG rasteriser the game draws its sprites with.
// Usage: render_icons ICON.svg OUT_DIR NAME SIZE...  (writes OUT_DIR/SIZExSIZE/apps/NAME.png)

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/image_cache.h"

namespace {
bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// One size; false, said on stderr, when the size is not a number or the picture cannot be made.
bool renderSize(const std::string& svg, const std::string& outDir, const std::string& name, const char* sizeText) {
    char* end = nullptr;
    long size = std::strtol(sizeText, &end, 10);
    if (*sizeText == '\0' || *end != '\0' || size < 1 || size > 4096) {
        std::fprintf(stderr, "render_icons: '%s' is not an icon size\n", sizeText);
        return false;
    }
    std::string dir = outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    SDL_Surface* surface = dk::sdl::rasteriseSvg(svg, static_cast<int>(size), static_cast<int>(size));
    if (!surface) {
        std::fprintf(stderr, "render_icons: cannot rasterise the icon at %ld px: %s\n", size, IMG_GetError());
        return false;
    }
    std::string file = dir + "/" + name + ".png";
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "render_icons: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: render_icons ICON.svg OUT_DIR NAME SIZE...\n");
        return 2;
    }
    std::string svg;
    if (!readText(argv[1], svg)) {
        std::fprintf(stderr, "render_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int i = 4; i < argc; ++i) ok = renderSize(svg, argv[2], argv[3], argv[i]) && ok;
    return ok ? 0 : 1;
}
