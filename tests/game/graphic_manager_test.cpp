// The doodad manager over the game's own built art: every type name reaches its class and its
// pictures, the pools hold their sizes, cleanUp gives everything back once, and the four
// animated doodads move only while they are on gameClock.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "managers/GraphicManager.hpp"
#include "platform/TickScheduler.hpp"
#include "platform/Trace.hpp"
#include "support/BuiltAssets.hpp"
#include "support/DoodadWorld.hpp"
#include "utils/ObjectPool.hpp"

namespace skarnel {
namespace {

using testing::DoodadWorld;

constexpr double kTick = TickScheduler::kTickSeconds; // seconds

class GraphicManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world = std::make_unique<DoodadWorld>(nullptr); }
    static void TearDownTestSuite() { world.reset(); }

    void SetUp() override {
        ASSERT_TRUE(world->loaded);
        game().gameClock.purge();
        manager = std::make_unique<GraphicManager>(game());
    }
    void TearDown() override { PoolPolicy::setStrict(false); }

    static Game& game() { return *world->test.game; }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            game().gameClock.advanceTime(kTick);
    }

    static inline std::unique_ptr<DoodadWorld> world;
    std::unique_ptr<GraphicManager> manager;
};

/// Frames of an animation must be the prefix's own numbered frames (`flame_000`...), so
/// that another texture starting with the same word cannot slip into it.
bool isFrameOf(const std::string& name, std::string_view prefix) {
    if (name.size() != prefix.size() + 4 || name.rfind(prefix, 0) != 0 ||
        name[prefix.size()] != '_') {
        return false;
    }
    return name.find_first_not_of("0123456789", prefix.size() + 1) == std::string::npos;
}

template <std::size_t I>
void expectTypeReachesItsClass(GraphicManager& manager, AssetStore& assets) {
    using G = DoodadGraphic<I>;
    const DoodadInfo& info = G::kInfo;
    SCOPED_TRACE(std::string(info.type));
    Container* doodad = manager.get(info.type);
    ASSERT_NE(doodad, nullptr);
    ASSERT_NE(dynamic_cast<G*>(doodad), nullptr);
    auto* g = static_cast<G*>(doodad);
    if constexpr (info.animated()) {
        int child = 0;
        if (!info.texture.empty()) {
            ASSERT_TRUE(g->image.has_value());
            EXPECT_EQ(doodad->childAt(child++), &*g->image);
            EXPECT_TRUE(assets.hasTexture(info.texture));
            EXPECT_EQ(g->image->texture(), assets.texture(info.texture));
            EXPECT_FALSE(g->image->smoothing);
        } else {
            EXPECT_FALSE(g->image.has_value());
        }
        EXPECT_EQ(doodad->childAt(child++), &g->mc); // the animation is the topmost child
        EXPECT_EQ(doodad->childCount(), child);
        EXPECT_EQ(g->mc.frameCount(), static_cast<int>(assets.textures(info.frames).size()));
        EXPECT_GT(g->mc.frameCount(), 1);
        for (const Texture* t : assets.textures(info.frames))
            EXPECT_TRUE(isFrameOf(t->name, info.frames)) << t->name;
        EXPECT_DOUBLE_EQ(g->mc.fps(), info.fps);
        EXPECT_TRUE(g->mc.loop);
        EXPECT_FALSE(g->mc.smoothing);
        EXPECT_TRUE(g->onClock());
    } else {
        ASSERT_EQ(doodad->childCount(), 1);
        EXPECT_EQ(doodad->childAt(0), &g->image);
        EXPECT_TRUE(assets.hasTexture(info.texture));
        EXPECT_EQ(g->image.texture(), assets.texture(info.texture));
        EXPECT_DOUBLE_EQ(g->image.width, assets.texture(info.texture)->width());
        EXPECT_DOUBLE_EQ(g->image.pivotX + g->image.pivotY + g->image.x + g->image.y, 0);
        EXPECT_FALSE(g->image.smoothing);
    }
    EXPECT_EQ(manager.handedOut(I), 1u);
}

TEST_F(GraphicManagerTest, EveryTypeNameReachesItsClassAndItsPictures) {
    TraceCapture traces;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (expectTypeReachesItsClass<I>(*manager, *game().assets), ...);
    }
    (std::make_index_sequence<kDoodadTypeCount>{});
    EXPECT_EQ(traces.count("missing"), 0);

    // The named getters, with the types whose texture breaks the lower-case-first rule.
    manager->cleanUp();
    EXPECT_EQ(manager->getBookshelf1()->image.texture()->name, "bookShelf1");
    EXPECT_EQ(manager->getBookshelf2()->image.texture()->name, "bookShelf2");
    EXPECT_EQ(manager->getDoor()->image.texture()->name, "closedDoor");
    EXPECT_EQ(manager->getWindow()->image.texture()->name, "smallWindow");
    EXPECT_EQ(manager->getTreeOfLife()->image.texture()->name, "treeOfLife");
    EXPECT_TRUE(manager->getEyes()->onClock());
}

TEST_F(GraphicManagerTest, NamesOutsideTheTableGiveNothing) {
    TraceCapture traces;
    for (std::string_view name : {"torch", "Tree23", "", "getTorch", "Torch "}) {
        EXPECT_EQ(manager->get(name), nullptr) << '"' << name << '"';
        EXPECT_FALSE(GraphicManager::isAnimated(name));
    }
    EXPECT_EQ(traces.count("no doodad type"), 5);
    for (std::size_t i = 0; i < kDoodadTypeCount; ++i)
        EXPECT_EQ(manager->handedOut(i), 0u);
    for (std::string_view name : {"Fireplace", "Torch", "SmallTorch", "Eyes"})
        EXPECT_TRUE(GraphicManager::isAnimated(name));
    EXPECT_FALSE(GraphicManager::isAnimated("Chair1"));
}

TEST_F(GraphicManagerTest, EachPoolHoldsItsSizeAndNoMore) {
    // The pool sizes; every type not listed holds 10.
    const std::vector<std::pair<std::string_view, int>> sizes = {
        {"WhiteFence2", 100}, {"BrownFence2", 50},   {"PurpleBanner", 40}, {"OutsideColumn4", 40},
        {"Column8", 30},      {"BrokenColumn2", 30}, {"SmallTorch", 20},   {"Shield", 20},
        {"Tombstone3", 15},   {"BrownFence1", 15},   {"Church", 5},        {"Door", 5},
        {"Tent", 2},          {"TreeOfLife", 2},     {"Torch", 10},        {"Chair1", 10}};
    for (const auto& [type, size] : sizes)
        EXPECT_EQ(kDoodads[*findDoodad(type)].poolSize, size) << type;

    TraceCapture traces;
    std::size_t total = 0;
    int tens = 0;
    for (std::size_t i = 0; i < kDoodadTypeCount; ++i) {
        const DoodadInfo& info = kDoodads[i];
        std::set<Container*> distinct;
        for (int n = 0; n < info.poolSize; ++n) {
            Container* d = manager->get(info.type);
            ASSERT_NE(d, nullptr) << info.type << " #" << n;
            distinct.insert(d);
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(info.poolSize)) << info.type;
        EXPECT_EQ(manager->get(info.type), nullptr) << info.type; // one more than a room can hold
        EXPECT_EQ(manager->available(i), 0u);
        total += distinct.size();
        tens += info.poolSize == kDoodadPool;
    }
    EXPECT_EQ(total, 1404u);
    EXPECT_EQ(tens, 64);
    EXPECT_EQ(traces.count("You exhausted the pool!"), static_cast<int>(kDoodadTypeCount));

    // The limits count per room: after cleanUp the next room may take them all again.
    manager->cleanUp();
    for (int n = 0; n < 100; ++n)
        ASSERT_NE(manager->getWhiteFence2(), nullptr);
    PoolPolicy::setStrict(true); // tests that must prove a room fits make an empty pool fail
    EXPECT_THROW(manager->getWhiteFence2(), std::runtime_error);
}

TEST_F(GraphicManagerTest, CleanUpGivesEveryDoodadBackOnce) {
    Container still;
    Container animated;
    std::vector<Container*> firstRoom;
    const std::vector<std::string_view> rows = {"Torch", "Chair1", "Torch",     "Eyes",
                                                "Tent",  "Torch",  "Fireplace", "SmallTorch",
                                                "Tent",  "Window"};
    for (std::string_view type : rows) {
        Container* d = manager->get(type);
        ASSERT_NE(d, nullptr);
        (GraphicManager::isAnimated(type) ? animated : still).addChild(*d);
        firstRoom.push_back(d);
    }
    EXPECT_EQ(manager->handedOut(doodadIndex("Torch")), 3u);
    EXPECT_EQ(game().gameClock.size(), 6u); // three torches, eyes, fireplace, small torch

    TraceCapture traces;
    manager->cleanUp();
    EXPECT_EQ(still.childCount(), 0);
    EXPECT_EQ(animated.childCount(), 0);
    EXPECT_EQ(game().gameClock.size(), 0u);
    for (std::size_t i = 0; i < kDoodadTypeCount; ++i) {
        EXPECT_EQ(manager->handedOut(i), 0u) << kDoodads[i].type;
        EXPECT_EQ(manager->available(i), static_cast<std::size_t>(kDoodads[i].poolSize))
            << kDoodads[i].type;
    }
    manager->cleanUp(); // a room without doodads, or a second call: nothing to give back
    EXPECT_EQ(traces.count("ignored"), 0);
    for (std::size_t i = 0; i < kDoodadTypeCount; ++i) {
        EXPECT_EQ(manager->available(i), static_cast<std::size_t>(kDoodads[i].poolSize));
    }

    // The next room gets the same objects in the same order, the animations back on the clock.
    for (std::size_t n = 0; n < rows.size(); ++n)
        EXPECT_EQ(manager->get(rows[n]), firstRoom[n]) << n;
    EXPECT_EQ(game().gameClock.size(), 6u);
    manager->cleanUp();
}

TEST_F(GraphicManagerTest, AnimationsAdvanceOnlyWhileOnTheClock) {
    TorchGraphic* torch = manager->getTorch();
    EyesGraphic* eyes = manager->getEyes();
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(torch->mc.currentFrame(), 0);
    ticks(4);
    EXPECT_EQ(torch->mc.currentFrame(), 0);
    ticks(1); // 12 frames per second: a new frame every 5 ticks
    EXPECT_EQ(torch->mc.currentFrame(), 1);
    ticks(54);
    EXPECT_EQ(eyes->mc.currentFrame(), 0);
    ticks(1); // the eyes change once a second
    EXPECT_EQ(eyes->mc.currentFrame(), 1);
    const int torchFrame = torch->mc.currentFrame();

    manager->cleanUp(); // taken off the clock, left on their frames
    EXPECT_FALSE(torch->onClock());
    EXPECT_FALSE(eyes->onClock());
    ticks(120);
    EXPECT_EQ(torch->mc.currentFrame(), torchFrame);
    EXPECT_EQ(eyes->mc.currentFrame(), 1);

    // Lent again, they go on from where they stood, not from their first frame.
    ASSERT_EQ(manager->getTorch(), torch);
    ASSERT_EQ(manager->getEyes(), eyes);
    EXPECT_EQ(torch->mc.currentFrame(), torchFrame);
    ticks(5);
    EXPECT_EQ(torch->mc.currentFrame(), (torchFrame + 1) % torch->mc.frameCount());
    EXPECT_EQ(eyes->mc.currentFrame(), 1);

    // At the end of play the clock is purged first; cleanUp then finds nothing to take off.
    game().gameClock.purge();
    manager->cleanUp();
    EXPECT_FALSE(torch->onClock());
    EXPECT_EQ(manager->available(doodadIndex("Torch")), 10u);
}

TEST_F(GraphicManagerTest, AnchorsPutTheRowPointWhereTheDesignSays) {
    // As the room builder places them: x = row x, y = deviceHeight + row y (270 - 60).
    Container layer;
    auto place = [&](Container* d) {
        d->x = 100;
        d->y = 210;
        layer.addChild(*d);
        return d;
    };
    TorchGraphic* torch = manager->getTorch();
    place(torch);
    const Rect stick = torch->image->boundsIn(&layer);
    const Rect flame = torch->mc.boundsIn(&layer);
    EXPECT_DOUBLE_EQ(stick.x, 100 - torch->image->width / 2); // the torch's top edge, centred
    EXPECT_DOUBLE_EQ(stick.y, 210);
    EXPECT_DOUBLE_EQ(flame.x + flame.w / 2, 100); // the flame stands on it, centred
    EXPECT_DOUBLE_EQ(flame.y + flame.h, 210);

    FireplaceGraphic* fire = manager->getFireplace();
    place(fire);
    const Rect hearth = fire->image->boundsIn(&layer);
    EXPECT_DOUBLE_EQ(hearth.x, 100);
    EXPECT_DOUBLE_EQ(hearth.y, 210);
    EXPECT_DOUBLE_EQ(fire->mc.boundsIn(&layer).x, 100); // the fire lies exactly over the fireplace
    EXPECT_DOUBLE_EQ(fire->mc.boundsIn(&layer).y, 210);

    for (Container* d : {static_cast<Container*>(manager->getChair1()),
                         static_cast<Container*>(manager->getSmallTorch()),
                         static_cast<Container*>(manager->getEyes())}) {
        const Rect r = place(d)->boundsIn(&layer);
        EXPECT_DOUBLE_EQ(r.x, 100) << d->name; // top-left corner at the row's point
        EXPECT_DOUBLE_EQ(r.y, 210) << d->name;
    }
    manager->cleanUp();
    EXPECT_EQ(layer.childCount(), 0);
}

TEST_F(GraphicManagerTest, EveryRoomOfTheWorldGetsAllItsDoodads) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((testing::builtAssetRoot() / "game" / "levels.xml").c_str()));
    PoolPolicy::setStrict(true);
    int rooms = 0;
    int rows = 0;
    for (pugi::xml_node level : doc.document_element().children("level")) {
        for (pugi::xml_node row : level.children("doodad")) {
            EXPECT_NE(manager->get(row.attribute("type").value()), nullptr)
                << "room " << level.attribute("number").value() << ": "
                << row.attribute("type").value();
            ++rows;
        }
        manager->cleanUp();
        ++rooms;
    }
    EXPECT_GT(rooms, 0);
    EXPECT_GT(rows, 0);
}

} // namespace
} // namespace skarnel
