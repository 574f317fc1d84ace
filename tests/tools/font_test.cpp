/*
 * Checks the tool code that turns glyphs drawn as text into a font: metrics, a pixel page and the
 * XML that describes them. One test builds a tiny font written here, one feeds in broken sources
 * and checks the file, line and wording of the error, and one builds the game's own fonts from the
 * content folder. TextSource supplies the text in all three, from a string or from disk.
 */
#include <gtest/gtest.h>

#include "Font.hpp"
#include "Image.hpp"

namespace skarnel::assetkit {
namespace {

const std::string kFixtures = SKARNEL_TEST_FIXTURES "/tools";
const std::string kContent = SKARNEL_CONTENT_DIR;

std::string fullFixture() {
    // A and B drawn in full, every other printable character as one dot, so the font is complete.
    std::string text = "font mini\nsize 4\nlineHeight 5\ntop 1\nascent 3\ndescent 1\nspacing "
                       "1\nspace 2\nshadow 102030\n"
                       "kern AB -1\nglyphs AB\n.X. XX\nX.X XX\nXXX XX\n... .X\n";
    std::string rest;
    for (int c = 33; c <= 126; ++c)
        if (c != 'A' && c != 'B') rest += static_cast<char>(c);
    text += "glyphs " + rest + "\n";
    // Ascent 3 plus descent 1 ask for four rows; the dots go in row 2, the last one above the
    // baseline.
    for (int row = 0; row < 4; ++row) {
        for (std::size_t i = 0; i < rest.size(); ++i)
            text += row == 2 ? "X " : ". ";
        text += "\n";
    }
    return text;
}

TEST(FontGenerator, GlyphMetricsFollowTheMap) {
    const Font f = buildFont(TextSource::fromText("mini.font", fullFixture()));
    EXPECT_EQ(f.face, "mini");
    EXPECT_EQ(f.size, 4);
    EXPECT_EQ(f.lineHeight, 5);
    EXPECT_EQ(f.base, 4); // top 1 + ascent 3
    // The 92 dots, A, B and the space, which has no drawing of its own.
    ASSERT_EQ(f.glyphs.size(), 95u);

    const FontGlyph& a = f.glyphs.at('A'); // ink rows 0..2 of 4, width 3, plus a 1-pixel shadow
    // The width is 3 of ink plus 1 of shadow, while the advance is 3 of ink plus the spacing of 1,
    // so the shadow does not push the next letter away. The y offset is top 1 plus first ink row
    // 0.
    EXPECT_EQ(a.width, 4);
    EXPECT_EQ(a.height, 4);
    EXPECT_EQ(a.yOffset, 1);
    EXPECT_EQ(a.xAdvance, 4);
    const FontGlyph& b = f.glyphs.at('B'); // a descender: ink rows 0..3
    EXPECT_EQ(b.height, 5);
    EXPECT_EQ(b.xAdvance, 3);
    const FontGlyph& space = f.glyphs.at(' ');
    EXPECT_EQ(space.width, 0);
    // The space's advance is the `space` value as it stands, with no spacing added.
    EXPECT_EQ(space.xAdvance, 2);
    EXPECT_EQ(f.kernings.at({'A', 'B'}), -1);

    // Ink is white, the shadow sits one pixel down and right, the rest is clear.
    EXPECT_EQ(f.page.at(a.x + 1, a.y), 0xffffffffu);
    EXPECT_EQ(f.page.at(a.x + 2, a.y + 1), 0xffffffffu);
    EXPECT_EQ(f.page.at(a.x, a.y), kTransparent);
    EXPECT_EQ(f.page.at(a.x + 1, a.y + 1), kTransparent); // the hole of the A: no ink up-left of it
    // Each shadow pixel has ink one up and to the left: (3, 2) from (2, 1), (1, 3) from (0, 2) and
    // (3, 3) from (2, 2). The colour 102030 gets ff as its alpha, in the lowest byte.
    EXPECT_EQ(f.page.at(a.x + 3, a.y + 2), 0x102030ffu);
    EXPECT_EQ(f.page.at(a.x + 1, a.y + 3), 0x102030ffu);
    EXPECT_EQ(f.page.at(a.x + 3, a.y + 3), 0x102030ffu);

    const std::string xml = fontXml(f, "mini.png");
    EXPECT_NE(xml.find("<info face=\"mini\" size=\"4\""), std::string::npos);
    EXPECT_NE(xml.find("<common lineHeight=\"5\" base=\"4\""), std::string::npos);
    EXPECT_NE(xml.find("<page id=\"0\" file=\"mini.png\"/>"), std::string::npos);
    // Position is read from the built font, so the check does not depend on where on the page the
    // glyph lands.
    EXPECT_NE(xml.find("<char id=\"65\" x=\"" + std::to_string(a.x) + "\" y=\"" +
                       std::to_string(a.y) +
                       "\" width=\"4\" height=\"4\" xoffset=\"0\" yoffset=\"1\" xadvance=\"4\" "
                       "page=\"0\" chnl=\"15\"/>"),
              std::string::npos);
    EXPECT_NE(xml.find("<kerning first=\"65\" second=\"66\" amount=\"-1\"/>"), std::string::npos);
}

TEST(FontGenerator, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string text;
        int line;
        const char* words;
    };
    const std::string head = "font m\nsize 4\nlineHeight 5\nascent 1\ndescent 0\nspace 2\n";
    const Case cases[] = {
        {head + "glyphs AB\nX XX\n", 8, "glyphs missing"}, // reported at the last line
        {head + "glyphs AB\nX\n", 8, "row has 1 glyphs"},
        {head + "glyphs A\nXo\n", 8, "'X' for ink"},
        {head + "glyphs AA\nX X\n", 7, "already drawn"},
        {"font m\nglyphs A\nX\n", 2, "'ascent' and 'descent'"},
        {"font m\nsize big\n", 2, "whole number"},
    };
    for (const auto& c : cases) {
        try {
            // An exception other than SourceError is not caught below and fails the whole test.
            buildFont(TextSource::fromText("f.font", c.text));
            ADD_FAILURE() << "no error for:\n" << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.file(), "f.font");
            if (c.line > 0) {
                EXPECT_EQ(e.line(), c.line) << e.what();
            }
            EXPECT_NE(e.message().find(c.words), std::string::npos) << e.what();
        }
    }
}

TEST(FontGenerator, TheGameFontsHoldPrintableAsciiAtTheirDocumentedSizes) {
    struct Case {
        const char* file;
        int size, lineHeight, capHeight;
    };
    for (const Case c : {Case{"editUndo_0", 12, 12, 8}, Case{"skar_0", 8, 10, 6}}) {
        const Font f = buildFont(TextSource::load(kContent + "/fonts/" + c.file + ".font"));
        EXPECT_EQ(f.face, c.file);
        EXPECT_EQ(f.size, c.size);
        EXPECT_EQ(f.lineHeight, c.lineHeight);
        for (int ch = kFirstChar; ch <= kLastChar; ++ch) {
            // ASSERT leaves the test here, since at() would throw for a missing glyph.
            ASSERT_TRUE(f.glyphs.count(ch)) << c.file << " lacks " << ch;
            const FontGlyph& g = f.glyphs.at(ch);
            EXPECT_GT(g.xAdvance, 0) << c.file << " " << ch;
            EXPECT_LE(g.x + g.width, f.page.width);
            EXPECT_LE(g.y + g.height, f.page.height);
        }
        // Capitals stand on the baseline and are capHeight tall (the shadow adds one row).
        const int shadow = std::string(c.file) == "editUndo_0" ? 1 : 0;
        for (int ch = 'A'; ch <= 'Z'; ++ch) {
            const FontGlyph& g = f.glyphs.at(ch);
            if (ch == 'Q') continue; // its tail may dip
            // In editUndo_0 a capital's picture is 9 rows high, 8 of ink and 1 of shadow; in
            // skar_0 it is 6 with no shadow row to take off.
            EXPECT_EQ(g.height - shadow, c.capHeight) << c.file << " " << static_cast<char>(ch);
            EXPECT_EQ(g.yOffset + g.height - shadow, f.base)
                << c.file << " " << static_cast<char>(ch);
        }
        // Building the same source twice has to give the same PNG bytes, so glyph placement may
        // not vary between builds.
        EXPECT_EQ(
            encodePng(f.page),
            encodePng(buildFont(TextSource::load(kContent + "/fonts/" + c.file + ".font")).page));
    }
}

} // namespace
} // namespace skarnel::assetkit
