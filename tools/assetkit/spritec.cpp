// spritec: compiles the sprite sources of one pack into atlas pages.
//   spritec <palette.txt> <source folder> <output folder> <pack name>
#include <cstdio>
#include <exception>

#include "Atlas.hpp"
#include "Sprite.hpp"

int main(int argc, char** argv) {
    using namespace skarnel::assetkit;
    if (argc != 5) {
        std::fprintf(stderr, "usage: spritec <palette.txt> <source folder> <output folder> <pack>\n");
        return 2;
    }
    try {
        const Palette palette = Palette::load(argv[1]);
        const auto frames = compileSpriteFolder(argv[2], palette);
        writeAtlas(frames, argv[3], argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spritec: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
