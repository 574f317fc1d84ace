#pragma once
// Bitmap fonts from glyph maps (content/fonts/*.font) to an AngelCode BMFont XML file and
// its page PNG.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Image.hpp"
#include "TextSource.hpp"

namespace skarnel::assetkit {

struct FontGlyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0; ///< region on the page (ink plus shadow)
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

/// A font owns its page picture; glyphs are regions of it.
struct Font {
    std::string face;
    int size = 0, lineHeight = 0, base = 0;
    std::map<int, FontGlyph> glyphs;               ///< by character code
    std::map<std::pair<int, int>, int> kernings;   ///< (first, second) -> amount
    Image page;
};

/// First and last character every font must hold (printable ASCII).
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;

/// Builds the font from its glyph map; throws SourceError naming file and line.
Font buildFont(const TextSource& source);

/// The BMFont XML text of the font, naming `pageFile` as its one page.
std::string fontXml(const Font& font, const std::string& pageFile);

} // namespace skarnel::assetkit
