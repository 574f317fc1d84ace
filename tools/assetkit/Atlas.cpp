/*
 * Lays pictures out on shelves, copies them onto shared pages and writes a PNG and an XML list of
 * regions per page. Control runs from writeAtlas to packAtlas, which sorts pointers to the frames,
 * has shelfPack try several shelf widths and draws just the best layout. Layouts hold positions
 * without pixels, so a rejected try costs no drawing. Frames and placements are matched by index
 * until drawing is done; after that the placements are sorted by name.
 */
#include "Atlas.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace skarnel::assetkit {

namespace {

// Single quotes pass through unchanged, which is enough because atlasXml puts its attribute values
// in double quotes.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Runs past the picture by border on each side and clamps the source coordinate: with border 1, dx
// = -1 reads column 0 and dx = width reads column width - 1. Image::set does no bounds check, so
// (x, y) must lie at least border pixels inside the page; shelfPack sees to that by adding border
// to the cell's corner.
void drawWithBorder(Image& page, const Image& src, int x, int y, int border) {
    for (int dy = -border; dy < src.height + border; ++dy) {
        const int sy = std::clamp(dy, 0, src.height - 1);
        for (int dx = -border; dx < src.width + border; ++dx) {
            const int sx = std::clamp(dx, 0, src.width - 1);
            page.set(x + dx, y + dy, src.at(sx, sy));
        }
    }
}

} // namespace

namespace {

struct Packing {
    std::vector<Placement> placements; ///< in the order of the frames given
    std::vector<std::pair<int, int>> pageSizes;
    long long area() const {
        long long a = 0;
        // The cast comes before the multiplication because 512 pages of 2048 x 2048 already reach
        // 2^31, too much for a 32-bit int.
        for (const auto& [w, h] : pageSizes) a += static_cast<long long>(w) * h;
        return a;
    }
};

/// Shelf packing with shelves `shelfWidth` wide on pages at most `maxSide` high.
Packing shelfPack(const std::vector<const SpriteFrame*>& order, int shelfWidth, int maxSide, int border) {
    // One per page: (x, y) is the next free cell corner, and usedW and usedH are the extent filled
    // so far, which becomes the page size.
    struct Cursor {
        int x = 0, y = 0, shelfHeight = 0, usedW = 0, usedH = 0;
    };
    std::vector<Cursor> cursors(1);
    Packing packing;
    // With shelfWidth 64 and border 1, pictures of 30x20, 30x10 and 10x10 take cells of 32x22,
    // 32x12 and 12x12. The first two land at (1, 1) and (33, 1) and fill the shelf exactly; the
    // third moves down by 22 to (1, 23), and the page ends up 64 x 34.
    for (const SpriteFrame* f : order) {
        const int cw = f->image.width + 2 * border, ch = f->image.height + 2 * border;
        Cursor* c = &cursors.back();
        if (c->x + cw > shelfWidth) { // next shelf
            c->y += c->shelfHeight;
            c->x = 0;
            c->shelfHeight = 0;
        }
        // Frames come tallest first, so a shelf's first cell sets its height and this can be true
        // only when a shelf has just been started. emplace_back may move the cursors, so the
        // pointer must be taken again.
        if (c->y + ch > maxSide) { // next page
            cursors.emplace_back();
            c = &cursors.back();
        }
        packing.placements.push_back({f->name, static_cast<int>(cursors.size()) - 1, c->x + border, c->y + border,
                                      f->image.width, f->image.height});
        c->x += cw;
        c->shelfHeight = std::max(c->shelfHeight, ch);
        c->usedW = std::max(c->usedW, c->x);
        c->usedH = std::max(c->usedH, c->y + c->shelfHeight);
    }
    for (const Cursor& c : cursors) packing.pageSizes.emplace_back(std::max(1, c.usedW), std::max(1, c.usedH));
    return packing;
}

} // namespace

Atlas packAtlas(const std::vector<SpriteFrame>& frames, int maxSide, int border) {
    std::vector<const SpriteFrame*> order;
    for (const auto& f : frames) order.push_back(&f);
    // The name settles equal sizes, so frames with distinct names are laid out the same in
    // whatever order they arrive.
    std::sort(order.begin(), order.end(), [](const SpriteFrame* a, const SpriteFrame* b) {
        if (a->image.height != b->image.height) return a->image.height > b->image.height;
        if (a->image.width != b->image.width) return a->image.width > b->image.width;
        return a->name < b->name;
    });
    int widest = 1;
    for (const SpriteFrame* f : order) {
        const int cw = f->image.width + 2 * border, ch = f->image.height + 2 * border;
        if (cw > maxSide || ch > maxSide)
            throw std::runtime_error(f->file + ":" + std::to_string(f->line) + ": texture '" + f->name +
                                     "' does not fit on a " + std::to_string(maxSide) + " page");
        widest = std::max(widest, cw);
    }
    // Try shelf widths from narrow to the page limit; keep the fewest pages, then the least
    // area, then the squarest page.
    Packing best;
    bool haveBest = false;
    // min makes the last try land exactly on maxSide: a limit of 1000 gives 64, 128, 256, 512,
    // 1000. No cell is wider than maxSide, so that last try passes the test below and best gets
    // filled.
    for (int shelf = 64; ; shelf = std::min(maxSide, shelf * 2)) {
        if (shelf >= widest) {
            Packing p = shelfPack(order, shelf, maxSide, border);
            auto side = [](const Packing& k) {
                int m = 0;
                for (const auto& [w, h] : k.pageSizes) m = std::max({m, w, h});
                return m;
            };
            if (!haveBest || p.pageSizes.size() < best.pageSizes.size() ||
                (p.pageSizes.size() == best.pageSizes.size() &&
                 (p.area() < best.area() || (p.area() == best.area() && side(p) < side(best))))) {
                best = std::move(p);
                haveBest = true;
            }
        }
        if (shelf == maxSide) break;
    }
    Atlas atlas;
    for (const auto& [w, h] : best.pageSizes) atlas.pages.emplace_back(w, h);
    // placements[i] belongs to order[i] only until the sort below, so the drawing has to come
    // first.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Placement& p = best.placements[i];
        drawWithBorder(atlas.pages[static_cast<std::size_t>(p.page)], order[i]->image, p.x, p.y, border);
    }
    atlas.placements = std::move(best.placements);
    std::sort(atlas.placements.begin(), atlas.placements.end(),
              [](const Placement& a, const Placement& b) { return a.name < b.name; });
    return atlas;
}

std::string atlasXml(const Atlas& atlas, int page, const std::string& imageFile) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + escapeXml(imageFile) + "\">\n";
    for (const Placement& p : atlas.placements) {
        if (p.page != page) continue;
        xml += "  <SubTexture name=\"" + escapeXml(p.name) + "\" x=\"" + std::to_string(p.x) + "\" y=\"" +
               std::to_string(p.y) + "\" width=\"" + std::to_string(p.width) + "\" height=\"" +
               std::to_string(p.height) + "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

void writeAtlas(const std::vector<SpriteFrame>& frames, const std::string& folder, const std::string& pack) {
    namespace fs = std::filesystem;
    const Atlas atlas = packAtlas(frames);
    fs::create_directories(folder);
    const int count = static_cast<int>(atlas.pages.size());
    for (int i = 0; i < count; ++i) {
        const std::string base = pack + "_" + std::to_string(i);
        writeFile((fs::path(folder) / (base + ".png")).string(), encodePng(atlas.pages[static_cast<std::size_t>(i)]));
        writeFile((fs::path(folder) / (base + ".xml")).string(), atlasXml(atlas, i, base + ".png"));
    }
    // Stops at the first number with neither file: with 1 page now and 3 before, _1 and _2 go and
    // _3 ends the loop. Removing an absent file is no error, so a lone PNG or XML is cleared too.
    for (int i = count;; ++i) { // pages left over from a bigger earlier build
        const fs::path png = fs::path(folder) / (pack + "_" + std::to_string(i) + ".png");
        const fs::path xml = fs::path(folder) / (pack + "_" + std::to_string(i) + ".xml");
        if (!fs::exists(png) && !fs::exists(xml)) break;
        fs::remove(png);
        fs::remove(xml);
    }
}

} // namespace skarnel::assetkit
