/*
 * Turns a parsed font document into glyph metrics, kernings and the name of the page picture,
 * without loading that picture. A wrong root or an unusable page ends the reading with a message
 * in error, while an unusable glyph is left out and only its id is reported. Metrics absent from
 * the XML come out as 0, because pugixml lets missing nodes and attributes be queried.
 */
#include "platform/BitmapFontXml.hpp"

#include <cstring>

#include "platform/AtlasXml.hpp"

namespace skarnel {

std::optional<BitmapFontDescription>
parseBitmapFontXml(const pugi::xml_document& doc, std::string* error, std::vector<int>* skipped) {
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "font") != 0) {
        if (error) *error = "the root element is not font";
        return std::nullopt;
    }
    BitmapFontDescription d;
    const pugi::xml_node info = root.child("info");
    d.font.name = info.attribute("face").as_string();
    d.font.size = info.attribute("size").as_int();
    const pugi::xml_node common = root.child("common");
    d.font.lineHeight = common.attribute("lineHeight").as_int();
    d.font.base = common.attribute("base").as_int();
    d.scaleW = common.attribute("scaleW").as_int();
    d.scaleH = common.attribute("scaleH").as_int();
    // A page without an id reads as -1, so it is not taken for page 0. If several pages have id 0,
    // the last one's file is kept.
    for (const pugi::xml_node page : root.child("pages").children("page")) {
        if (page.attribute("id").as_int(-1) == 0) d.pageFile = page.attribute("file").as_string();
    }
    if (d.pageFile.empty()) {
        if (error) *error = "the font has no page 0";
        return std::nullopt;
    }
    if (!pagePathStaysInFolder(d.pageFile)) {
        if (error) *error = "the page file " + d.pageFile + " leaves the font's folder";
        return std::nullopt;
    }
    for (const pugi::xml_node c : root.child("chars").children("char")) {
        Glyph g;
        g.id = c.attribute("id").as_int();
        g.region.x = c.attribute("x").as_int();
        g.region.y = c.attribute("y").as_int();
        g.region.w = c.attribute("width").as_int();
        g.region.h = c.attribute("height").as_int();
        g.xOffset = c.attribute("xoffset").as_int();
        g.yOffset = c.attribute("yoffset").as_int();
        g.xAdvance = c.attribute("xadvance").as_int();
        // A space has an empty region; only impossible sizes and other pages are dropped.
        if (c.attribute("page").as_int(0) != 0 || g.region.w < 0 || g.region.h < 0 ||
            g.region.x < 0 || g.region.y < 0) {
            if (skipped) skipped->push_back(g.id);
            continue;
        }
        // The id is the key, so a repeated char replaces the earlier glyph.
        d.font.glyphs[g.id] = g;
    }
    // The pair is ordered: 65 then 86 is a different key from 86 then 65. A repeated pair keeps
    // its last amount.
    for (const pugi::xml_node k : root.child("kernings").children("kerning")) {
        d.font.kernings[{k.attribute("first").as_int(), k.attribute("second").as_int()}] =
            k.attribute("amount").as_int();
    }
    return d;
}

} // namespace skarnel
