/*
 * Builds rooms from level text inside a running play screen and checks what each build leaves
 * behind: merged collision runs, the tile grid, drawn stamps, the backdrop, spawned enemies and
 * the traces for bad input. The fixture enters room 0 once, and its build helper then swaps rooms
 * by removing the old one before adding the next. Two later tests let the game tick, one to see
 * which falling bodies the room stops, the other to fix the order in which enemies and shots are
 * stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayTestGame.hpp"
#include "managers/CollisionManager.hpp"
#include "objects/Enemies.hpp"
#include "objects/Fireball.hpp"
#include "objects/SwordShot.hpp"
#include "particles/ParticleKinds.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

using testing::blockRow;
using testing::enemyBlockRow;
using testing::enemyRow;
using testing::PlayTestGame;
using testing::room;

// Both ends are included, so 0 to 4 gives five blocks; a range with from above to gives no rows.
std::string rowOfBlocks(int from, int to, int y) {
    std::string rows;
    for (int c = from; c <= to; ++c)
        rows += blockRow(c, y);
    return rows;
}

// The rooms of the building cases.
const std::string kWorld = testing::levels(
    9,
    // 0: marks 1 1 1 0 1, a full row, a single cell in the last column, cells outside.
    room(0, 5, 3, 0,
         blockRow(0, 0) + blockRow(1, 0) + blockRow(2, 0) + blockRow(4, 0) + rowOfBlocks(0, 4, 1) +
             blockRow(4, 2) + blockRow(5, 0) + blockRow(-1, 1) + enemyRow("skeleton", 40, -40) +
             enemyRow("skeleton", 60, -40) + enemyRow("wizard", 80, -40)) +
        // 1: marks 1 1 2 2 on row 0 and 2 1 on row 1.
        room(1, 4, 2, 0,
             blockRow(0, 0) + blockRow(1, 0) + enemyBlockRow(2, 0) + enemyBlockRow(3, 0) +
                 enemyBlockRow(0, 1) + blockRow(1, 1)) +
        // 2: a block and an enemy block on one cell.
        room(2, 5, 2, 0, blockRow(2, 0) + enemyBlockRow(2, 0)) +
        // 3..6: backdrops.
        room(3, 24, 14, 1, "") + room(4, 24, 14, 2, "") + room(5, 24, 14, 0, "") +
        room(6, 24, 14, 3, "") +
        // 7: the stamp sets; cells 5 and 6 have no stamp; cell 7 is turned by 90 degrees.
        room(7, 8, 1, 0,
             blockRow(0, 0, 11, "oneSide") + blockRow(1, 0, 12, "oneSide") +
                 blockRow(2, 0, 12, "noEdge") + blockRow(3, 0, 13, "noEdge") +
                 blockRow(4, 0, 13, "oneSide") + blockRow(5, 0, 99) + blockRow(6, 0, 11, "bogus") +
                 blockRow(7, 0, 2, "noEdge", 90)) +
        // 8: a floor with a pit of enemy blocks in columns 10 to 13, rows 0 and 1.
        room(8, 24, 14, 0,
             rowOfBlocks(0, 9, 0) + rowOfBlocks(14, 23, 0) + enemyBlockRow(10, 0) +
                 enemyBlockRow(11, 0) + enemyBlockRow(12, 0) + enemyBlockRow(13, 0) +
                 enemyBlockRow(10, 1) + enemyBlockRow(11, 1) + enemyBlockRow(12, 1) +
                 enemyBlockRow(13, 1)));

/// A rectangle in the static bodies' coordinates: left, top, width (height is one tile).
struct Rectangle {
    // y grows downward while tile rows count up from the room's bottom edge at 0, so row 0 has its
    // top at -20 and row 1 at -40.
    double left, top, width;
};

// A shape's offset is its centre, so half the size is taken off to reach the top-left corner: a
// run 60 wide with its centre at (30, -10) becomes left 0, top -20. The height is checked here
// because the result does not keep it.
std::vector<Rectangle> rectangles(const std::vector<std::unique_ptr<Shape>>& shapes) {
    std::vector<Rectangle> out;
    for (const auto& s : shapes) {
        EXPECT_EQ(s->height(), 20);
        out.push_back(
            {s->offset().x - s->width() / 2, s->offset().y - s->height() / 2, s->width()});
    }
    return out;
}

// Exact comparison works because the edges are whole multiples of the 20-unit tile. This operator
// and PrintTo must stay in the namespace of Rectangle: the vector comparison and gtest find them
// by argument-dependent lookup.
bool operator==(const Rectangle& a, const Rectangle& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width;
}

void PrintTo(const Rectangle& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << "}";
}

struct LevelBuild : ::testing::Test {
    PlayTestGame g{kWorld};
    void SetUp() override { ASSERT_TRUE(g.enter(0)); }
    /// Rebuilds the room as a room change does.
    Level& build(int number) {
        Level& level = g.level();
        // Row 0 of a room is its header, with position in entries 0 and 1, then width, height and
        // background as text. The remaining rows are its contents.
        const LevelRow& header = g.game().levelArray[static_cast<std::size_t>(number)][0];
        // A room is already standing here, from SetUp or from the previous build, so it has to go
        // before the next one is added.
        level.remove();
        level.add(number, levelInt(header[2]), levelInt(header[3]), levelInt(header[4]));
        return level;
    }
};

TEST_F(LevelBuild, MergesEachTileRowIntoRunsOfOneMark) {
    struct Case {
        int room;
        std::vector<Rectangle> solid;
        std::vector<Rectangle> sensor;
    };
    // Runs are listed from the bottom row up and left to right. Room 0 has marks 1 1 1 0 1 on its
    // lowest row, so columns 0 to 2 give one run 60 wide and column 4 gives another starting at
    // 80. Runs do not join across rows. In room 2 the enemy block takes the shared cell, leaving
    // no solid at all.
    const Case cases[] = {
        {0, {{0, -20, 60}, {80, -20, 20}, {0, -40, 100}, {80, -60, 20}}, {}},
        {1, {{0, -20, 40}, {20, -40, 20}}, {{40, -20, 40}, {0, -40, 20}}},
        {2, {}, {{40, -20, 20}}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, opened before the build, keeps the counts to the traces
        // of that one room.
        TraceCapture traces;
        Level& level = build(c.room);
        EXPECT_EQ(rectangles(level.blockShapes()), c.solid) << "room " << c.room;
        EXPECT_EQ(rectangles(level.enemyBlockShapes()), c.sensor) << "room " << c.room;
        for (const auto& s : level.blockShapes()) {
            EXPECT_FALSE(s->sensor());
            EXPECT_EQ(s->filter(), (CollisionFilter{groups::WORLD, groups::ALL}));
        }
        for (const auto& s : level.enemyBlockShapes()) {
            EXPECT_TRUE(s->sensor());
            EXPECT_EQ(s->filter().group, groups::WORLD);
        }
        if (c.room == 0) {
            // The room is five columns wide, so the blocks at column 5 and column -1 both miss it;
            // neither shows up in the runs above.
            EXPECT_EQ(traces.count("outside the room"), 2);
        }
    }
}

TEST_F(LevelBuild, PlacesTheRoomInThePlayScreen) {
    TraceCapture traces;
    Level& level = build(0);
    Play& play = *g.play;
    Game& game = g.game();
    EXPECT_EQ(game.camMaxX, 100);
    EXPECT_EQ(game.camMaxY, 60);
    EXPECT_EQ(level.levelNumber, 0);
    // The body's origin is the room's bottom-left corner at screen height 270, which puts the top
    // of a row 0 tile at 270 - 20 = 250.
    EXPECT_EQ(level.block.position(), (PhysicsVec{0, 270}));
    EXPECT_TRUE(play.space.contains(level.block));
    EXPECT_TRUE(play.space.contains(level.enemyBlock));
    EXPECT_TRUE(level.block.hasType(game.collisionManager->floorCb));
    EXPECT_TRUE(level.enemyBlock.hasType(game.collisionManager->enemyBlockCb));
    EXPECT_EQ(level.block.userData().parent, nullptr);
    EXPECT_FALSE(level.block.userData().graphicUpdate);
    EXPECT_EQ(level.container.parent(), &play.backgroundContainer);
    EXPECT_EQ(level.backContainer.parent(), &play.farBackgroundContainer);
    EXPECT_TRUE(level.quadBatch.baked());
    // Grid: column 4 holds marks on rows 0..2; the cell (3, 0) is empty.
    ASSERT_EQ(level.tileArray.size(), 5u);
    EXPECT_EQ(level.tileArray[4], (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(level.tileArray[3][0], Level::EMPTY);
    // The skeletons spawn; an enemy kind the game does not have is traced once, nothing spawned.
    EXPECT_EQ(g.lm().skeletonArray.size(), 2u);
    EXPECT_EQ(traces.count("nothing spawns for enemy \"skeleton\""), 0);
    EXPECT_EQ(traces.count("nothing spawns for enemy \"wizard\""), 1);

    level.remove();
    EXPECT_TRUE(g.lm().skeletonArray.empty());
    EXPECT_FALSE(play.space.contains(level.block));
    EXPECT_FALSE(play.space.contains(level.enemyBlock));
    EXPECT_TRUE(level.block.shapes().empty());
    EXPECT_TRUE(level.blockShapes().empty());
    EXPECT_EQ(level.container.parent(), nullptr);
    // Removing the room detaches its tile container but leaves the backdrop container in its
    // parent, so code that adds the next room must not count on both being detached.
    EXPECT_EQ(level.backContainer.parent(), &play.farBackgroundContainer);
}

TEST_F(LevelBuild, KeepsRoomSizesWithinTheLargestRoomAndSaysSo) {
    struct Case {
        int width, height;
        int keptWidth, keptHeight;
        int traced;
    };
    // One trace is expected for each side that gets changed, so a room exactly at the limit gives
    // none. A negative width becomes 0. The largest int as a height would overflow when multiplied
    // by 20, so the limit has to apply before tiles are turned into units.
    const Case cases[] = {
        {100000, 100000, kMaxRoomTiles, kMaxRoomTiles, 2},
        {1000, 14, kMaxRoomTiles, 14, 1},
        {-5, 2147483647, 0, kMaxRoomTiles, 2},
        {kMaxRoomTiles, kMaxRoomTiles, kMaxRoomTiles, kMaxRoomTiles, 0},
    };
    Level& level = g.level();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        level.remove();
        TraceCapture traces;
        level.add(3, c.width, c.height, 1);
        EXPECT_EQ(g.game().camMaxX, c.keptWidth * 20);
        EXPECT_EQ(g.game().camMaxY, c.keptHeight * 20);
        EXPECT_EQ(level.tileArray.size(), static_cast<std::size_t>(c.keptWidth));
        // Adding 49 before dividing by 50 rounds up, so a partly covered step still gets a stamp:
        // 14 tiles are 280 units and need 6 steps. A width of 0 gives 49 / 50 = 0, hence no
        // stamps.
        const std::size_t across = static_cast<std::size_t>((c.keptWidth * 20 + 49) / 50);
        const std::size_t up = static_cast<std::size_t>((c.keptHeight * 20 + 49) / 50);
        EXPECT_EQ(level.backQuadBatch.stampCount(), across * up);
        EXPECT_EQ(traces.count("tiles kept to"), c.traced);
    }
}

TEST_F(LevelBuild, TilesTheBackdropByItsFixedSteps) {
    struct Case {
        int room;
        std::size_t stamps;
    };
    // 480 x 280 units: 50-unit steps give 10 x 6, the 480 x 270 sky gives 1 x 2.
    for (const Case& c : {Case{3, 60}, Case{4, 2}, Case{6, 60}, Case{5, 0}}) {
        EXPECT_EQ(build(c.room).backQuadBatch.stampCount(), c.stamps) << "room " << c.room;
    }
    // The sky tile's bottom-left corner stands on the room's bottom-left corner.
    const auto& sky = build(4).backQuadBatch.stamps();
    // The first tile covers 0 up to -270, ten units short of the room's top at -280, so a second
    // one is stacked on it.
    ASSERT_EQ(sky.size(), 2u);
    EXPECT_EQ(sky[0].corners[3].x, 0);
    EXPECT_EQ(sky[0].corners[3].y, 0);
    EXPECT_EQ(sky[1].corners[3].x, 0);
    EXPECT_EQ(sky[1].corners[3].y, -270);
}

TEST_F(LevelBuild, ChoosesStampsByTileCodeWithCodeTwelveAsEarth) {
    Level& level = build(7);
    LevelManager& lm = g.lm();
    const auto& stamps = level.quadBatch.stamps();
    ASSERT_EQ(stamps.size(), 6u); // cells 5 and 6 show nothing
    // Textures can share a page, so the page alone does not tell them apart; the top-left corner
    // of the region within the page does. The divisions are done in float to match the stored
    // coordinates exactly.
    const auto sameTexture = [](const QuadBatch::Stamp& s, const Image& image) {
        const Texture& t = *image.texture();
        return s.page == t.page &&
               s.u0 == static_cast<float>(t.region.x) / static_cast<float>(t.pageWidth) &&
               s.v0 == static_cast<float>(t.region.y) / static_cast<float>(t.pageHeight);
    };
    EXPECT_TRUE(sameTexture(stamps[0], lm.oneSideDirt));
    EXPECT_TRUE(sameTexture(stamps[1], lm.oneSideDirt));
    // The plain earth centre has three variants and the test does not fix which one is used, so a
    // match with one of them is enough.
    EXPECT_TRUE(sameTexture(stamps[2], lm.center1Dirt) || sameTexture(stamps[2], lm.center2Dirt) ||
                sameTexture(stamps[2], lm.center3Dirt));
    EXPECT_TRUE(sameTexture(stamps[3], lm.centerCloud));
    EXPECT_TRUE(sameTexture(stamps[4], lm.oneSideCloud));
    EXPECT_TRUE(sameTexture(stamps[5], lm.blueBlock));
    // Turned by 90 degrees about the cell's centre (150, -10): its top-left corner is now
    // at the top right.
    EXPECT_NEAR(stamps[5].corners[0].x, 160, 1e-9);
    EXPECT_NEAR(stamps[5].corners[0].y, -20, 1e-9);
    EXPECT_EQ(lm.blueBlock.rotation, 0); // the shared stamp is left unturned
    // Cells without a stamp are solid all the same: one run over the whole row.
    EXPECT_EQ(rectangles(level.blockShapes()), (std::vector<Rectangle>{{0, -20, 160}}));
}

TEST_F(LevelBuild, RoomSolidsMeetTheFiltersOfTheDesign) {
    build(8);
    Play& play = *g.play;
    CallbackType probeCb{"probe"};
    struct Drop {
        const char* what;
        double x;
        Shape::Box box;
        CollisionFilter filter;
        bool lands;
    };
    // The floor's mask takes all groups, so the drop's own mask decides: with WORLD in it the body
    // lands, without it the body falls through. The floor leaves a gap from x 200 to 280, filled
    // with enemy blocks. The drops at 210 and 250 lie wholly inside it and fall on, since those
    // blocks are sensors.
    const Drop drops[] = {
        {"player solids", 50, {10, 10}, {groups::PLAYER, groups::WORLD}, true},
        {"pickup", 80, {10, 10}, {groups::PICKUP, groups::PLAYER | groups::WORLD}, true},
        {"enemy hit box", 110, {10, 10}, {groups::WORLD, groups::PLAYER | groups::WORLD}, true},
        {"second boss shape", 140, {10, 10}, {groups::BOSS_SECOND, groups::WORLD}, true},
        {"mask of the player only", 170, {10, 10}, {groups::PICKUP, groups::PLAYER}, false},
        {"player solids over enemy blocks", 210, {10, 10}, {groups::PLAYER, groups::WORLD}, false},
        {"enemy hit box over enemy blocks",
         250,
         {10, 30},
         {groups::WORLD, groups::PLAYER | groups::WORLD},
         false},
    };
    // The test owns the bodies and shapes and hands them to the space by reference, so both lists
    // must keep them alive through the ticks below.
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<Shape>> shapes;
    for (const Drop& d : drops) {
        auto body = std::make_unique<Body>();
        auto shape = std::make_unique<Shape>(d.box);
        shape->setFilter(d.filter);
        body->attach(*shape);
        // Without the lock a box could tip over, and its centre plus half its height would no
        // longer give its lower edge.
        body->setRotationLocked(true);
        body->setPosition({d.x, 200});
        // The probe type goes on this one body so that the counter sees no other contacts. At 30
        // units tall it is higher than a 20-unit row and touches both rows of enemy blocks at once
        // during its fall.
        if (std::string(d.what) == "enemy hit box over enemy blocks") shape->addType(probeCb);
        play.space.add(*body);
        bodies.push_back(std::move(body));
        shapes.push_back(std::move(shape));
    }
    int enemyBlockBegins = 0;
    play.space.addBeginListener(probeCb, g.game().collisionManager->enemyBlockCb,
                                [&](const Contact&) { ++enemyBlockBegins; });
    g.t.ticks(90);
    for (std::size_t i = 0; i < std::size(drops); ++i) {
        const double y = bodies[i]->position().y;
        if (drops[i].lands) {
            // The lower edge should rest on the floor's top at 250; the tolerance leaves room for
            // the solver's small overlap or gap.
            EXPECT_NEAR(y + drops[i].box.height / 2, 250, 0.5) << drops[i].what;
        } else {
            // The room's bottom edge is at 270, so a centre beyond 300 has clearly passed through
            // the whole row.
            EXPECT_GT(y, 300) << drops[i].what;
        }
    }
    // Two rows of enemy-block rectangles, one body: one begin.
    EXPECT_EQ(enemyBlockBegins, 1);
    // The space belongs to the game and outlives these local bodies, so they must leave it before
    // the vectors destroy them.
    for (auto& body : bodies)
        play.space.remove(*body);
}

TEST_F(LevelBuild, EachFrameStepsTheEnemyListsAndTheShotListsInTheirFixedOrder) {
    build(3);
    LevelManager& lm = g.lm();
    // Spawned in another order than the room steps them.
    lm.spawnDaddySpider(300, -40);
    lm.spawnGreenSpider(260, -200);
    lm.spawnDragon(200, -60);
    lm.spawnImp(120, -120, true);
    lm.spawnBlueWizard(470, -40); // too far from the archer to greet him and pause the game
    // The list read below is looked at after one frame, in which the room goes through its enemies
    // kind by kind.
    g.t.tick();
    std::vector<std::string> types;
    for (const Enemy* e : g.level().enemies)
        types.push_back(e->type);
    EXPECT_EQ(types, (std::vector<std::string>{"blueWizard", "imp", "dragon", "greenSpider",
                                               "daddySpider"}));

    // A sword shot and a fireball that end in the same frame: the fireball's burst comes first.
    Container& bursts = g.play->particleContainer;
    const int before = bursts.childCount();
    lm.spawnSwordShot(100, 100, 1);
    lm.spawnFireball(140, 100, 1);
    // back() is the shot just spawned. Marking both dead before the tick makes them end in the
    // same frame, and as the sword shot was spawned first, the order of the bursts must come from
    // the order of the lists.
    lm.swordShotArray.back()->dead = true;
    lm.fireballArray.back()->dead = true;
    g.t.tick();
    // Stops the test here if a burst is missing, as the two childAt calls below need both indexes
    // to exist. New bursts go after the existing children, so index before is the earlier one.
    ASSERT_EQ(bursts.childCount(), before + 2);
    EXPECT_NE(dynamic_cast<ShotParticle*>(bursts.childAt(before)), nullptr);
    EXPECT_NE(dynamic_cast<ShotWhiteParticle*>(bursts.childAt(before + 1)), nullptr);
}

} // namespace
} // namespace skarnel
