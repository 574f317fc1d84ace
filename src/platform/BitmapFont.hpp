#pragma once
// A bitmap font in the AngelCode BMFont layout. The asset store parses the XML and owns the
// font; text fields refer to it with a plain pointer.
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Texture.hpp"

namespace skarnel {

struct Glyph {
    int id = 0;           ///< character code
    TextureRegion region; ///< pixels of the glyph on the page
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

struct BitmapFont {
    std::string name;   ///< "face" of the font's info element
    int size = 0;       ///< the size the glyphs were drawn at (info size)
    int lineHeight = 0; ///< common lineHeight
    int base = 0;       ///< common base
    Texture page;       ///< the page the glyphs live on
    std::unordered_map<int, Glyph> glyphs;
    std::map<std::pair<int, int>, int> kernings; ///< (first, second) -> amount

    const Glyph* glyph(int id) const {
        auto it = glyphs.find(id);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    int kerning(int first, int second) const {
        auto it = kernings.find({first, second});
        return it == kernings.end() ? 0 : it->second;
    }
};

} // namespace skarnel
