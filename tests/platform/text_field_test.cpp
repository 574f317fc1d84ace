/*
 * Checks how a text field breaks, places and scales its text, using a made-up font with small
 * whole metrics so that positions can be worked out by hand. The tests build a field on that font,
 * change its alignment, size or text where needed, and read back lines() for text, position and
 * width and glyphs() for the picture rectangles. A setter's effect has to show in the next read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextField.hpp"

namespace skarnel {
namespace {

/// Size 10, line height 12; capitals advance 6 with 5 x 8 pictures 2 below the line top, a
/// space advances 4, and "AV" kerns by -2.
BitmapFont fixtureFont() {
    BitmapFont f;
    f.name = "fixture";
    f.size = 10;
    f.lineHeight = 12;
    f.base = 10;
    for (int c = 'A'; c <= 'Z'; ++c) {
        // The pictures sit side by side, 5 wide, so 'C' starts at x 10 on the page.
        f.glyphs[c] = Glyph{c, {(c - 'A') * 5, 0, 5, 8}, 0, 2, 6};
    }
    // An empty picture with an advance: a space moves the pen by 4 but adds no entry to glyphs().
    f.glyphs[' '] = Glyph{' ', {0, 0, 0, 0}, 0, 0, 4};
    f.kernings[{'A', 'V'}] = -2;
    return f;
}

std::vector<std::string> lineTexts(const TextField& t) {
    std::vector<std::string> out;
    for (const auto& l : t.lines()) {
        out.push_back(l.text);
    }
    return out;
}

struct WrapCase {
    const char* text;
    double boxWidth;
    std::vector<std::string> lines;
};

TEST(TextField, WrapsAtSpacesAndLineBreaksAndCutsOverlongWords) {
    const BitmapFont font = fixtureFont();
    const WrapCase cases[] = {
        {"AB CD", 100, {"AB CD"}},
        {"AB CD", 28, {"AB CD"}}, // exactly fits
        {"AB CD", 27.5, {"AB", "CD"}},
        {"AB CD EF", 20, {"AB", "CD", "EF"}},
        {"AB  CD", 100, {"AB  CD"}},   // inner spaces are kept
        {"AB   CD", 13, {"AB", "CD"}}, // spaces at a break are dropped
        {"AB\nCD", 100, {"AB", "CD"}},
        {"AB\n\nCD", 100, {"AB", "", "CD"}},
        {"AB CD\nE", 20, {"AB", "CD", "E"}},
        {"ABCDEFGH", 20, {"ABC", "DEF", "GH"}},
        {"X ABCDEFGH", 20, {"X", "ABC", "DEF", "GH"}},
        {"  AB", 100, {"  AB"}}, // leading spaces indent
        {"AB  ", 100, {"AB"}},   // trailing ones do not count
    };
    // Widths sum the advances: "AB CD" is 12 + 4 + 12 = 28, so a box of 28 holds it and 27.5 does
    // not. In a box of 20 three capitals take 18 and a fourth would need 24, so a long word is cut
    // after every third letter.
    for (const WrapCase& c : cases) {
        TextField t(c.boxWidth, 1000, c.text, &font);
        EXPECT_EQ(lineTexts(t), c.lines) << c.text << " in " << c.boxWidth;
    }
}

struct AlignCase {
    HAlign h;
    VAlign v;
    double firstX; // pen start of the 28-wide line "AB CD" in a 100 x 40 box
    double firstY; // top of the single 12-high line
};

TEST(TextField, AlignsLinesInTheBox) {
    const BitmapFont font = fixtureFont();
    const AlignCase cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},
        {HAlign::Center, VAlign::Center, 36, 14},
        {HAlign::Right, VAlign::Bottom, 72, 28},
    };
    // Centring gives (100 - 28) / 2 = 36 and (40 - 12) / 2 = 14; right and bottom give 100 - 28 =
    // 72 and 40 - 12 = 28.
    for (const AlignCase& c : cases) {
        TextField t(100, 40, "AB CD", &font);
        t.setHAlign(c.h);
        t.setVAlign(c.v);
        ASSERT_EQ(t.lines().size(), 1u);
        EXPECT_DOUBLE_EQ(t.lines()[0].x, c.firstX);
        EXPECT_DOUBLE_EQ(t.lines()[0].y, c.firstY);
        EXPECT_DOUBLE_EQ(t.lines()[0].width, 28);
        ASSERT_EQ(t.glyphs().size(), 4u); // the space has no picture
        // Index 2 is the C, which starts after A, B and the space: 6 + 6 + 4 = 16.
        EXPECT_DOUBLE_EQ(t.glyphs()[2].rect.x, c.firstX + 16);
        EXPECT_DOUBLE_EQ(t.glyphs()[2].rect.y, c.firstY + 2);
    }
}

TEST(TextField, MultiLineBlockIsCentredAsAWhole) {
    const BitmapFont font = fixtureFont();
    TextField t(20, 60, "AB CD EF", &font);
    // No alignment is set, so this also pins the defaults: centred both ways.
    ASSERT_EQ(t.lines().size(), 3u);
    EXPECT_DOUBLE_EQ(t.lines()[0].y, 12); // (60 - 36) / 2
    EXPECT_DOUBLE_EQ(t.lines()[2].y, 36);
    EXPECT_DOUBLE_EQ(t.lines()[1].x, 4); // (20 - 12) / 2
}

TEST(TextField, FontSizeScalesEverything) {
    const BitmapFont font = fixtureFont();
    TextField t(100, 100, "AB", &font, 20);
    t.setHAlign(HAlign::Left);
    t.setVAlign(VAlign::Top);
    EXPECT_DOUBLE_EQ(t.scale(), 2);
    ASSERT_EQ(t.glyphs().size(), 2u);
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.x, 12);
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.y, 4);
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.w, 10);
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.h, 16);
    t.setText("AB\nCD");
    EXPECT_DOUBLE_EQ(t.lines()[1].y, 24);
    // At twice the size "AB CD" (56 wide) no longer fits 40.
    t.setText("AB CD");
    t.setSize(40, 100);
    EXPECT_EQ(t.lines().size(), 2u);
}

TEST(TextField, KerningMovesThePen) {
    const BitmapFont font = fixtureFont();
    TextField t(100, 20, "AVA", &font);
    t.setHAlign(HAlign::Left);
    // With the pair applied the advances give 6 - 2 + 6 + 6 = 16, and without it 18.
    EXPECT_DOUBLE_EQ(t.lines()[0].width, 16);
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.x, 4);
    EXPECT_DOUBLE_EQ(t.glyphs()[2].rect.x, 10); // no pair for "VA"
    t.setKerning(false);
    EXPECT_DOUBLE_EQ(t.lines()[0].width, 18);
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.x, 6);
}

TEST(TextField, LinesBeyondTheBoxHeightAreDroppedButOneAlwaysShows) {
    const BitmapFont font = fixtureFont();
    // Two lines take 24 of the 25 units and a third would need 36. A height of 5 is too low for
    // even one line, yet the first is kept.
    TextField t(20, 25, "AB CD EF", &font);
    EXPECT_EQ(lineTexts(t), (std::vector<std::string>{"AB", "CD"}));
    t.setSize(20, 5);
    EXPECT_EQ(lineTexts(t), (std::vector<std::string>{"AB"}));
}

TEST(TextField, UnknownCharactersAndNoFontDrawNothing) {
    const BitmapFont font = fixtureFont();
    // The literal is split because a hex escape takes in every hex digit that follows, so \xA9
    // written straight before B would swallow the B.
    TextField t(100, 20,
                "A\xC3\xA9"
                "B",
                &font); // an accented letter the font lacks
    t.setHAlign(HAlign::Left);
    ASSERT_EQ(t.lines().size(), 1u);
    EXPECT_EQ(t.lines()[0].text, "A\xC3\xA9"
                                 "B");
    EXPECT_EQ(t.glyphs().size(), 2u);
    // B lands right after A: the missing character adds no width, though it stays in the line's
    // text.
    EXPECT_DOUBLE_EQ(t.glyphs()[1].rect.x, 6);
    TextField none(100, 20, "AB", nullptr);
    EXPECT_TRUE(none.lines().empty());
    // The text given earlier is laid out once a font arrives, at the font's own size since none
    // was asked for.
    none.setFont(&font);
    EXPECT_DOUBLE_EQ(none.fontSize(), 10);
    EXPECT_EQ(none.lines().size(), 1u);
}

} // namespace
} // namespace skarnel
