/*
 * Checks the path from sprite text to atlas files: sources are compiled with a palette into named
 * frames, the frames are packed onto pages, and the pages are written as PNG and XML. Compiler
 * tests compare pixels with hand-worked pictures and check which line an error names. Packer tests
 * use many random frames to check the placement rules, then decode a written page to compare it
 * with the packed one. Tests that need folders of their own create them under the system's
 * temporary directory and clear them before and after use.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "Atlas.hpp"
#include "Sprite.hpp"

namespace skarnel::assetkit {
namespace {

// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation at compile time.
const std::string kFixtures = SKARNEL_TEST_FIXTURES "/tools";
const std::string kContent = SKARNEL_CONTENT_DIR;

Palette palette() { return Palette::load(kContent + "/palette.txt"); }

// Reads a PNG through libpng's simplified interface and packs each pixel as 0xRRGGBBAA, the layout
// of Image: bytes fb f2 36 ff become 0xfbf236ff.
Image decodePng(const std::vector<std::uint8_t>& bytes) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()));
    // The format must be set after the header is read, which fills in the file's own format, and
    // before PNG_IMAGE_SIZE, which derives the buffer size from it. With RGBA that is 4 bytes a
    // pixel; the row stride of 0 below means rows without padding.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(img));
    EXPECT_TRUE(png_image_finish_read(&img, nullptr, raw.data(), 0, nullptr));
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = (Rgba(raw[4 * i]) << 24) | (Rgba(raw[4 * i + 1]) << 16) |
                        (Rgba(raw[4 * i + 2]) << 8) | raw[4 * i + 3];
    return out;
}

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty vector.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SpriteCompiler, CompilesRowsColoursScaleFillFramesAndRepeats) {
    const auto frames = compileSprites(TextSource::load(kFixtures + "/tiny.sprite"), palette());
    // A sprite with a single frame keeps its plain name, while several frames are numbered from
    // 000. A frame with its own name still uses up a number, which is why blinkShut is followed by
    // blink_002.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].name, "gem");
    EXPECT_EQ(frames[1].name, "blink_000");
    EXPECT_EQ(frames[2].name, "blinkShut");
    EXPECT_EQ(frames[3].name, "blink_002");

    // gem: 3 x 2 source pixels at scale 2; 'X' is a local colour with alpha 0x80.
    const Image& gem = frames[0].image;
    ASSERT_EQ(gem.width, 6);
    ASSERT_EQ(gem.height, 4);
    // One entry per source pixel. Halving the coordinates maps each 2 x 2 block back to its
    // source: picture pixel (5, 3) is compared with expected[1][2].
    const Rgba expected[2][3] = {{0x000000ff, 0x10203080, 0xffffffff},
                                 {0xfbf236ff, kTransparent, kTransparent}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(gem.at(x, y), expected[y / 2][x / 2]) << x << "," << y;

    // blink: the short row is padded with the fill colour; frame 2 repeats frame 0.
    const Image& open = frames[1].image;
    EXPECT_EQ(open.at(0, 0), 0xffffffffu);
    EXPECT_EQ(open.at(1, 0), 0xfbf236ffu);
    EXPECT_EQ(open.at(0, 1), 0xac3232ffu);
    EXPECT_EQ(open.at(1, 1), 0x000000ffu);
    EXPECT_EQ(frames[2].image.at(1, 1), kTransparent);
    EXPECT_EQ(frames[3].image, open);
}

TEST(SpriteCompiler, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* words;
    };
    const Case cases[] = {
        {"sprite a\nsize 2 2\nframe\nkk\nkkk\n", 5, "width is 2"},
        {"sprite a\nsize 2 2\nframe\nkk\nframe\nkk\nkk\n", 3, "1 rows"},
        {"sprite a\nsize 2 2\nframe\nkk\nkk\nkk\n", 6, "more rows"},
        {"sprite a\nsize 2 2\nframe\nk?\nkk\n", 4, "unknown colour '?' in column 2"},
        {"sprite a\nsize 1 1\nframe\nk\nrepeat 3\n", 5, "only 1 frames"},
        {"sprite a\nframe\n", 2, "needs 'size"},
        {"sprite a\nsize 1 1\ncolors\n  X 12345\nframe\nX\n", 4, "six hex digits"},
        {"frame\n", 1, "outside a sprite"},
        {"sprite a\nsize 1 1\nframe\nk\nsize 2 2\n", 5, "before the first frame"},
    };
    for (const auto& c : cases) {
        try {
            compileSprites(TextSource::fromText("art/x.sprite", c.text), palette());
            ADD_FAILURE() << "no error for:\n" << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.file(), "art/x.sprite");
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the text begins with file:line: and a space.
            EXPECT_EQ(
                std::string(e.what()).rfind("art/x.sprite:" + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
        }
    }
}

TEST(SpriteCompiler, GeneratedPicturesDrawTheirLayersInOrder) {
    const auto frames = compileSprites(
        TextSource::fromText("gen.sprite",
                             "sprite bands\nsize 4 6\nscale 2\ngenerated\n"
                             "  gradient 0 6 0 k w   # hard bands: rows 0-2 black, 3-5 white\n"
                             "  rect R 1 1 2 1\n"
                             "  speckleOn w y 1 3    # density 1: every white pixel turns yellow\n"
                             "end\n"
                             "sprite land\nsize 64 32\ngenerated\n  hills g 16 6 2 7\nend\n"),
        palette());
    ASSERT_EQ(frames.size(), 2u);
    const Image& bands = frames[0].image;
    ASSERT_EQ(bands.width, 8);
    ASSERT_EQ(bands.height, 12);
    // Walks the 4 x 6 source pixels and samples the lower right picture pixel of each 2 x 2 block,
    // so source (1, 1) is read at (3, 3). The yellow test comes first because the speckles are
    // drawn last and replace the white rows, leaving the black and red ones alone.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) {
            const Rgba want = y >= 3                         ? 0xfbf236ffu
                              : (y == 1 && x >= 1 && x <= 2) ? 0xac3232ffu
                                                             : 0x000000ffu;
            EXPECT_EQ(bands.at(2 * x + 1, 2 * y + 1), want) << x << "," << y;
        }

    // Hills fill from their surface down, and the surface meets itself across the edges so
    // the picture tiles side by side.
    const Image& land = frames[1].image;
    // Row of the first filled pixel from the top, or the picture's height for an empty column.
    auto surface = [&](int x) {
        int y = 0;
        while (y < land.height && land.at(x, y) == kTransparent)
            ++y;
        return y;
    };
    // Rows count downward, so the lowest point of the surface has the largest y. Starting from the
    // opposite extremes lets the first column set both values.
    int lowest = 0, highest = land.height;
    for (int x = 0; x < land.width; ++x) {
        lowest = std::max(lowest, surface(x));
        highest = std::min(highest, surface(x));
        EXPECT_EQ(land.at(x, land.height - 1), 0x6abe30ffu);
    }
    EXPECT_GE(lowest - highest, 4);
    // When the picture is tiled, the last column stands beside the first, so their surfaces may
    // differ by one row at most.
    EXPECT_LE(std::abs(surface(0) - surface(land.width - 1)), 1);
}

TEST(SpriteCompiler, GeneratedLayerErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"sprite a\nsize 4 4\ngenerated\n  clouds w\n", "unknown layer 'clouds'"},
        {"sprite a\nsize 4 4\ngenerated\n  gradient 0 4 0 k\n", "at least two colours"},
        {"sprite a\nsize 4 4\ngenerated\n  flat ?\n", "unknown colour '?'"},
        {"sprite a\nsize 4 4\ngenerated\n  speckle w 2 1 0 4\n", "from 0"},
    };
    for (const auto& [text, words] : cases) {
        try {
            compileSprites(TextSource::fromText("g.sprite", text), palette());
            ADD_FAILURE() << text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line(), 4) << e.what();
            EXPECT_NE(e.message().find(words), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteCompiler, ATextureNameUsedTwiceInAFolderIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() / "assetkit_dup_test";
    // Clears what an interrupted earlier run may have left, since any extra sprite file here would
    // be compiled too.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.sprite") << "sprite same\nsize 1 1\nframe\nk\n";
    std::ofstream(dir / "b.sprite") << "\nsprite same\nsize 1 1\nframe\nw\n";
    try {
        compileSpriteFolder(dir.string(), palette());
        ADD_FAILURE() << "duplicate name accepted";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.line(), 4);
        EXPECT_NE(e.message().find("a.sprite:3"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// Frames with sides of 1 to 90 pixels and random opaque colours. A fixed seed makes a failure
// repeatable. The zero-padded numbers make name order equal number order for up to 1000 frames,
// and the final shuffle ensures the packer cannot rely on receiving them sorted.
std::vector<SpriteFrame> randomFrames(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, 90);
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < count; ++i) {
        Image img(side(rng), side(rng));
        for (auto& p : img.pixels)
            p = rng() | 0xffu;
        char name[32];
        std::snprintf(name, sizeof name, "thing_%03d", i);
        frames.push_back({name, img, "x.sprite", i + 1});
    }
    std::shuffle(frames.begin(), frames.end(), rng);
    return frames;
}

TEST(AtlasPacker, PlacesEveryFrameWithoutOverlapOnPagesWithinTheLimit) {
    for (const int maxSide : {2048, 256}) { // 256 forces several pages
        const auto frames = randomFrames(300, 7);
        const Atlas atlas = packAtlas(frames, maxSide);
        ASSERT_EQ(atlas.placements.size(), frames.size());
        if (maxSide == 256) {
            EXPECT_GT(atlas.pages.size(), 1u);
        }
        for (std::size_t i = 0; i < atlas.placements.size(); ++i) {
            const Placement& a = atlas.placements[i];
            char expected[32];
            // The shuffled input must come back sorted, so placement i carries number i.
            std::snprintf(expected, sizeof expected, "thing_%03zu", i);
            EXPECT_EQ(a.name, expected); // in name order
            const Image& page = atlas.pages[static_cast<std::size_t>(a.page)];
            EXPECT_LE(page.width, maxSide);
            EXPECT_LE(page.height, maxSide);
            // These bounds are fatal because the pixel checks below read one pixel outside the
            // region on each side. A picture 90 wide at x = 1 needs a page at least 92 wide.
            ASSERT_GE(a.x, 1);
            ASSERT_GE(a.y, 1);
            ASSERT_LE(a.x + a.width + 1, page.width);
            ASSERT_LE(a.y + a.height + 1, page.height);
            // The picture on the page is the frame's, and its border repeats its edge.
            const auto src = std::find_if(frames.begin(), frames.end(),
                                          [&](const SpriteFrame& f) { return f.name == a.name; });
            EXPECT_EQ(page.at(a.x, a.y), src->image.at(0, 0));
            EXPECT_EQ(page.at(a.x - 1, a.y - 1), src->image.at(0, 0));
            EXPECT_EQ(page.at(a.x + a.width - 1, a.y + a.height - 1),
                      src->image.at(a.width - 1, a.height - 1));
            EXPECT_EQ(page.at(a.x + a.width, a.y + a.height),
                      src->image.at(a.width - 1, a.height - 1));
            // Starting at i + 1 compares each pair once. Borders count as part of a region: a
            // picture 10 wide at x = 1 occupies columns 0 to 11, so a neighbour to its right may
            // start at x = 13 at the earliest, with its own border in column 12.
            for (std::size_t j = i + 1; j < atlas.placements.size(); ++j) {
                const Placement& b = atlas.placements[j];
                if (a.page != b.page) continue;
                // The regions and their borders never overlap.
                const bool apart = a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 ||
                                   a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
        }
    }
}

TEST(AtlasPacker, APictureTooBigForAPageIsAnError) {
    // The width of 300 exceeds the page side of 256, so no arrangement can fit it, even though the
    // height would.
    std::vector<SpriteFrame> frames = {{"huge", Image(300, 10), "big.sprite", 4}};
    EXPECT_THROW(packAtlas(frames, 256), std::runtime_error);
}

TEST(AtlasPacker, WritesPagesThatDecodeToThePackedPixelsAndDescribesThem) {
    const auto dir = std::filesystem::temp_directory_path() / "assetkit_atlas_test";
    std::filesystem::remove_all(dir);
    // A stale second page from an earlier, bigger build must go.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "game_1.png") << "old";
    std::ofstream(dir / "game_1.xml") << "old";
    const auto frames = compileSprites(TextSource::load(kFixtures + "/tiny.sprite"), palette());
    writeAtlas(frames, dir.string(), "game");
    EXPECT_FALSE(std::filesystem::exists(dir / "game_1.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game_1.xml"));
    // Packs the same frames again to get the expected pixels and positions. This works because
    // packing is repeatable, and the file must match it after a full encode and decode.
    const Atlas atlas = packAtlas(frames);
    EXPECT_EQ(decodePng(readBytes((dir / "game_0.png").string())), atlas.pages[0]);
    std::ifstream xml(dir / "game_0.xml");
    std::stringstream ss;
    ss << xml.rdbuf();
    const std::string text = ss.str();
    EXPECT_NE(text.find("<TextureAtlas imagePath=\"game_0.png\">"), std::string::npos);
    for (const auto& p : atlas.placements) {
        // The whole element is matched as text, so attribute order and spacing count as well as
        // the numbers.
        const std::string sub = "<SubTexture name=\"" + p.name + "\" x=\"" + std::to_string(p.x) +
                                "\" y=\"" + std::to_string(p.y) + "\" width=\"" +
                                std::to_string(p.width) + "\" height=\"" +
                                std::to_string(p.height) + "\"/>";
        EXPECT_NE(text.find(sub), std::string::npos) << sub;
    }
    std::filesystem::remove_all(dir);
}

TEST(AtlasPacker, TheSameSourcesGiveTheSameBytes) {
    // The real game sprites when there are any, else the fixtures.
    std::string folder = kContent + "/sprites/game";
    if (!std::filesystem::exists(folder)) folder = kFixtures;
    // Both runs start from the folder itself, so reading order, compiling and packing must all
    // repeat, not just the encoding.
    const auto first = packAtlas(compileSpriteFolder(folder, palette()));
    const auto second = packAtlas(compileSpriteFolder(folder, palette()));
    // Fatal, because the loop indexes both page lists by the size of the first.
    ASSERT_EQ(first.pages.size(), second.pages.size());
    for (std::size_t i = 0; i < first.pages.size(); ++i)
        EXPECT_EQ(encodePng(first.pages[i]), encodePng(second.pages[i]));
    EXPECT_EQ(atlasXml(first, 0, "game_0.png"), atlasXml(second, 0, "game_0.png"));
}

} // namespace
} // namespace skarnel::assetkit
