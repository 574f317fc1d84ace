// fontgen: builds a bitmap font from its glyph map.
//   fontgen <font source> <output folder>   writes <face>.fnt and <face>.png
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Font.hpp"

int main(int argc, char** argv) {
    using namespace skarnel::assetkit;
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen <font source> <output folder>\n");
        return 2;
    }
    try {
        const Font font = buildFont(TextSource::load(argv[1]));
        const std::filesystem::path out(argv[2]);
        writeFile((out / (font.face + ".png")).string(), encodePng(font.page));
        writeFile((out / (font.face + ".fnt")).string(), fontXml(font, font.face + ".png"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontgen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
