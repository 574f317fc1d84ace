// Draws one doodad of every type, in getter order, over the castle wall backdrop at 2x and
// keeps the PNG in the build folder for a human look (build/review/doodads.png). Each doodad
// must show over the backdrop where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "managers/GraphicManager.hpp"
#include "platform/Image.hpp"
#include "platform/Renderer.hpp"
#include "platform/SoftwareCanvas.hpp"
#include "platform/Stage.hpp"
#include "support/DoodadWorld.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

constexpr int kSheetWidth = 640;  // units
constexpr int kSheetHeight = 640; // units
constexpr int kZoom = 2;          // pixels per unit in the PNG
constexpr double kGap = 6;        // units between doodads and around the sheet

TEST(DoodadSheet, EveryDoodadShowsOverTheBackdrop) {
    SoftwareCanvas canvas(kSheetWidth * kZoom, kSheetHeight * kZoom);
    ASSERT_TRUE(canvas.valid());
    testing::DoodadWorld world(canvas.renderer());
    ASSERT_TRUE(world.loaded);
    Game& game = *world.test.game;
    GraphicManager manager(game);

    Stage stage(kSheetWidth * kZoom, kSheetHeight * kZoom);
    Container sheet;
    sheet.scaleX = sheet.scaleY = kZoom;
    stage.addChild(sheet);

    std::vector<std::unique_ptr<Image>> wall;
    const Texture* tile = game.assets->texture("backgroundTile");
    for (double y = 0; y < kSheetHeight; y += tile->height()) {
        for (double x = 0; x < kSheetWidth; x += tile->width()) {
            auto img = std::make_unique<Image>(tile);
            img->x = x;
            img->y = y;
            sheet.addChild(*img);
            wall.push_back(std::move(img));
        }
    }

    // Rows of doodads standing on a common ground line, as in a room.
    Container doodads;
    sheet.addChild(doodads);
    std::vector<Container*> row;
    std::vector<Container*> all;
    double cursorX = kGap;
    double rowTop = kGap;
    double rowHeight = 0;
    auto placeRow = [&] {
        for (Container* d : row) {
            const Rect b = d->bounds(); // relative to the doodad's own point so far
            d->y += rowTop + rowHeight - b.bottom();
        }
        row.clear();
    };
    for (std::size_t i = 0; i < kDoodadTypeCount; ++i) {
        Container* d = manager.getAt(i);
        ASSERT_NE(d, nullptr) << kDoodads[i].type;
        const Rect b = d->bounds();
        if (cursorX + b.w + kGap > kSheetWidth) {
            placeRow();
            rowTop += rowHeight + kGap;
            cursorX = kGap;
            rowHeight = 0;
        }
        d->x = cursorX - b.x;
        cursorX += b.w + kGap;
        rowHeight = std::max(rowHeight, b.h);
        doodads.addChild(*d);
        row.push_back(d);
        all.push_back(d);
    }
    placeRow();
    ASSERT_LE(rowTop + rowHeight + kGap, kSheetHeight) << "the sheet is too small for every doodad";

    Renderer renderer(canvas.renderer());
    doodads.visible = false;
    renderer.render(stage);
    std::vector<SoftwareCanvas::Pixel> backdrop(
        static_cast<std::size_t>(canvas.width() * canvas.height()));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            backdrop[static_cast<std::size_t>(y * canvas.width() + x)] = canvas.pixel(x, y);
    }
    doodads.visible = true;
    renderer.render(stage);
    const fs::path review = fs::path(SKARNEL_BINARY_DIR) / "review";
    fs::create_directories(review);
    EXPECT_TRUE(canvas.savePng((review / "doodads.png").string()));

    for (Container* d : all) {
        const Rect b = d->boundsIn(nullptr); // pixels of the canvas
        int changed = 0;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.bottom()); ++y) {
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.right()); ++x) {
                changed += !(canvas.pixel(x, y) ==
                             backdrop[static_cast<std::size_t>(y * canvas.width() + x)]);
            }
        }
        EXPECT_GT(changed, static_cast<int>(b.w * b.h) / 10) << d->name << " hardly shows";
    }
    manager.cleanUp();
    EXPECT_EQ(doodads.childCount(), 0);
}

} // namespace
} // namespace skarnel
