#pragma once
// Reading bitmap fonts in the AngelCode BMFont XML layout:
//   <font><info face="skar" size="8"/><common lineHeight="9" base="7" scaleW="64" scaleH="64"
//   pages="1"/><pages><page id="0" file="skar_0.png"/></pages><chars count="..">
//   <char id="65" x="0" y="0" width="5" height="7" xoffset="0" yoffset="1" xadvance="6"
//   page="0" chnl="15"/>...</chars><kernings count=".."><kerning first="65" second="86"
//   amount="-1"/></kernings></font>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/BitmapFont.hpp"

namespace skarnel {

struct BitmapFontDescription {
    BitmapFont font;      ///< everything but the page texture
    std::string pageFile; ///< page 0's picture, relative to the font's folder
    int scaleW = 0;       ///< the page size the font was laid out on
    int scaleH = 0;
};

/// Reads a font. Gives nothing (and the reason in `error`) when the root is not `font`, or
/// page 0 is missing or its file leaves the font's folder. Glyphs on other pages, and glyphs with a
/// negative size, are skipped and their ids added to `skipped`.
std::optional<BitmapFontDescription> parseBitmapFontXml(const pugi::xml_document& doc,
                                                        std::string* error,
                                                        std::vector<int>* skipped = nullptr);

} // namespace skarnel
