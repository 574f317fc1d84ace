#pragma once
// The sprite source format (content/SPRITES.md): palette letters in pixel rows, one or more
// frames per sprite, compiled into named pictures for the atlas packer.
#include <map>
#include <string>
#include <vector>

#include "Image.hpp"
#include "TextSource.hpp"

namespace skarnel::assetkit {

/// The master palette: one character per colour; '.' is always transparent.
struct Palette {
    std::map<char, Rgba> colours;
    static Palette parse(const TextSource& source);
    static Palette load(const std::string& path) { return parse(TextSource::load(path)); }
};

/// One compiled texture: a frame of a sprite under its final name.
struct SpriteFrame {
    std::string name;
    Image image;
    std::string file; ///< where it was defined, for duplicate-name errors
    int line = 0;
};

/// Compiles every sprite of one source; throws SourceError naming the file and line.
std::vector<SpriteFrame> compileSprites(const TextSource& source, const Palette& palette);

/// Compiles every `*.sprite` under `folder` (recursively, in path order) and checks that no
/// texture name is used twice.
std::vector<SpriteFrame> compileSpriteFolder(const std::string& folder, const Palette& palette);

} // namespace skarnel::assetkit
