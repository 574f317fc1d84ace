/*
 * Turns a text drawing of a font into glyph regions on one page picture and describes the result
 * as BMFont XML. buildFont reads the lines into settings and bitmaps, checks that nothing is
 * missing, places the glyphs in code order and draws them last, since the page height is known
 * only after placing. Errors leave through src.fail, and the code after such a call counts on it
 * not returning. fontXml expects a font that buildFont has finished.
 */
#include "Font.hpp"

#include <algorithm>

namespace skarnel::assetkit {

namespace {

constexpr int kPageWidth = 256; // pixels
constexpr int kGlyphGap = 1;    // empty pixels between glyphs on the page

struct GlyphBitmap {
    int id = 0;
    int line = 0;
    std::vector<std::string> rows; ///< ascent + descent rows of 'X' (ink) and '.'
};

} // namespace

Font buildFont(const TextSource& src) {
    Font font;
    // -1 marks ascent, descent and space as not given, because 0 is a valid descent; size and
    // lineHeight start at 1, so 0 serves that purpose there. top and spacing are optional and keep
    // these defaults.
    int ascent = -1, descent = -1, top = 0, spacing = 1, space = -1;
    bool hasShadow = false;
    Rgba shadow = 0;
    std::vector<GlyphBitmap> bitmaps;
    // Maps a character code to the line of its 'glyphs' entry; it finds duplicates while reading
    // and gaps at the end.
    std::map<int, int> definedAt;

    const auto& lines = src.lines();
    auto number = [&](const SourceLine& line, const std::vector<std::string>& w, int& out, int lo, int hi) {
        if (w.size() != 2 || !parseInt(w[1], out) || out < lo || out > hi)
            src.fail(line.number, "'" + w[0] + "' takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const auto w = words(line.text);
        // Reading w[0] needs each line to hold at least one word.
        const std::string& k = w[0];
        if (k == "font") {
            if (w.size() != 2 || w[1].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
                src.fail(line.number, "'font' takes the face name, made of letters, digits and '_'");
            font.face = w[1];
        } else if (k == "size") number(line, w, font.size, 1, 200);
        else if (k == "lineHeight") number(line, w, font.lineHeight, 1, 400);
        else if (k == "ascent") number(line, w, ascent, 1, 100);
        else if (k == "descent") number(line, w, descent, 0, 100);
        else if (k == "top") number(line, w, top, 0, 100);
        else if (k == "spacing") number(line, w, spacing, 0, 20);
        else if (k == "space") number(line, w, space, 1, 100);
        else if (k == "shadow") {
            std::uint32_t rgb = 0;
            if (w.size() != 2 || w[1].size() != 6) src.fail(line.number, "'shadow' takes a colour rrggbb");
            try {
                rgb = static_cast<std::uint32_t>(std::stoul(w[1], nullptr, 16));
            } catch (const std::exception&) {
                src.fail(line.number, "'shadow' takes a colour rrggbb");
            }
            // The alpha byte goes in lowest: ff8000 becomes 0xff8000ff, fully opaque.
            shadow = (rgb << 8) | 0xffu;
            hasShadow = true;
        } else if (k == "kern") {
            int amount = 0;
            if (w.size() != 3 || w[1].size() != 2 || !parseInt(w[2], amount))
                src.fail(line.number, "'kern' takes two characters and an amount, e.g. 'kern AV -1'");
            // unsigned char keeps codes above 127 from turning negative. If a pair is given twice,
            // the later amount replaces the earlier one.
            font.kernings[{static_cast<unsigned char>(w[1][0]), static_cast<unsigned char>(w[1][1])}] = amount;
        } else if (k == "glyphs") {
            // The row count is ascent + descent, so both must be known before the block is read.
            // ascent is at least 1, so a glyph has at least one row and the later uses of rows[0]
            // hold.
            if (ascent < 0 || descent < 0) src.fail(line.number, "'ascent' and 'descent' must come before the glyphs");
            if (w.size() != 2) src.fail(line.number, "'glyphs' takes the characters drawn below it, written without blanks");
            const std::string chars = w[1];
            const int rows = ascent + descent;
            std::vector<GlyphBitmap> block(chars.size());
            for (std::size_t c = 0; c < chars.size(); ++c) {
                const int id = static_cast<unsigned char>(chars[c]);
                if (id < kFirstChar || id > kLastChar) src.fail(line.number, "only printable ASCII can be drawn");
                if (auto it = definedAt.find(id); it != definedAt.end())
                    src.fail(line.number, std::string("glyph '") + chars[c] + "' is already drawn at line " + std::to_string(it->second));
                // Recorded inside the loop, so a character named twice on the same 'glyphs' line
                // is caught too.
                definedAt[id] = line.number;
                block[c].id = id;
                block[c].line = line.number;
            }
            for (int r = 0; r < rows; ++r) {
                if (i + 1 >= lines.size()) src.fail(line.number, "the glyphs need " + std::to_string(rows) + " rows");
                // This moves the outer loop's index as well, so the drawn rows are not read again
                // as settings.
                const SourceLine& row = lines[++i];
                const auto cells = words(row.text);
                if (cells.size() != chars.size())
                    src.fail(row.number, "row has " + std::to_string(cells.size()) + " glyphs, the 'glyphs' line names " +
                                             std::to_string(chars.size()));
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    if (cells[c].find_first_not_of("X.") != std::string::npos)
                        src.fail(row.number, "glyph rows use 'X' for ink and '.' for empty");
                    // The first row fixes a glyph's width; its neighbours in the block may have
                    // other widths.
                    if (r > 0 && cells[c].size() != block[c].rows[0].size())
                        src.fail(row.number, std::string("glyph '") + chars[c] + "' changes width from " +
                                                 std::to_string(block[c].rows[0].size()) + " to " + std::to_string(cells[c].size()));
                    block[c].rows.push_back(cells[c]);
                }
            }
            for (auto& g : block) bitmaps.push_back(std::move(g));
        } else {
            src.fail(line.number, "unknown line '" + k + "'");
        }
    }
    // Problems of the font as a whole are reported at its last line, or at 0 if there are no
    // lines.
    const int last = lines.empty() ? 0 : lines.back().number;
    if (font.face.empty()) src.fail(last, "the font needs 'font <face>'");
    if (font.size == 0 || font.lineHeight == 0 || ascent < 0 || descent < 0 || space < 0)
        src.fail(last, "the font needs 'size', 'lineHeight', 'ascent', 'descent' and 'space'");
    font.base = top + ascent;
    std::string missing;
    // Starts after the space, which is not drawn: its advance comes from 'space' and its entry is
    // added below.
    for (int c = kFirstChar + 1; c <= kLastChar; ++c)
        if (!definedAt.count(c)) missing += static_cast<char>(c);
    if (!missing.empty()) src.fail(last, "glyphs missing: " + missing);

    // Lay the glyphs out on the page in code order, row after row.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const GlyphBitmap& a, const GlyphBitmap& b) { return a.id < b.id; });
    // The shadow falls one pixel right and down, so it adds a column and a row to the glyph's
    // region, but nothing to its advance.
    const int extra = hasShadow ? 1 : 0;
    int x = kGlyphGap, y = kGlyphGap, rowHeight = 0;
    struct Placed {
        const GlyphBitmap* bitmap;
        int firstRow, lastRow;
    };
    std::vector<Placed> placed;
    font.glyphs[32] = {32, 0, 0, 0, 0, 0, 0, space};
    for (const auto& g : bitmaps) {
        int first = -1, lastRow = -1;
        // Finds the first and last row with ink. Empty rows above and below are cut and yOffset
        // makes up for them, while empty columns stay. With top 1 and ascent 7, a full stop inked
        // in row 6 alone gets yOffset 7, just above the base of 8, and height 1, or 2 with a
        // shadow.
        for (int r = 0; r < static_cast<int>(g.rows.size()); ++r)
            if (g.rows[static_cast<std::size_t>(r)].find('X') != std::string::npos) {
                if (first < 0) first = r;
                lastRow = r;
            }
        const int width = static_cast<int>(g.rows[0].size());
        FontGlyph fg;
        fg.id = g.id;
        fg.xAdvance = width + spacing;
        if (first < 0) { // drawn empty: an advance only
            font.glyphs[g.id] = fg;
            continue;
        }
        fg.width = width + extra;
        fg.height = lastRow - first + 1 + extra;
        fg.yOffset = top + first;
        // The gap on the right counts too: at x = 250 a width of 5 reaches exactly 256 and stays,
        // while a width of 6 would need 257 and starts a new row.
        if (x + fg.width + kGlyphGap > kPageWidth) {
            x = kGlyphGap;
            y += rowHeight + kGlyphGap;
            rowHeight = 0;
        }
        fg.x = x;
        fg.y = y;
        x += fg.width + kGlyphGap;
        rowHeight = std::max(rowHeight, fg.height);
        font.glyphs[g.id] = fg;
        // The pointer goes into bitmaps, which must not be sorted or resized from here on.
        placed.push_back({&g, first, lastRow});
    }
    font.page = Image(kPageWidth, y + rowHeight + kGlyphGap);
    constexpr Rgba kInk = 0xffffffffu;
    for (const Placed& p : placed) {
        const FontGlyph& fg = font.glyphs[p.bitmap->id];
        // Pass 0 draws the shadow at (+1, +1) and pass 1 the ink in its own place. The ink must
        // come second so that it covers the shadow where both fall on one pixel. Without a shadow
        // the loop starts at pass 1.
        for (int pass = hasShadow ? 0 : 1; pass < 2; ++pass) {
            const int d = pass == 0 ? 1 : 0;
            for (int r = p.firstRow; r <= p.lastRow; ++r) {
                const std::string& row = p.bitmap->rows[static_cast<std::size_t>(r)];
                for (int c = 0; c < static_cast<int>(row.size()); ++c)
                    if (row[static_cast<std::size_t>(c)] == 'X')
                        font.page.set(fg.x + c + d, fg.y + (r - p.firstRow) + d, pass == 0 ? shadow : kInk);
            }
        }
    }
    return font;
}

// The face needs no escaping, as buildFont lets through just letters, digits and '_'; pageFile is
// written as given. The spacing of "1,1" is fixed text and does not follow kGlyphGap. Both maps
// are walked in key order, so equal fonts give equal text.
std::string fontXml(const Font& font, const std::string& pageFile) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    x += "  <info face=\"" + font.face + "\" size=\"" + std::to_string(font.size) +
         "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"0\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\" outline=\"0\"/>\n";
    x += "  <common lineHeight=\"" + std::to_string(font.lineHeight) + "\" base=\"" + std::to_string(font.base) +
         "\" scaleW=\"" + std::to_string(font.page.width) + "\" scaleH=\"" + std::to_string(font.page.height) +
         "\" pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\"/>\n";
    x += "  <pages>\n    <page id=\"0\" file=\"" + pageFile + "\"/>\n  </pages>\n";
    x += "  <chars count=\"" + std::to_string(font.glyphs.size()) + "\">\n";
    for (const auto& [id, g] : font.glyphs) {
        x += "    <char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" + std::to_string(g.y) +
             "\" width=\"" + std::to_string(g.width) + "\" height=\"" + std::to_string(g.height) + "\" xoffset=\"" +
             std::to_string(g.xOffset) + "\" yoffset=\"" + std::to_string(g.yOffset) + "\" xadvance=\"" +
             std::to_string(g.xAdvance) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    x += "  </chars>\n  <kernings count=\"" + std::to_string(font.kernings.size()) + "\">\n";
    for (const auto& [pair, amount] : font.kernings)
        x += "    <kerning first=\"" + std::to_string(pair.first) + "\" second=\"" + std::to_string(pair.second) +
             "\" amount=\"" + std::to_string(amount) + "\"/>\n";
    x += "  </kernings>\n</font>\n";
    return x;
}

} // namespace skarnel::assetkit
