#pragma once
// Packs named pictures into atlas pages (PNG at most 2048 x 2048) and writes our XML atlas
// description for each page.
#include <string>
#include <vector>

#include "Image.hpp"
#include "Sprite.hpp"

namespace skarnel::assetkit {

constexpr int kMaxPageSide = 2048; // pixels

struct Placement {
    std::string name;
    int page = 0;
    int x = 0, y = 0;          ///< top-left of the picture on its page
    int width = 0, height = 0;
};

/// An atlas owns its page pictures; placements name regions of them by page index.
struct Atlas {
    std::vector<Image> pages;
    std::vector<Placement> placements; ///< sorted by name
};

/// Shelf-packs the frames, tallest first, trying several shelf widths and keeping the fewest
/// pages, then the least area. Each picture gets a border of its own edge pixels
/// (`border` wide) so that sampling at its edges never picks up a neighbour. Throws
/// std::runtime_error if a picture cannot fit on a page.
Atlas packAtlas(const std::vector<SpriteFrame>& frames, int maxSide = kMaxPageSide, int border = 1);

/// The atlas description of one page: <TextureAtlas imagePath="..."> with its SubTextures.
std::string atlasXml(const Atlas& atlas, int page, const std::string& imageFile);

/// Packs and writes `<pack>_<n>.png` and `<pack>_<n>.xml` into `folder` and removes pages of
/// an earlier build beyond the new page count. An empty pack writes one 1 x 1 empty page.
void writeAtlas(const std::vector<SpriteFrame>& frames, const std::string& folder, const std::string& pack);

} // namespace skarnel::assetkit
