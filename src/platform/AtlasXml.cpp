/*
 * Turns a parsed atlas document into an image path and a list of named regions, without touching
 * the picture. A bad root or image path refuses the whole atlas, while a bad sub-texture is only
 * skipped and named to the caller. The page size is unknown here, so the fit of regions is checked
 * in AssetStore::loadXml.
 */
#include "platform/AtlasXml.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace skarnel {

// Judged from the text alone: "gfx/page.png" passes, "gfx/../page.png" does not, although it would
// end up inside. On Windows "C:page.png" is not absolute, so the root name is tested too.
bool pagePathStaysInFolder(const std::string& path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    return std::none_of(p.begin(), p.end(),
                        [](const std::filesystem::path& step) { return step == ".."; });
}

bool isAtlasXml(const pugi::xml_document& doc) {
    return std::strcmp(doc.document_element().name(), "TextureAtlas") == 0;
}

std::optional<AtlasDescription> parseAtlasXml(const pugi::xml_document& doc, std::string* error,
                                              std::vector<std::string>* skipped) {
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "TextureAtlas") != 0) {
        if (error) *error = "the root element is not TextureAtlas";
        return std::nullopt;
    }
    AtlasDescription atlas;
    atlas.imagePath = root.attribute("imagePath").as_string();
    if (atlas.imagePath.empty()) {
        if (error) *error = "the atlas has no imagePath";
        return std::nullopt;
    }
    if (!pagePathStaysInFolder(atlas.imagePath)) {
        if (error) *error = "the imagePath " + atlas.imagePath + " leaves the atlas's folder";
        return std::nullopt;
    }
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        AtlasRegion r;
        r.name = sub.attribute("name").as_string();
        // pugixml reads an absent number as 0, so a missing x means the left edge, while a missing
        // width gets the entry skipped below.
        r.region.x = sub.attribute("x").as_int();
        r.region.y = sub.attribute("y").as_int();
        r.region.w = sub.attribute("width").as_int();
        r.region.h = sub.attribute("height").as_int();
        if (r.name.empty() || r.region.w < 1 || r.region.h < 1 || r.region.x < 0 ||
            r.region.y < 0) {
            if (skipped) skipped->push_back(r.name.empty() ? std::string("(no name)") : r.name);
            continue;
        }
        atlas.regions.push_back(std::move(r));
    }
    return atlas;
}

} // namespace skarnel
