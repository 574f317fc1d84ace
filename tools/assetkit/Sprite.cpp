/*
 * Compiles the text sprite format into named pictures. A line parser gathers one sprite at a time,
 * keeping its rows as pointers into the source, and draws nothing until the sprite is closed by
 * 'end', by the next 'sprite' or by the end of the input. Closing checks the last frame, draws or
 * repeats the frames in order and appends them under their final names. Size, scale, fill and
 * colours are therefore settled before a pixel is drawn. The folder function does this for each
 * file in sorted order and then looks for names used twice.
 */
#include "Sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

namespace skarnel::assetkit {

namespace {

constexpr int kMaxSpriteSide = 2046; // pixels: a page is 2048 with a 1-pixel border each side

// Each digit shifts the value up by four bits, so "1f" becomes 1 * 16 + 15 = 31. Eight digits fill
// the 32 bits, hence the length limit. On failure `out` keeps its old value.
bool parseHex(std::string_view s, std::uint32_t& out) {
    if (s.empty() || s.size() > 8) return false;
    std::uint32_t v = 0;
    for (char c : s) {
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
        else return false;
    }
    out = v;
    return true;
}

/// Reads "<char> <rrggbb> [aa]" into (char, colour).
std::pair<char, Rgba> parseColourLine(const TextSource& src, const SourceLine& line) {
    const auto w = words(line.text);
    if (w.size() < 2 || w.size() > 3 || w[0].size() != 1)
        src.fail(line.number, "a colour line reads '<char> <rrggbb> [alpha]'");
    const char key = w[0][0];
    // colourOf searches a sprite's own colours before it treats '.' as transparent, so a '.' entry
    // would take that meaning away.
    if (key == '.' || key == '#')
        src.fail(line.number, std::string("'") + key + "' cannot name a colour");
    std::uint32_t rgb = 0;
    if (w[1].size() != 6 || !parseHex(w[1], rgb))
        src.fail(line.number, "colour '" + w[1] + "' is not six hex digits (rrggbb)");
    std::uint32_t alpha = 0xff;
    // Without a third word the alpha stays at 0xff, fully opaque.
    if (w.size() == 3 && (w[2].size() != 2 || !parseHex(w[2], alpha)))
        src.fail(line.number, "alpha '" + w[2] + "' is not two hex digits (00..ff)");
    // Red, green and blue take the upper 24 bits and alpha the lowest byte: ff8000 with alpha 80
    // gives 0xff800080.
    return {key, (rgb << 8) | alpha};
}

// The empty name is refused because an empty explicitName means that the frame was given none.
bool validName(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// One frame as read, before drawing. The rows point at lines of the source instead of copying
// them, so those lines must stay alive and in place until closeSprite has drawn the frame. An
// empty explicitName asks for a name derived from the sprite.
struct FrameSource {
    int line = 0;
    std::string explicitName;
    std::optional<int> repeatOf;
    bool generated = false;                ///< rows are layer statements, not pixels
    std::vector<const SourceLine*> rows;
};

// The sprite being read. Width and height count source pixels, before scaling, and a width of 0
// means that no 'size' has been seen yet. The fill character pads rows shorter than the width.
struct SpriteSource {
    std::string name;
    int line = 0;
    int width = 0, height = 0;
    int scale = 1;
    char fill = '.';
    std::map<char, Rgba> localColours;
    std::vector<FrameSource> frames;
};

// handle tests this set before it looks at the mode, so a word added here can no longer be spelled
// by a pixel row or name a layer.
const std::set<std::string>& keywords() {
    static const std::set<std::string> k = {"sprite", "size", "scale", "fill", "colors", "frame", "repeat", "end", "generated"};
    return k;
}

// A state machine over the lines of one source. Use an instance for a single run, since run moves
// the results out of it.
class SpriteParser final {
public:
    SpriteParser(const TextSource& src, const Palette& palette) : src_(src), palette_(palette) {}

    std::vector<SpriteFrame> run() {
        for (const SourceLine& line : src_.lines()) handle(line);
        // The last sprite may still be open here, which makes 'end' optional. If it was closed
        // already, this does nothing.
        closeSprite(lastLine());
        return std::move(out_);
    }

private:
    // Header lasts from 'sprite' to the first frame, except that 'colors' switches to Colours,
    // where lines without a keyword are colour entries.
    enum class Mode { Outside, Header, Colours, Frame };

    int lastLine() const { return src_.lines().empty() ? 0 : src_.lines().back().number; }

    // Lines without a keyword get their meaning from the mode; keyword lines change the mode or
    // the current sprite. The checks rely on fail not returning: the code after each one assumes
    // that the condition held.
    void handle(const SourceLine& line) {
        const auto w = words(line.text);
        const bool isKeyword = keywords().count(w[0]) != 0;
        if (!isKeyword) {
            if (mode_ == Mode::Colours) {
                const auto [key, colour] = parseColourLine(src_, line);
                // A letter given twice within one sprite keeps the later colour, whereas the
                // master palette refuses duplicates.
                current_->localColours[key] = colour;
                return;
            }
            if (mode_ == Mode::Frame) {
                // Frame mode is entered only after a frame has been pushed, so back() has an
                // element to return.
                FrameSource& f = current_->frames.back();
                if (f.repeatOf) src_.fail(line.number, "a 'repeat' frame has no rows");
                if (f.generated) {
                    // Layer lines are not counted against the height; renderGenerated interprets
                    // them when the sprite closes.
                    f.rows.push_back(&line);
                    return;
                }
                if (w.size() != 1) src_.fail(line.number, "a pixel row has no blanks inside it");
                // Testing before the push puts the error on the first surplus row. Missing rows
                // show only once the frame is over, so finishFrame looks for those.
                if (static_cast<int>(f.rows.size()) >= current_->height)
                    src_.fail(line.number, "frame has more rows than the sprite's height " + std::to_string(current_->height));
                f.rows.push_back(&line);
                return;
            }
            src_.fail(line.number, "unknown line '" + w[0] + "' (expected a keyword such as 'sprite' or 'frame')");
        }
        const std::string& k = w[0];
        if (k == "sprite") {
            // The previous sprite must be checked and drawn before current_ is overwritten.
            closeSprite(line.number);
            if (w.size() != 2 || !validName(w[1]))
                src_.fail(line.number, "'sprite' takes one name made of letters, digits and '_'");
            // A fresh object keeps the scale, fill and local colours of the last sprite from
            // leaking into this one.
            current_ = SpriteSource{};
            current_->name = w[1];
            current_->line = line.number;
            mode_ = Mode::Header;
            return;
        }
        if (!current_) src_.fail(line.number, "'" + k + "' outside a sprite (start one with 'sprite <name>')");
        if (k == "end") {
            if (w.size() != 1) src_.fail(line.number, "'end' takes nothing");
            closeSprite(line.number);
            return;
        }
        if (k == "size" || k == "scale" || k == "fill" || k == "colors") {
            // Rows are counted against the height as they arrive, and the frames are all drawn
            // with the final settings, so a change after the first frame would also affect frames
            // already read.
            if (!current_->frames.empty()) src_.fail(line.number, "'" + k + "' must come before the first frame");
            if (k == "size") {
                int a = 0, b = 0;
                if (w.size() != 3 || !parseInt(w[1], a) || !parseInt(w[2], b) || a <= 0 || b <= 0)
                    src_.fail(line.number, "'size' takes a width and a height in pixels");
                current_->width = a;
                current_->height = b;
                // This also ends a colour list; further colours need another 'colors' line.
                mode_ = Mode::Header;
            } else if (k == "scale") {
                int s = 0;
                if (w.size() != 2 || !parseInt(w[1], s) || s < 1 || s > 16)
                    src_.fail(line.number, "'scale' takes a whole number from 1 to 16");
                current_->scale = s;
                mode_ = Mode::Header;
            } else if (k == "fill") {
                if (w.size() != 2 || w[1].size() != 1) src_.fail(line.number, "'fill' takes one palette character");
                // The character is not looked up here. An unknown one is reported by colourOf when
                // a short row first needs it.
                current_->fill = w[1][0];
                mode_ = Mode::Header;
            } else {
                if (w.size() != 1) src_.fail(line.number, "'colors' takes nothing; the colours follow on their own lines");
                mode_ = Mode::Colours;
            }
            return;
        }
        // frame or repeat
        if (current_->width == 0) src_.fail(line.number, "the sprite needs 'size <width> <height>' before its frames");
        // The limit applies to the scaled size: a side of 127 at scale 16 gives 2032 and passes,
        // while 128 gives 2048 and is refused.
        const int outW = current_->width * current_->scale, outH = current_->height * current_->scale;
        if (outW > kMaxSpriteSide || outH > kMaxSpriteSide)
            src_.fail(current_->line, "sprite is larger than " + std::to_string(kMaxSpriteSide) + " pixels on a side");
        // finishFrame inspects the last frame in the list, so it has to run before the new one is
        // pushed.
        finishFrame();
        FrameSource f;
        f.line = line.number;
        if (k == "frame" || k == "generated") {
            f.generated = k == "generated";
            if (w.size() > 2) src_.fail(line.number, "'" + k + "' takes at most 'name=<texture>'");
            if (w.size() == 2) {
                // The prefix test comes first, so substr(5) starts within the word; a bare 'name='
                // leaves an empty name, which validName refuses.
                if (!startsWith(w[1], "name=") || !validName(w[1].substr(5)))
                    src_.fail(line.number, "'" + k + "' takes 'name=<texture>' with a name made of letters, digits and '_'");
                f.explicitName = w[1].substr(5);
            }
        } else { // repeat
            int idx = -1;
            if (w.size() != 2 || !parseInt(w[1], idx) || idx < 0)
                src_.fail(line.number, "'repeat' takes the index of an earlier frame");
            // Only earlier frames qualify, so closeSprite has the picture ready when it reaches
            // the repeat. With frames 0 and 1 read, 'repeat 1' is accepted and 'repeat 2' is not.
            if (idx >= static_cast<int>(current_->frames.size()))
                src_.fail(line.number, "'repeat " + w[1] + "': the sprite has only " +
                                           std::to_string(current_->frames.size()) + " frames before this one");
            f.repeatOf = idx;
        }
        current_->frames.push_back(std::move(f));
        mode_ = Mode::Frame;
    }

    // Runs when the next frame starts and again when the sprite closes. render indexes one row for
    // each line of the height, so the exact count checked here is what keeps that access in range.
    void finishFrame() {
        if (!current_ || current_->frames.empty()) return;
        const FrameSource& f = current_->frames.back();
        if (f.generated && f.rows.empty()) src_.fail(f.line, "a 'generated' frame needs at least one layer");
        if (!f.repeatOf && !f.generated && static_cast<int>(f.rows.size()) != current_->height)
            src_.fail(f.line, "frame has " + std::to_string(f.rows.size()) + " rows, the sprite's height is " +
                                  std::to_string(current_->height));
    }

    // A sprite's own colours win over the master palette, so a sprite can redefine a shared
    // letter. `column` counts from 0 and is reported from 1.
    Rgba colourOf(char c, const SourceLine& row, std::size_t column) const {
        if (auto it = current_->localColours.find(c); it != current_->localColours.end()) return it->second;
        if (c == '.') return kTransparent;
        if (auto it = palette_.colours.find(c); it != palette_.colours.end()) return it->second;
        src_.fail(row.number, std::string("unknown colour '") + c + "' in column " + std::to_string(column + 1));
    }

    // ---- generated pictures: layers drawn in order, in source pixels, then scaled.

    Rgba colourWord(const SourceLine& line, const std::string& word) const {
        if (word.size() != 1) src_.fail(line.number, "'" + word + "' is not one colour character");
        return colourOf(word[0], line, line.text.find(word));
    }

    // Both limits are themselves allowed, so a rect may start at x equal to the width; the drawing
    // loops then have nothing to do.
    double number(const SourceLine& line, const std::string& word, double lo, double hi) const {
        double v = 0;
        if (!parseDouble(word, v) || v < lo || v > hi)
            src_.fail(line.number, "'" + word + "' is not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v;
    }

    /// A fixed hash of a pixel and a seed, in [0, 1).
    static double hash01(int x, int y, int seed) {
        // Unsigned products wrap by definition, so a pixel and seed give the same value on every
        // run.
        std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                          static_cast<std::uint32_t>(seed) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        // 24 bits divided by 2^24 stay below 1. With the strict comparison in the speckle layers,
        // density 1 therefore covers every pixel and density 0 none.
        return static_cast<double>(h & 0xffffffu) / static_cast<double>(0x1000000u);
    }

    static double bayer(int x, int y) { // ordered 4 x 4 dither threshold in (0, 1)
        static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        // The masks repeat the matrix every four pixels. The half step keeps thresholds off the
        // ends: entry 0 gives 0.03125 and entry 15 gives 0.96875.
        return (m[y & 3][x & 3] + 0.5) / 16.0;
    }

    // Draws at source size and enlarges last, so that grains and dither dots grow into blocks of
    // scale by scale pixels like the rest of the picture. Each layer paints over what the earlier
    // ones left.
    Image renderGenerated(const FrameSource& f) const {
        const SpriteSource& s = *current_;
        Image img(s.width, s.height);
        const double W = s.width, H = s.height;
        for (const SourceLine* line : f.rows) {
            const auto w = words(line->text);
            const std::string& kind = w[0];
            if (kind == "flat") {
                if (w.size() != 2) src_.fail(line->number, "'flat' takes a colour");
                const Rgba c = colourWord(*line, w[1]);
                for (auto& p : img.pixels) p = c;
            } else if (kind == "rect") {
                if (w.size() != 6) src_.fail(line->number, "'rect' takes a colour, x, y, width and height");
                const Rgba c = colourWord(*line, w[1]);
                const int x0 = static_cast<int>(number(*line, w[2], 0, W)), y0 = static_cast<int>(number(*line, w[3], 0, H));
                const int rw = static_cast<int>(number(*line, w[4], 0, W)), rh = static_cast<int>(number(*line, w[5], 0, H));
                // The far edges are clipped to the picture: on a width of 16, a rect at x 12 with
                // width 8 fills columns 12 to 15.
                for (int y = y0; y < std::min(s.height, y0 + rh); ++y)
                    for (int x = x0; x < std::min(s.width, x0 + rw); ++x) img.set(x, y, c);
            } else if (kind == "gradient") {
                if (w.size() < 6) src_.fail(line->number, "'gradient' takes y0, y1, dither rows and at least two colours");
                const double y0 = number(*line, w[1], 0, H), y1 = number(*line, w[2], 0, H);
                const double dither = number(*line, w[3], 0, H);
                // Equal or reversed limits would make the band height zero or negative, and it is
                // a divisor below.
                if (y1 <= y0) src_.fail(line->number, "'gradient' needs y1 below y0");
                std::vector<Rgba> colours;
                for (std::size_t i = 4; i < w.size(); ++i) colours.push_back(colourWord(*line, w[i]));
                // The colours share the range equally: two colours over 16 rows get 8 rows each.
                const double band = (y1 - y0) / static_cast<double>(colours.size());
                for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
                    // The half samples the middle of the row. With y0 = 0 and bands of 8 rows, row
                    // 7 gives 0.9375 and belongs to band 0, and row 8 gives 1.0625 and belongs to
                    // band 1.
                    const double pos = (y + 0.5 - y0) / band; // band index, fractional
                    const std::size_t i = std::min(colours.size() - 1, static_cast<std::size_t>(pos));
                    // Distance to the nearest band boundary in rows; dither across it.
                    const double intoBand = (pos - static_cast<double>(i)) * band;
                    for (int x = 0; x < s.width; ++x) {
                        std::size_t pick = i;
                        // The test also keeps the divisions by `dither` below away from zero.
                        if (dither > 0) {
                            if (i + 1 < colours.size() && band - intoBand < dither / 2) {
                                // With bands of 8 rows and dither 4, row 7 lies 0.5 rows before
                                // the boundary, so t = 0.5 - 0.5 / 4 = 0.375. Matrix row 3 holds
                                // 15, 7, 13 and 5; only 5, with threshold 0.34375, is below that,
                                // so one pixel in four takes the next colour.
                                const double t = 0.5 - (band - intoBand) / dither; // 0 .. 0.5 toward the next band
                                if (t > bayer(x, y)) pick = i + 1;
                            } else if (i > 0 && intoBand < dither / 2) {
                                const double t = 0.5 - intoBand / dither; // 0 .. 0.5 toward the band above
                                if (t > bayer(x, y)) pick = i - 1;
                            }
                        }
                        img.set(x, y, colours[pick]);
                    }
                }
            } else if (kind == "hills") {
                if (w.size() != 6) src_.fail(line->number, "'hills' takes a colour, y, amplitude, waves across the width and a seed");
                const Rgba c = colourWord(*line, w[1]);
                // The mean height may lie above or below the picture, so that only the crests, or
                // the ground without its skyline, come into view.
                const double top = number(*line, w[2], -H, 2 * H), amp = number(*line, w[3], 0, H);
                // Any fraction is cut off, 2.5 becoming 2, because a partial wave would not meet
                // itself at the side edges.
                const int waves = static_cast<int>(number(*line, w[4], 1, 64));
                const int seed = static_cast<int>(number(*line, w[5], 0, 1e6));
                // Whole waves across the width, so the picture tiles side by side.
                constexpr double kTwoPi = 6.283185307179586;
                // Three different x values draw three unrelated phase offsets from the one seed.
                const double p1 = hash01(1, 0, seed) * kTwoPi, p2 = hash01(2, 0, seed) * kTwoPi, p3 = hash01(3, 0, seed) * kTwoPi;
                for (int x = 0; x < s.width; ++x) {
                    const double u = kTwoPi * (x + 0.5) / W;
                    // The weights add up to 1, so the line stays within `amp` of `top`: 20 and 4
                    // keep it between rows 16 and 24. The factors 2 and 5 must stay whole numbers
                    // for the edges to match.
                    const double shape = 0.6 * std::sin(waves * u + p1) + 0.3 * std::sin(2 * waves * u + p2) +
                                         0.1 * std::sin(5 * waves * u + p3);
                    const int surface = static_cast<int>(std::lround(top - amp * shape));
                    // Rows grow downwards, so this fills from the surface to the bottom. A surface
                    // above the picture starts at row 0, and one below it draws nothing in this
                    // column.
                    for (int y = std::max(0, surface); y < s.height; ++y) img.set(x, y, c);
                }
            } else if (kind == "speckle") {
                if (w.size() != 6) src_.fail(line->number, "'speckle' takes a colour, a density, a seed, y0 and y1");
                const Rgba c = colourWord(*line, w[1]);
                const double density = number(*line, w[2], 0, 1);
                const int seed = static_cast<int>(number(*line, w[3], 0, 1e6));
                const int y0 = static_cast<int>(number(*line, w[4], 0, H)), y1 = static_cast<int>(number(*line, w[5], 0, H));
                // The hash depends only on pixel and seed, so two layers with the same seed hit
                // the same spots, and the grains of the lower density are a subset of the other's.
                // Different seeds are needed for independent grains.
                for (int y = y0; y < y1; ++y)
                    for (int x = 0; x < s.width; ++x)
                        if (hash01(x, y, seed) < density) img.set(x, y, c);
            } else if (kind == "speckleOn") {
                // speckle only over pixels of one colour: grains in earth, stars in sky
                if (w.size() != 5) src_.fail(line->number, "'speckleOn' takes the colour to speckle over, a colour, a density and a seed");
                // Compared with the picture as drawn so far, alpha included, so the order of the
                // layers decides which pixels qualify.
                const Rgba under = colourWord(*line, w[1]);
                const Rgba c = colourWord(*line, w[2]);
                const double density = number(*line, w[3], 0, 1);
                const int seed = static_cast<int>(number(*line, w[4], 0, 1e6));
                for (int y = 0; y < s.height; ++y)
                    for (int x = 0; x < s.width; ++x)
                        if (img.at(x, y) == under && hash01(x, y, seed) < density) img.set(x, y, c);
            } else {
                src_.fail(line->number, "unknown layer '" + kind + "' (flat, rect, gradient, hills, speckle, speckleOn)");
            }
        }
        if (s.scale == 1) return img;
        Image big(s.width * s.scale, s.height * s.scale);
        // Integer division repeats each source pixel without blending: at scale 3, columns 0 to 2
        // read column 0 and columns 3 to 5 read column 1.
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x) big.set(x, y, img.at(x / s.scale, y / s.scale));
        return big;
    }

    Image render(const FrameSource& f) const {
        if (f.generated) return renderGenerated(f);
        const SpriteSource& s = *current_;
        Image img(s.width * s.scale, s.height * s.scale);
        for (int y = 0; y < s.height; ++y) {
            const SourceLine& row = *f.rows[static_cast<std::size_t>(y)];
            // Indentation is not part of the picture; leading transparent pixels have to be
            // written as '.'.
            const std::string text = trim(row.text);
            if (static_cast<int>(text.size()) > s.width)
                src_.fail(row.number, "row has " + std::to_string(text.size()) + " pixels, the sprite's width is " +
                                          std::to_string(s.width));
            for (int x = 0; x < s.width; ++x) {
                // Position in the untrimmed line, needed only for the error message, so that the
                // reported column matches what an editor shows.
                const std::size_t col = row.text.find_first_not_of(" \t") + static_cast<std::size_t>(x);
                // A short row is padded on the right: "ab" in a sprite 8 wide gets six fill
                // pixels.
                const char c = x < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(x)] : s.fill;
                const Rgba colour = colourOf(c, row, col);
                for (int dy = 0; dy < s.scale; ++dy)
                    for (int dx = 0; dx < s.scale; ++dx) img.set(x * s.scale + dx, y * s.scale + dy, colour);
            }
        }
        return img;
    }

    // Does nothing when no sprite is open. `atLine` is used only to report a sprite without
    // frames, which has no frame line to point at.
    void closeSprite(int atLine) {
        if (!current_) return;
        finishFrame();
        const SpriteSource& s = *current_;
        if (s.frames.empty()) src_.fail(atLine, "sprite '" + s.name + "' has no frame");
        std::vector<Image> images;
        for (std::size_t i = 0; i < s.frames.size(); ++i) {
            const FrameSource& f = s.frames[i];
            // A repeat gets its own texture with a copied picture. The conditional yields a
            // temporary, so growing the vector cannot invalidate the picture being copied, and a
            // repeat of a repeat works as well.
            images.push_back(f.repeatOf ? images[static_cast<std::size_t>(*f.repeatOf)] : render(f));
            std::string name = f.explicitName;
            if (name.empty()) {
                // A lone frame takes the sprite's name unchanged. Otherwise the suffix is the
                // index among all frames, named ones included: if frame 1 of three in 'coin' has
                // its own name, the others are coin_000 and coin_002.
                if (s.frames.size() == 1) {
                    name = s.name;
                } else {
                    char suffix[32];
                    std::snprintf(suffix, sizeof suffix, "_%03zu", i);
                    name = s.name + suffix;
                }
            }
            out_.push_back({name, images.back(), src_.name(), f.line});
        }
        // Clearing the sprite makes a second close harmless, as when 'end' is the last line. `s`
        // refers into current_ and is not valid after this.
        current_.reset();
        mode_ = Mode::Outside;
    }

    const TextSource& src_;
    const Palette& palette_;
    // Empty exactly when the mode is Outside between two lines; closeSprite resets both together.
    std::optional<SpriteSource> current_;
    Mode mode_ = Mode::Outside;
    std::vector<SpriteFrame> out_;
};

} // namespace

Palette Palette::parse(const TextSource& source) {
    Palette p;
    for (const SourceLine& line : source.lines()) {
        const auto [key, colour] = parseColourLine(source, line);
        // Tested before the assignment, which would silently replace the earlier colour.
        if (p.colours.count(key)) source.fail(line.number, std::string("colour '") + key + "' is defined twice");
        p.colours[key] = colour;
    }
    return p;
}

// Names are not compared here, so a name used twice within one source is found only by
// compileSpriteFolder.
std::vector<SpriteFrame> compileSprites(const TextSource& source, const Palette& palette) {
    return SpriteParser(source, palette).run();
}

std::vector<SpriteFrame> compileSpriteFolder(const std::string& folder, const Palette& palette) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // A folder that does not exist gives an empty result, not an error.
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".sprite") files.push_back(entry.path().string());
    }
    // Directory iteration has no specified order. Sorting makes the order of the textures, and
    // which of two duplicates is blamed, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<SpriteFrame> all;
    std::map<std::string, const SpriteFrame*> seen;
    for (const auto& file : files) {
        auto frames = compileSprites(TextSource::load(file), palette);
        for (auto& f : frames) all.push_back(std::move(f));
    }
    // `seen` holds pointers into `all`, so this waits until the vector has stopped growing; a
    // push_back could move the frames.
    for (const auto& f : all) {
        // emplace leaves an existing entry alone, so `it` still leads to the first use, which the
        // message quotes.
        auto [it, fresh] = seen.emplace(f.name, &f);
        if (!fresh)
            throw SourceError(f.file, f.line, "texture name '" + f.name + "' is already used at " + it->second->file +
                                                  ":" + std::to_string(it->second->line));
    }
    return all;
}

} // namespace skarnel::assetkit
