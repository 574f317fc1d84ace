// The walks through the doors of the world: the walk out of every door and the walk back
// into it set the archer's position directly, and may do so only through the doorway. His
// solid box never goes into a solid tile of the room on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "PlayTestGame.hpp"
#include "objects/Door.hpp"
#include "objects/Level.hpp"
#include "objects/Player.hpp"
#include "platform/InputEvents.hpp"

namespace skarnel {
namespace {

using namespace testing;

constexpr double kTile = 20;        // units
constexpr double kHalfWidth = 12;   // units: the archer's box
constexpr double kAbove = 14;       // units from his centre to the top of his box
constexpr double kFeet = 18;        // units from his centre to the bottom of his feet
constexpr double kMaxOverlap = 0.5; // units a body may rest inside a solid

/// The deepest overlap of the archer's box with a solid tile of the current room, with the
/// cell where it is.
struct Overlap {
    double depth = 0;
    int col = -1, row = -1;
};

Overlap deepestOverlap(PlayTestGame& g) {
    const Level& level = g.level();
    const PhysicsVec p = g.lm().player->body.position();
    const double bottom = g.game().deviceHeight; // world y of the room's bottom edge
    const double left = p.x - kHalfWidth, right = p.x + kHalfWidth;
    const double top = p.y - kAbove, low = p.y + kFeet;
    Overlap worst;
    const int cols = static_cast<int>(level.tileArray.size());
    for (int c = 0; c < cols; ++c) {
        const int rows = static_cast<int>(level.tileArray[static_cast<std::size_t>(c)].size());
        for (int r = 0; r < rows; ++r) {
            if (level.tileArray[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] !=
                Level::BLOCK)
                continue;
            const double cl = c * kTile, cr = cl + kTile;
            const double cb = bottom - r * kTile, ct = cb - kTile;
            const double dx = std::min(right, cr) - std::max(left, cl);
            const double dy = std::min(low, cb) - std::max(top, ct);
            const double depth = std::min(dx, dy);
            if (dx > 0 && dy > 0 && depth > worst.depth) worst = {depth, c, r};
        }
    }
    return worst;
}

TEST(DoorWalks, EveryDoorOfTheWorldWalksTheArcherOutAndBackInThroughItsDoorwayOnly) {
    if (!std::filesystem::exists(builtAssetRoot() / "game" / "levels.xml"))
        GTEST_SKIP() << "no level document";
    PlayTestGame g{""};
    ASSERT_TRUE(g.enter(0));
    LevelManager& lm = g.lm();
    Player& p = *lm.player;
    const auto links = g.game().doorArray; // this room, door x, door y, other room, ...
    ASSERT_FALSE(links.empty());
    int walks = 0;
    for (const auto& link : links) {
        const int room = link[0], doorX = link[1], doorY = link[2];
        std::ostringstream name;
        name << "room " << room << ", door (" << doorX << ", " << doorY << ")";
        SCOPED_TRACE(name.str());
        const bool leftWall = doorX == Door::kLeftWallX;
        const int entryX =
            leftWall ? LevelManager::kLeftWallEntryX : doorX + LevelManager::kDoorEntryOffset;
        const int entryY = doorY + LevelManager::kDoorEntryDrop;
        p.dead = false;
        g.game().life = 3;
        lm.changeLevel(room, entryX, entryY);
        Overlap worst;
        const auto track = [&] {
            if (g.play->talkTextOpen)
                pageThroughTalk(*g.play, *g.game().controlManager, [&] { g.t.tick(); });
            g.t.tick();
            if (g.level().levelNumber != room) return;
            const Overlap o = deepestOverlap(g);
            if (o.depth > worst.depth) worst = o;
        };
        // Out of the door, then back toward it until the walk into it takes him away.
        for (int i = 0; i < 240 && (lm.changing() || g.level().levelNumber != room); ++i)
            track();
        ASSERT_EQ(g.level().levelNumber, room);
        const int key = leftWall ? KEY_LEFT : KEY_RIGHT;
        g.t.input.pressKey(key);
        for (int i = 0; i < 240 && g.level().levelNumber == room; ++i)
            track();
        g.t.input.releaseKey(key);
        EXPECT_EQ(g.level().levelNumber, link[3]) << "the walk into the door took him through";
        EXPECT_LE(worst.depth, kMaxOverlap)
            << "his box went " << worst.depth << " units into the tile at column " << worst.col
            << ", row " << worst.row;
        ++walks;
    }
    EXPECT_EQ(walks, static_cast<int>(links.size()));
}

} // namespace
} // namespace skarnel
