// fontpreview: draws lines of text in a font onto a dark card, for a look at the glyphs.
//   fontpreview <font source> <output.png> <scale> <line>...
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "Font.hpp"

int main(int argc, char** argv) {
    using namespace skarnel::assetkit;
    if (argc < 5) {
        std::fprintf(stderr, "usage: fontpreview <font source> <output.png> <scale> <line>...\n");
        return 2;
    }
    try {
        const Font font = buildFont(TextSource::load(argv[1]));
        const int scale = std::atoi(argv[3]);
        constexpr int kMargin = 4;         // pixels around the text, before scaling
        constexpr Rgba kCard = 0x306082ff; // deep blue, like the sky behind the menus
        int width = 0;
        // The card is as wide as the widest line, measured by advances alone, without kerning.
        for (int i = 4; i < argc; ++i) {
            int w = 0;
            // The cast keeps bytes above 127 from becoming negative glyph ids where char is
            // signed.
            for (const char* c = argv[i]; *c; ++c) w += font.glyphs.at(static_cast<unsigned char>(*c)).xAdvance;
            width = std::max(width, w);
        }
        const int lines = argc - 4;
        Image card(width + 2 * kMargin, lines * font.lineHeight + 2 * kMargin, kCard);
        for (int i = 0; i < lines; ++i) {
            int x = kMargin;
            int prev = 0;
            for (const char* c = argv[i + 4]; *c; ++c) {
                const int id = static_cast<unsigned char>(*c);
                const FontGlyph& g = font.glyphs.at(id);
                // Kerning moves the pen before the glyph is drawn, so it shifts this glyph and all
                // that follow on the line. The first glyph is looked up with 0 as its left
                // neighbour.
                if (auto k = font.kernings.find({prev, id}); k != font.kernings.end()) x += k->second;
                for (int y = 0; y < g.height; ++y)
                    for (int gx = 0; gx < g.width; ++gx) {
                        const Rgba p = font.page.at(g.x + gx, g.y + y);
                        // The low byte is alpha: fully transparent pixels are skipped so the card
                        // shows through, and the others replace the card's colour without
                        // blending.
                        if ((p & 0xff) != 0) card.set(x + g.xOffset + gx, kMargin + i * font.lineHeight + g.yOffset + y, p);
                    }
                x += g.xAdvance;
                prev = id;
            }
        }
        Image big(card.width * scale, card.height * scale);
        // Integer division repeats each card pixel as a square block: at scale 3, output columns 0
        // to 2 all read column 0, which keeps the edges sharp.
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x) big.set(x, y, card.at(x / scale, y / scale));
        writeFile(argv[2], encodePng(big));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontpreview: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
