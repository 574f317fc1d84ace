/*
 * Checks the line reader and the number parsers that text formats build on: what is dropped from a
 * source, which line numbers survive, how an error is worded, and which words count as numbers.
 */
#include <gtest/gtest.h>

#include "TextSource.hpp"

namespace skarnel::assetkit {
namespace {

TEST(TextSource, DropsCommentsAndBlankLinesButKeepsLineNumbers) {
    const TextSource src = TextSource::fromText("a.txt",
                                                "# a comment line\r\n"
                                                "\n"
                                                "size 4 2   # trailing comment\n"
                                                "glyphs !\"#$\n" // a '#' inside a word is text
                                                "  \t  \n"
                                                "row#1\t# comment after a tab\n"
                                                "last");
    const auto& lines = src.lines();
    ASSERT_EQ(lines.size(), 4u);
    const std::pair<int, const char*> want[] = {
        {3, "size 4 2"}, {4, "glyphs !\"#$"}, {6, "row#1"}, {7, "last"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].number, want[i].first);
        EXPECT_EQ(lines[i].text, want[i].second);
    }
    EXPECT_EQ(lines[0].raw, "size 4 2   # trailing comment");
    try {
        src.fail(6, "bad row");
        ADD_FAILURE();
    } catch (const SourceError& e) {
        EXPECT_STREQ(e.what(), "a.txt:6: bad row");
    }
    EXPECT_THROW(TextSource::load("/nonexistent/file.sprite"), SourceError);
}

TEST(TextSource, NumbersMustBeWholeWords) {
    int i = 0;
    double d = 0;
    EXPECT_TRUE(parseInt("42", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(parseInt("-7", i));
    EXPECT_TRUE(parseInt("+3", i));
    EXPECT_EQ(i, 3);
    // The entire text must be used up, so trailing letters, a fraction or a leading space make it
    // fail.
    for (const char* bad : {"", "4x", "x4", "4.5", " 4"})
        EXPECT_FALSE(parseInt(bad, i)) << bad;
    EXPECT_TRUE(parseDouble("0.25", d));
    EXPECT_DOUBLE_EQ(d, 0.25);
    EXPECT_TRUE(parseDouble("-1e-3", d));
    for (const char* bad : {"", "1.2.3", "fast", "1,5"})
        EXPECT_FALSE(parseDouble(bad, d)) << bad;
}

} // namespace
} // namespace skarnel::assetkit
