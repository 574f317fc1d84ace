#pragma once
// Reading our texture atlas descriptions:
//   <TextureAtlas imagePath="game_0.png">
//     <SubTexture name="archerIdle_000" x="0" y="0" width="16" height="24"/> ...
//   </TextureAtlas>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/Texture.hpp"

namespace skarnel {

struct AtlasRegion {
    std::string name;
    TextureRegion region;
};

struct AtlasDescription {
    std::string imagePath;            ///< the page picture, relative to the description's folder
    std::vector<AtlasRegion> regions; ///< in document order
};

/// True when a page picture's path, relative to its description's folder, stays inside that
/// folder: not empty, not absolute, and no ".." step.
bool pagePathStaysInFolder(const std::string& path);

/// True when the document's root element is a TextureAtlas.
bool isAtlasXml(const pugi::xml_document& doc);

/// Reads an atlas description. Gives nothing (and the reason in `error`) when the root is not
/// a TextureAtlas, or its imagePath is missing or leaves the description's folder. A SubTexture
/// without a name or with a width or height below 1 is skipped and named in `skipped`.
std::optional<AtlasDescription> parseAtlasXml(const pugi::xml_document& doc, std::string* error,
                                              std::vector<std::string>* skipped = nullptr);

} // namespace skarnel
