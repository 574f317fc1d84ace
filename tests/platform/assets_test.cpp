/*
 * Loads small asset folders through AssetStore and checks what can then be looked up, drawn and
 * reported. The store tests queue a folder, start the load with a ratio callback and tick the
 * store until loading ends, and then ask for assets by kind and name. Broken or refused files are
 * written into a temporary copy of the fixture pack, and TraceCapture, created before the load or
 * lookups in question, counts the messages they cause. Textures are judged by their regions and by
 * drawing them with a software renderer whose surface is read back. The last test calls the atlas
 * parser directly on documents in memory.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AssetStore.hpp"
#include "platform/AtlasXml.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(SKARNEL_TEST_FIXTURES) / "assets";
// Upper bound on the ticks of a load, so that one which never ends fails its test instead of
// hanging the run.
constexpr int kMaxTicks = 1000;

// Creates the parent folders first, so a nested name such as "sub/up_0.xml" works. The stream is a
// temporary that closes at the end of its statement, so the file is complete on disk before a
// store reads it. Binary mode keeps the bytes as given.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A software renderer over a small surface, and an open mixer for the sounds.
class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RGBA32 names a byte order, not a word layout: the bytes lie in memory as R, G, B, A on
        // little and big endian alike, and drawnPixel relies on that when it reads single bytes.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        ASSERT_TRUE(sound_.mixerOpen());
        // The process id and the test's name keep tests that run in parallel processes out of each
        // other's folders. SetUp only clears the path; a test that needs the folder creates it by
        // copying or writing into it.
        temp_ = fs::temp_directory_path() /
                ("skarnel_assets_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(temp_);
    }
    // The stores are locals of the test bodies, so they and their textures are gone before the
    // renderer is destroyed here. The renderer goes before the surface because it draws into that
    // surface's pixels.
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        fs::remove_all(temp_);
    }

    /// Queues a folder, runs the load to its end and gives every reported ratio.
    static std::vector<double> loadAll(AssetStore& store, const fs::path& folder) {
        std::vector<double> ratios;
        store.enqueue(folder);
        // loadQueue only starts the load; the files are read in the ticks below. The callback
        // holds a reference to the local list, so the load has to finish before this function
        // returns.
        EXPECT_TRUE(store.loadQueue([&](double r) { ratios.push_back(r); }));
        for (int i = 0; i < kMaxTicks && store.loading(); ++i)
            store.tick();
        EXPECT_FALSE(store.loading());
        return ratios;
    }

    /// The colour (0xRRGGBBAA) that drawing `texture` at the origin leaves at pixel (x, y).
    Uint32 drawnPixel(const Texture* texture, int x, int y) {
        // Clears to fully transparent black, so a pixel the texture does not cover reads
        // 0x00000000 and differs from one painted opaque black, 0x000000FF.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copies the region at its own size to the origin, so (x, y) counts from the region's
        // corner, not the page's: for walk_001, whose region starts at x 8, pixel (3, 3) comes
        // from page column 11.
        const SDL_Rect src{texture->region.x, texture->region.y, texture->region.w,
                           texture->region.h};
        const SDL_Rect dst{0, 0, texture->region.w, texture->region.h};
        SDL_RenderCopy(renderer_, texture->page, &src, &dst);
        // SDL may batch draw commands; without the flush the surface could still hold the pixels
        // from before the copy.
        SDL_RenderFlush(renderer_);
        // Rows are pitch bytes apart, which may be more than width times 4, so the row offset has
        // to use the pitch.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return (Uint32(p[0]) << 24) | (Uint32(p[1]) << 16) | (Uint32(p[2]) << 8) | p[3];
    }

    // Strictly rising also means that no ratio is reported twice, so 1 arrives once and as the
    // last report. The ASSERT leaves only this helper; the calling test goes on.
    static void expectRisingToOne(const std::vector<double>& ratios) {
        ASSERT_FALSE(ratios.empty());
        EXPECT_GT(ratios.front(), 0.0);
        for (size_t i = 1; i < ratios.size(); ++i)
            EXPECT_GT(ratios[i], ratios[i - 1]);
        EXPECT_EQ(ratios.back(), 1.0); // exactly: the loading screen waits for 1
    }

    SoundSystem sound_{SoundClock::Ticks}; // outlives every store of a test
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Path of this test's own scratch folder, for tests that need files the fixture pack does not
    // have.
    fs::path temp_;
};

// Goes through the load by hand instead of using loadAll, because it also checks the state between
// loadQueue and the first tick.
TEST_F(AssetStoreTest, LoadsEveryKindOfAPackWithARatioRisingToOne) {
    AssetStore store(renderer_, kFixtures);
    store.enqueue("assets/pack"); // the game's own folder names resolve against the root
    std::vector<double> ratios;
    ASSERT_TRUE(store.loadQueue([&](double r) { ratios.push_back(r); }));
    EXPECT_EQ(store.progress(), 0.0);
    EXPECT_TRUE(ratios.empty()) << "nothing is reported before the first tick";
    for (int i = 0; i < kMaxTicks && store.loading(); ++i)
        store.tick();
    expectRisingToOne(ratios);
    EXPECT_GT(ratios.size(), 1u) << "a few files per tick, not all at once";

    // Atlas textures share the page, which keeps nearest sampling and blending.
    const Texture* walk1 = store.texture("walk_001");
    // The page is 32 wide with cells of 8, so walk_001 in the second cell starts at x 8 and
    // walk_002 in the third at 16.
    EXPECT_EQ(walk1->name, "walk_001");
    EXPECT_EQ(walk1->region.x, 8);
    EXPECT_EQ(walk1->region.w, 8);
    EXPECT_EQ(walk1->pageWidth, 32);
    ASSERT_NE(walk1->page, nullptr);
    EXPECT_EQ(walk1->page, store.texture("walk_000")->page);
    SDL_ScaleMode mode{};
    SDL_BlendMode blend{};
    SDL_GetTextureScaleMode(walk1->page, &mode);
    SDL_GetTextureBlendMode(walk1->page, &blend);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(drawnPixel(walk1, 3, 3), 0x00FF00FFu) << "the second cell of the page is green";

    // A picture no atlas uses is a texture of its own; atlas and font pages are not.
    EXPECT_EQ(store.texture("splash")->region.w, 6);
    // Names come from the file without its extension, so a page picture would show up as "game_0"
    // or "font_0" if it were also loaded as a plain picture.
    EXPECT_FALSE(store.hasTexture("game_0"));
    EXPECT_FALSE(store.hasTexture("font_0"));

    // One name in two namespaces.
    EXPECT_TRUE(store.hasTexture("jump"));
    ASSERT_TRUE(store.hasSound("jump"));
    EXPECT_NEAR(store.sound("jump").length(), 0.1, 1e-6);
    EXPECT_FALSE(store.sound("jump").empty());
    ASSERT_TRUE(store.hasMusic("music1"));
    EXPECT_NEAR(store.music("music1").length(), 0.25, 1e-3);
    EXPECT_FALSE(store.hasSound("music1"));

    ASSERT_TRUE(store.hasFont("font_0"));
    const BitmapFont& font = store.font("font_0");
    EXPECT_EQ(font.name, "tiny");
    EXPECT_EQ(font.size, 8);
    EXPECT_EQ(font.lineHeight, 9);
    EXPECT_EQ(font.base, 7);
    // Stops the test here when the glyph is missing, since the next lines dereference the pointer.
    ASSERT_NE(font.glyph('B'), nullptr);
    EXPECT_EQ(font.glyph('B')->region.x, 8);
    EXPECT_EQ(font.glyph('B')->xOffset, 1);
    EXPECT_EQ(font.glyph('A')->xAdvance, 9);
    EXPECT_NE(font.glyph(' '), nullptr) << "a space has an empty region but stays";
    EXPECT_EQ(font.kerning('A', 'B'), -1);
    EXPECT_NE(font.page.page, nullptr);
    EXPECT_EQ(font.page.pageWidth, 16);

    // Both .xml and .pex files are looked up through xml() by their bare name; "spark" is a
    // particle configuration, as its root element shows.
    EXPECT_STREQ(store.xml("levels").document_element().name(), "levels");
    EXPECT_EQ(store.xml("levels").document_element().attribute("numLevels").as_int(), 1);
    EXPECT_STREQ(store.xml("spark").document_element().name(), "particleEmitterConfig");
}

TEST_F(AssetStoreTest, BrokenFilesCountAsDoneAndAreTracedByName) {
    // Works on a copy, so the shared fixtures stay unchanged while the broken files load next to
    // good ones in the same run.
    fs::copy(kFixtures / "pack", temp_, fs::copy_options::recursive);
    writeFile(temp_ / "sounds" / "noise.wav", "not a wave file");
    writeFile(temp_ / "torn.xml", "<levels><level></levels>");
    writeFile(temp_ / "blank_0.xml",
              "<TextureAtlas imagePath=\"blank_0.png\">"
              "<SubTexture name=\"blank\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
              "</TextureAtlas>");
    // The atlas description is well formed and only its picture cannot be decoded. The failure is
    // therefore expected under the name of the atlas, blank_0.xml, in the loop below.
    writeFile(temp_ / "blank_0.png", "not a picture");
    // A second atlas on the page of the pack's own atlas. The page is 32 wide: "inside" ends at 0
    // + 8 = 8 and is kept, while "outside" would end at 28 + 8 = 36 and is dropped without taking
    // its neighbour along.
    writeFile(temp_ / "edge_0.xml",
              "<TextureAtlas imagePath=\"game_0.png\">"
              "<SubTexture name=\"inside\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>"
              "<SubTexture name=\"outside\" x=\"28\" y=\"0\" width=\"8\" height=\"8\"/>"
              "</TextureAtlas>");
    TraceCapture traces;
    AssetStore store(renderer_, temp_);
    const auto ratios = loadAll(store, temp_);
    expectRisingToOne(ratios);

    for (const char* broken : {"noise.wav", "torn.xml", "blank_0.xml"}) {
        int named = 0;
        for (const auto& line : traces.lines()) {
            if (line.find("failed to load") != std::string::npos &&
                line.find(broken) != std::string::npos) {
                ++named;
            }
        }
        EXPECT_EQ(named, 1) << broken;
    }
    EXPECT_FALSE(store.hasSound("noise"));
    EXPECT_FALSE(store.hasXml("torn"));
    EXPECT_FALSE(store.hasTexture("blank"));
    EXPECT_FALSE(store.hasTexture("blank_0")) << "a claimed page is not retried as a picture";
    EXPECT_TRUE(store.hasTexture("inside"));
    EXPECT_FALSE(store.hasTexture("outside")) << "a region beyond its page would read past it";
    EXPECT_EQ(traces.count("outside"), 1);
    // Everything sound is still in.
    EXPECT_TRUE(store.hasTexture("walk_000"));
    EXPECT_TRUE(store.hasSound("jump"));
    EXPECT_TRUE(store.hasFont("font_0"));
}

TEST_F(AssetStoreTest, RefusedDescriptionsAreNamedAndSummedUpInOneLine) {
    fs::copy(kFixtures / "pack", temp_, fs::copy_options::recursive);
    const auto pex = [](const std::string& fields) {
        return "<particleEmitterConfig>" + fields + "</particleEmitterConfig>";
    };
    // The absolute path of a picture that exists and even lies in the atlas's own folder, so
    // "rooted" is refused for the form of its path and not because a file is absent. The "../"
    // cases likewise point at real files one folder up.
    const std::string picture = (temp_ / "game_0.png").string(); // a real page, for the paths
    // The text is a std::string because some cases are built at run time; the other two members
    // point to literals.
    struct Case {
        const char* file;
        std::string text;
        const char* reason; // in the trace line that names the file
    };
    const Case cases[] = {
        {"huge.pex", pex(R"(<maxParticles value="1e9"/>)"),
         R"(maxParticles value="1e9" is outside 0..1000)"},
        {"vast.pex", pex(R"(<maxParticles value="1e12"/>)"),
         R"(maxParticles value="1e12" is outside)"},
        {"brief.pex", pex(R"(<maxParticles value="8"/><particleLifeSpan value="1e-37"/>)"),
         R"(particleLifeSpan value="1e-37" is outside 0.001..600 (or 0))"},
        {"words.pex", pex(R"(<gravity x="0" y="down"/>)"), R"(gravity y="down" is not a number)"},
        {"pale.pex", pex(R"(<startColor red="2" green="1" blue="1" alpha="1"/>)"),
         "startColor red=\"2\""},
        {"sub/up_0.xml",
         "<TextureAtlas imagePath=\"../game_0.png\"><SubTexture name=\"up\" x=\"0\" y=\"0\" "
         "width=\"8\" height=\"8\"/></TextureAtlas>",
         "leaves the atlas's folder"},
        {"rooted_0.xml",
         "<TextureAtlas imagePath=\"" + picture +
             "\"><SubTexture name=\"rooted\" x=\"0\" "
             "y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>",
         "leaves the atlas's folder"},
        {"sub/up.fnt",
         R"(<font><info face="up" size="8"/><common lineHeight="9" base="7"/>)"
         R"(<pages><page id="0" file="../font_0.png"/></pages></font>)",
         "leaves the font's folder"},
    };
    for (const auto& c : cases)
        writeFile(temp_ / c.file, c.text);
    // Past the page's right edge only when the sum is not allowed to wrap around.
    writeFile(temp_ / "far_0.xml",
              "<TextureAtlas imagePath=\"game_0.png\">"
              "<SubTexture name=\"far\" x=\"432147483647\" y=\"0\" width=\"8\" height=\"8\"/>"
              "<SubTexture name=\"low\" x=\"0\" y=\"2147483647\" width=\"8\" height=\"8\"/>"
              "</TextureAtlas>");
    TraceCapture traces;
    AssetStore store(renderer_, temp_);
    loadAll(store, temp_);
    for (const auto& c : cases) {
        int named = 0;
        for (const auto& line : traces.lines()) {
            // Adds 1 only for a line that has all three parts, so the total of 1 below means one
            // message per file, with the right reason in it.
            named += line.find("failed to load") != std::string::npos &&
                     line.find(c.file) != std::string::npos &&
                     line.find(c.reason) != std::string::npos;
        }
        EXPECT_EQ(named, 1) << c.file;
    }
    for (const char* name : {"huge", "vast", "brief", "words", "pale"})
        EXPECT_FALSE(store.hasXml(name)) << name;
    for (const char* name : {"up", "rooted", "far", "low"})
        EXPECT_FALSE(store.hasTexture(name)) << name;
    EXPECT_FALSE(store.hasFont("up"));
    EXPECT_TRUE(store.hasXml("spark")) << "a sound configuration still loads";
    EXPECT_TRUE(store.hasTexture("walk_000"));

    // Each refused file or region is one problem, and so is a name the game asks for but
    // lacks; the player gets one line with the count and the first reason.
    store.noteMissing("xml", "huge");    // the same asset as huge.pex
    // Problems are keyed by kind and name, so this and "huge" above add nothing new. "heartFull"
    // is new but counts once, though it is noted and then also asked for. The total is 8 refused
    // files, the regions "far" and "low", and "heartFull": 11, the number in the summary.
    store.noteMissing("texture", "far"); // and as the region outside its page
    store.noteMissing("texture", "heartFull");
    store.texture("heartFull");
    const auto& problems = store.problems();
    EXPECT_EQ(problems.size(), std::size(cases) + 3);
    const std::string summary = store.problemSummary();
    EXPECT_EQ(summary.find('\n'), std::string::npos);
    EXPECT_NE(summary.find("11 assets are missing or broken"), std::string::npos) << summary;
    EXPECT_NE(summary.find(problems.front().reason), std::string::npos) << summary;
    EXPECT_NE(summary.find("--trace"), std::string::npos) << summary;
    EXPECT_EQ(AssetStore(renderer_, temp_).problemSummary(), "")
        << "nothing to say before anything is wrong";
}

// A prefix also matches a complete name, as "walk_001" shows. The list holds textures alone: "j"
// gives one "jump", although a sound has that name too.
TEST_F(AssetStoreTest, PrefixListsComeInNameOrder) {
    AssetStore store(renderer_, kFixtures);
    loadAll(store, "pack");
    struct Case {
        const char* prefix;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"walk_", {"walk_000", "walk_001", "walk_002"}},
        {"walk", {"walkRight", "walk_000", "walk_001", "walk_002"}}, // byte order: 'R' < '_'
        {"walk_001", {"walk_001"}},
        {"j", {"jump"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const Texture* t : store.textures(c.prefix))
            got.push_back(t->name);
        EXPECT_EQ(got, c.names) << c.prefix;
    }
}

// A lookup that fails still returns something usable: the shared placeholder for a texture, an
// empty object for the other kinds. Callers can go on without a null check.
TEST_F(AssetStoreTest, MissingNamesGiveAStandInAndOneTraceEach) {
    AssetStore store(renderer_, kFixtures);
    loadAll(store, "pack");
    TraceCapture traces;
    const Texture* missing = store.texture("nothingHere");
    EXPECT_EQ(missing, store.placeholder());
    EXPECT_EQ(store.texture("nothingHere"), missing);
    ASSERT_NE(missing->page, nullptr);
    EXPECT_EQ(drawnPixel(missing, 0, 0), 0xFF00FFFFu) << "a magenta stand-in, easy to spot";
    // Opaque black a few pixels from the magenta: the alpha of FF shows that the placeholder
    // painted it, since the cleared surface has alpha 0.
    EXPECT_EQ(drawnPixel(missing, 4, 0), 0x000000FFu);

    const auto frames = store.textures("noFrames_");
    // A prefix without matches gives one placeholder frame and not an empty list, so code that
    // takes the first frame of an animation keeps working.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], store.placeholder());
    EXPECT_TRUE(store.sound("nothingHere").empty());
    EXPECT_EQ(store.sound("nothingHere").length(), 0.0);
    EXPECT_TRUE(store.music("nothingHere").empty());
    EXPECT_TRUE(store.font("nothingHere").glyphs.empty());
    EXPECT_FALSE(store.xml("nothingHere").document_element());
    store.textures("noFrames_");

    // One line per kind and name, however often it is asked for.
    EXPECT_EQ(traces.count("nothingHere"), 5);
    EXPECT_EQ(traces.count("noFrames_"), 1);
    EXPECT_EQ(traces.count("missing texture \"nothingHere\""), 1);
}

TEST_F(AssetStoreTest, RemovedTexturesAreGoneAndTheirPageStaysForTheOthers) {
    AssetStore store(renderer_, kFixtures);
    loadAll(store, "pack");
    store.removeTexture("splash");
    EXPECT_FALSE(store.hasTexture("splash"));
    EXPECT_EQ(store.texture("splash"), store.placeholder());

    // Takes away the other users of the page one by one. Drawing walk_001 afterwards shows that
    // the page is still alive, because it has to last as long as one texture uses it.
    for (const char* name : {"walk_000", "walk_002", "walkRight", "jump"})
        store.removeTexture(name);
    ASSERT_TRUE(store.hasTexture("walk_001"));
    EXPECT_EQ(drawnPixel(store.texture("walk_001"), 1, 1), 0x00FF00FFu);
    store.removeTexture("walk_001"); // the last user: the page goes too
    store.removeTexture("walk_001"); // a second removal changes nothing
    EXPECT_TRUE(store.textures("walk").front() == store.placeholder());
}

// Covers a chain of loads: the first has nothing to do, and its final report starts the second.
TEST_F(AssetStoreTest, AMissingFolderStillEndsAtOneAndTheNextLoadCanStartFromTheCallback) {
    TraceCapture traces;
    AssetStore store(renderer_, kFixtures);
    std::vector<double> first;
    std::vector<double> second;
    store.enqueue("assets/noSuchPack");
    EXPECT_EQ(traces.count("noSuchPack"), 1);
    ASSERT_TRUE(store.loadQueue([&](double r) {
        first.push_back(r);
        if (r == 1.0) {
            // The loading screen's second stage starts inside the first one's last report.
            store.enqueue("assets/pack");
            // Succeeds only if the store no longer counts the first load as running when it
            // reports 1. The outer callback is still executing at this point, so starting the new
            // load must not destroy it under its own feet.
            EXPECT_TRUE(store.loadQueue([&](double r2) { second.push_back(r2); }));
        }
    }));
    EXPECT_FALSE(store.loadQueue([](double) {})) << "one load at a time";
    for (int i = 0; i < kMaxTicks && store.loading(); ++i)
        store.tick();
    // The later ratios go to the second callback alone; the first keeps its single report of 1,
    // also for a folder that does not exist.
    EXPECT_EQ(first, std::vector<double>{1.0});
    expectRisingToOne(second);
    EXPECT_TRUE(store.hasTexture("walk_000"));
}

TEST_F(AssetStoreTest, ARestoreAfterADeviceResetGivesEveryTextureANewPage) {
    AssetStore store(renderer_, kFixtures);
    loadAll(store, "pack");
    const Texture* walk = store.texture("walk_001");
    const Texture* missing = store.texture("nothingHere");
    // The old page addresses are kept for comparison only and must not be drawn or read after the
    // restore.
    SDL_Texture* oldPage = walk->page;
    SDL_Texture* oldFontPage = store.font("font_0").page.page;
    SDL_Texture* oldPlaceholder = missing->page;
    EXPECT_EQ(store.restorePages(), 0);
    EXPECT_EQ(store.texture("walk_001"), walk) << "the same texture, pointers held elsewhere stay";
    EXPECT_NE(walk->page, oldPage);
    // Textures that shared a page before the restore share the new one too, while the font keeps a
    // page apart from the atlas.
    EXPECT_EQ(walk->page, store.texture("walk_000")->page);
    EXPECT_NE(store.font("font_0").page.page, oldFontPage);
    EXPECT_NE(store.font("font_0").page.page, walk->page);
    EXPECT_NE(missing->page, oldPlaceholder);
    EXPECT_EQ(drawnPixel(walk, 2, 2), 0x00FF00FFu);
    EXPECT_EQ(drawnPixel(missing, 0, 0), 0xFF00FFFFu);
}

// With a null renderer there is nothing to upload to, so the page pointer stays null, but regions
// and page sizes are still filled in from the files. Layout code can use them; drawing code has to
// expect the null page.
TEST_F(AssetStoreTest, WithoutARendererPagesAreMeasuredButNotUploaded) {
    AssetStore store(nullptr, kFixtures);
    expectRisingToOne(loadAll(store, "pack"));
    const Texture* walk = store.texture("walk_002");
    EXPECT_EQ(walk->page, nullptr);
    EXPECT_EQ(walk->region.x, 16);
    EXPECT_EQ(walk->pageWidth, 32);
    EXPECT_EQ(store.font("font_0").page.pageWidth, 16);
    EXPECT_EQ(store.restorePages(), 0);
}

TEST(AtlasXml, ReadsRegionsAndRefusesOtherDocuments) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<TextureAtlas imagePath=\"p.png\">"
                        "<SubTexture name=\"a\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                        "<SubTexture name=\"\" x=\"0\" y=\"0\" width=\"3\" height=\"4\"/>"
                        "<SubTexture name=\"flat\" x=\"0\" y=\"0\" width=\"3\" height=\"0\"/>"
                        "</TextureAtlas>"));
    std::string error;
    std::vector<std::string> skipped;
    // An unusable region does not refuse the atlas: it is left out of the regions and its name
    // goes to the skipped list in document order, with "(no name)" for an empty one. "flat" is
    // dropped for its height of 0.
    const auto atlas = parseAtlasXml(doc, &error, &skipped);
    ASSERT_TRUE(atlas.has_value());
    EXPECT_EQ(atlas->imagePath, "p.png");
    ASSERT_EQ(atlas->regions.size(), 1u);
    EXPECT_EQ(atlas->regions[0].name, "a");
    EXPECT_EQ(atlas->regions[0].region.y, 2);
    EXPECT_EQ(atlas->regions[0].region.h, 4);
    EXPECT_EQ(skipped, (std::vector<std::string>{"(no name)", "flat"}));

    pugi::xml_document other;
    ASSERT_TRUE(other.load_string("<levels/>"));
    EXPECT_FALSE(parseAtlasXml(other, &error).has_value());
    EXPECT_FALSE(error.empty());
    // The right root element is not enough: an atlas without an imagePath names no page to cut
    // from and is refused as a whole.
    pugi::xml_document noPage;
    ASSERT_TRUE(noPage.load_string("<TextureAtlas/>"));
    EXPECT_FALSE(parseAtlasXml(noPage, &error).has_value());
}

} // namespace
} // namespace skarnel
