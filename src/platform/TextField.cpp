/*
 * Lays out a string as positioned glyph quads and draws them. Setters only store a value and mark
 * the layout dirty; lines(), glyphs() and through it draw() call layout(), which rebuilds both
 * lists when needed. Layout decodes the UTF-8 text, wraps each paragraph, drops lines beyond the
 * box height, aligns the rest and places the glyphs. Wrapping and placing share one Metrics
 * object, so the measured widths agree with the drawn ones.
 */
#include "platform/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Renderer.hpp"

namespace skarnel {

namespace {

constexpr double kFitSlack = 1e-9;       // stage units of rounding allowed when fitting
constexpr double kMissingSpaceEm = 0.25; // advance of a space the font lacks, in font sizes

// The lead byte gives the sequence length and the top bits, and each further byte adds six bits.
// For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            ++i; // a stray continuation byte: skipped
            continue;
        }
        // i + extra is the index of the last byte of the sequence, so this test keeps the loop
        // below inside the string.
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) {
            break; // truncated sequence at the end
        }
        for (int k = 1; k <= extra; ++k) {
            cp =
                (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The reverse of decodeUtf8. The limits are what 7, 11 and 16 bits can hold: 0xE9 needs two bytes,
// 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

/// Pen movement of a run of characters in one font at one scale.
struct Metrics {
    const BitmapFont& font;
    double scale;
    bool kerning;

    // A character the font lacks takes no room, except the space: with a font size of 16 and scale
    // 2 it still advances 16 * 0.25 * 2 = 8 units, so words stay apart.
    double advance(char32_t cp) const {
        if (const Glyph* g = font.glyph(static_cast<int>(cp))) {
            return g->xAdvance * scale;
        }
        return cp == U' ' ? font.size * kMissingSpaceEm * scale : 0;
    }
    // A prev of 0 marks the start of a line, where there is no pair to kern.
    double kern(char32_t prev, char32_t cp) const {
        return kerning && prev != 0
                   ? font.kerning(static_cast<int>(prev), static_cast<int>(cp)) * scale
                   : 0;
    }
    double width(const std::u32string& run) const {
        double w = 0;
        char32_t prev = 0;
        for (char32_t cp : run) {
            w += kern(prev, cp) + advance(cp);
            prev = cp;
        }
        return w;
    }
};

/// Splits one paragraph (no line breaks) into lines no wider than `maxWidth` (<= 0: no
/// limit): breaks at spaces, drops the spaces at a break, and cuts a word that is wider
/// than a whole line between its characters.
void wrapParagraph(const std::u32string& para, const Metrics& m, double maxWidth,
                   std::vector<std::u32string>& out) {
    // Without the slack, a run exactly as wide as the box could wrap because of a rounding error.
    const auto fits = [&](const std::u32string& run) {
        return maxWidth <= 0 || m.width(run) <= maxWidth + kFitSlack;
    };
    std::u32string line;
    bool lineStarted = false; // something (even leading spaces) is on the line
    bool firstToken = true;
    std::size_t i = 0;
    // Each pass takes a run of spaces and the word after it. With room for five equal characters,
    // "aa bb cc" grows to "aa bb"; adding " cc" no longer fits, so "aa bb" is output and "cc"
    // starts the next line.
    while (i < para.size()) {
        const std::size_t spaceStart = i;
        while (i < para.size() && para[i] == U' ') {
            ++i;
        }
        const std::u32string spaces = para.substr(spaceStart, i - spaceStart);
        const std::size_t wordStart = i;
        while (i < para.size() && para[i] != U' ') {
            ++i;
        }
        std::u32string word = para.substr(wordStart, i - wordStart);
        if (word.empty()) {
            // Trailing spaces of the paragraph: leading ones are kept, trailing ones are not.
            if (firstToken) {
                line = spaces;
                lineStarted = true;
            }
            break;
        }
        // Spaces count only before the first word or between words on one line. If the previous
        // word was cut up completely, the line is empty and this word starts it without them.
        std::u32string candidate =
            lineStarted ? line + spaces + word : (firstToken ? spaces + word : word);
        firstToken = false;
        if (fits(candidate)) {
            line = std::move(candidate);
            lineStarted = true;
            continue;
        }
        if (lineStarted && !line.empty()) {
            out.push_back(line);
        }
        // The word starts a new line; cut it while it is wider than a line.
        while (!fits(word)) {
            // A piece has at least one character even if that alone is too wide; otherwise the
            // outer loop would never end. Ten characters of 10 units at a width of 35 give three
            // pieces of 3 and leave 1 for the next line.
            std::size_t n = 1;
            while (n < word.size() && fits(word.substr(0, n + 1))) {
                ++n;
            }
            out.push_back(word.substr(0, n));
            word.erase(0, n);
        }
        line = std::move(word);
        lineStarted = !line.empty();
    }
    // Pushed even when empty, so that blank lines keep their height: "a\n\nb" gives three lines.
    out.push_back(line);
}

} // namespace

TextField::TextField(double width, double height, std::string text, const BitmapFont* font,
                     double fontSize, std::uint32_t colour)
    : colour(colour), text_(std::move(text)), font_(font),
      fontSize_(fontSize > 0 ? fontSize : (font != nullptr ? font->size : 0)), width_(width),
      height_(height) {}

void TextField::setText(std::string text) {
    // Setting the same text again costs no new layout, so callers may do it every frame.
    if (text != text_) {
        text_ = std::move(text);
        dirty_ = true;
    }
}

void TextField::setFont(const BitmapFont* font) {
    // A field made without font or size adopts the size of the first font it gets; later font
    // changes keep the current size.
    if (font_ == nullptr && fontSize_ <= 0 && font != nullptr) {
        fontSize_ = font->size;
    }
    font_ = font;
    dirty_ = true;
}

void TextField::setFontSize(double size) {
    fontSize_ = size;
    dirty_ = true;
}

void TextField::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    dirty_ = true;
}

void TextField::setHAlign(HAlign a) {
    hAlign_ = a;
    dirty_ = true;
}

void TextField::setVAlign(VAlign a) {
    vAlign_ = a;
    dirty_ = true;
}

void TextField::setKerning(bool on) {
    kerning_ = on;
    dirty_ = true;
}

// Falls back to 1 without a usable font size, which also avoids a division by zero.
double TextField::scale() const {
    return font_ != nullptr && font_->size > 0 ? fontSize_ / font_->size : 1.0;
}

const std::vector<TextField::Line>& TextField::lines() const {
    layout();
    return lines_;
}

const std::vector<TextField::GlyphQuad>& TextField::glyphs() const {
    layout();
    return glyphs_;
}

void TextField::layout() const {
    if (!dirty_) {
        return;
    }
    // Cleared before the early return, so an empty field counts as laid out, with both lists
    // empty.
    dirty_ = false;
    lines_.clear();
    glyphs_.clear();
    if (font_ == nullptr || text_.empty()) {
        return;
    }
    const Metrics m{*font_, scale(), kerning_};

    std::vector<std::u32string> raw;
    const std::u32string all = decodeUtf8(text_);
    std::u32string para;
    for (char32_t cp : all) {
        if (cp == U'\n') {
            wrapParagraph(para, m, width_, raw);
            // Since '\r' is skipped below, "\r\n" acts as one break. A tab becomes a single space
            // and can therefore be a wrapping point.
            para.clear();
        } else if (cp != U'\r') {
            para.push_back(cp == U'\t' ? U' ' : cp);
        }
    }
    wrapParagraph(para, m, width_, raw);

    const double lineHeight = font_->lineHeight * m.scale;
    std::size_t count = raw.size();
    if (lineHeight > 0) {
        // A height of 50 with lines of 16 gives floor(3.125) = 3 lines. At least one is kept, even
        // if it is taller than the box.
        const auto fit = static_cast<std::size_t>(std::floor((height_ + kFitSlack) / lineHeight));
        count = std::min(count, std::max<std::size_t>(1, fit));
    }
    const double total = static_cast<double>(count) * lineHeight;
    double top = 0;
    if (vAlign_ == VAlign::Center) {
        // Three lines of 16 in a height of 50 start at 1. A single line of 16 in a height of 10
        // starts at -3 and sticks out equally above and below.
        top = (height_ - total) / 2;
    } else if (vAlign_ == VAlign::Bottom) {
        top = height_ - total;
    }

    for (std::size_t i = 0; i < count; ++i) {
        const std::u32string& run = raw[i];
        Line line;
        line.text = encodeUtf8(run);
        line.width = m.width(run);
        line.y = top + static_cast<double>(i) * lineHeight;
        if (hAlign_ == HAlign::Center) {
            line.x = (width_ - line.width) / 2;
        } else if (hAlign_ == HAlign::Right) {
            line.x = width_ - line.width;
        }
        line.firstGlyph = static_cast<int>(glyphs_.size());
        double pen = line.x;
        char32_t prev = 0;
        for (char32_t cp : run) {
            // Kerning shifts this glyph and so comes before it is placed; the advance moves the
            // pen for the next one and comes after.
            pen += m.kern(prev, cp);
            if (const Glyph* g = font_->glyph(static_cast<int>(cp))) {
                // Glyphs without pixels, such as a typical space, move the pen but add no quad, so
                // glyphCount can be smaller than the number of characters.
                if (g->region.w > 0 && g->region.h > 0) {
                    glyphs_.push_back({g,
                                       {pen + g->xOffset * m.scale, line.y + g->yOffset * m.scale,
                                        g->region.w * m.scale, g->region.h * m.scale}});
                }
            }
            pen += m.advance(cp);
            prev = cp;
        }
        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        lines_.push_back(std::move(line));
    }
}

void TextField::draw(Renderer& renderer, const Matrix& world, double alpha) const {
    if (font_ == nullptr) {
        return;
    }
    const Texture& page = font_->page;
    // The colour is read here and is no part of the layout, so changing it needs no dirty mark.
    for (const GlyphQuad& q : glyphs()) {
        // A copy, because the glyph belongs to the font and must not shift. With the font page at
        // x = 512, a glyph at x = 20 is read from x = 532.
        TextureRegion region = q.glyph->region;
        region.x += page.region.x; // the font's page may itself sit inside an atlas
        region.y += page.region.y;
        renderer.drawRegion(page.page, page.pageWidth, page.pageHeight, region, q.rect, world,
                            colour, alpha, false);
    }
}

} // namespace skarnel
