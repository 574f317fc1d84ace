// The world validator's jumps against the real archer in the real rooms: every jump its walk
// counts (at its longest reach: for each take-off spot, way and landing row the farthest
// landing), played in the built room with its enemies and chests taken out, from the take-off
// spot with the keys a player would press. Each jump must land on its landing spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../../tools/world/Document.hpp"
#include "../../tools/world/Tables.hpp"
#include "../../tools/world/Traversal.hpp"
#include "PlayTestGame.hpp"
#include "code/SaveRecord.hpp"
#include "objects/Player.hpp"

namespace skarnel {
namespace {

using testing::PlayTestGame;

constexpr int kTile = 20;
constexpr double kFeet = 18; // units from the body's centre to the bottom of his feet
constexpr double kFootX = 9; // units from the body's centre to a foot's centre
constexpr double kStep = 2;  // units a walking frame moves him

struct Jump {
    int room = 0; // index into the document
    int level = 0;
    world::Spot from, to;
};

int jumpLevelOf(unsigned ab) { return (ab & world::Double) ? 2 : (ab & world::High) ? 1 : 0; }

// Whether a spot stands in a doorway, where going up or on touches the door and leaves the
// room: the walk counts that as the door, not as a jump.
bool inDoorway(const world::Level& l, const world::Spot& s) {
    for (const world::ObjectRow& d : l.doors) {
        const int row = -(d.y + 30) / kTile;
        const bool left = d.x == world::kLeftDoorX;
        if ((left ? s.col <= 1 : s.col >= l.width - 3) && s.row >= row - 1 && s.row <= row + 3)
            return true;
    }
    return false;
}

// Whether a cracked brick lies where a jump between the two spots may pass: with bomb arrows
// the walk goes through them sideways, which the bare room cannot show.
bool nearCrackedBrick(const world::Level& l, const world::Spot& a, const world::Spot& b) {
    constexpr int kHighestJumpTiles = 7;
    for (const world::CellRow& c : l.breakableBlocks) {
        if (c.x >= std::min(a.col, b.col) && c.x <= std::max(a.col, b.col) + 1 &&
            c.y >= std::min(a.row, b.row) - 1 &&
            c.y <= std::max(a.row, b.row) + 1 + kHighestJumpTiles)
            return true;
    }
    return false;
}

// The jumps of the validator's walks for each jump level (and with everything held), at their
// longest reach, out of the doorways; with bomb arrows held, away from cracked bricks.
std::vector<Jump> longestJumps(const world::Document& doc) {
    const world::Traversal t(doc);
    using Key = std::tuple<std::size_t, int, int, int, int, int>; // room, level, from, way, row
    std::map<Key, Jump> longest;
    const unsigned all = world::High | world::Double | world::Fire | world::Quiver | world::Bombs;
    for (const unsigned ab : {0u, unsigned{world::High}, world::High | world::Double, all}) {
        for (const world::Traversal::Jump& j : t.jumps(ab)) {
            const int dc = j.to.col - j.from.col;
            if (dc == 0 && j.to.row == j.from.row) continue; // straight up and down again
            const world::Level& l = doc.levels[j.room];
            if (inDoorway(l, j.from) || inDoorway(l, j.to)) continue;
            if ((ab & world::Bombs) && nearCrackedBrick(l, j.from, j.to)) continue;
            const int way = (dc > 0) - (dc < 0);
            const Key k{j.room, jumpLevelOf(ab), j.from.col, j.from.row, way, j.to.row};
            auto it = longest.find(k);
            if (it == longest.end() || std::abs(it->second.to.col - j.from.col) < std::abs(dc)) {
                longest[k] = {static_cast<int>(j.room), jumpLevelOf(ab), j.from, j.to};
            }
        }
    }
    std::vector<Jump> out;
    for (const auto& [k, j] : longest)
        out.push_back(j);
    return out;
}

// One room of the built world, with nothing in it that moves or talks.
struct RoomPlay {
    std::unique_ptr<PlayTestGame> g;
    std::set<std::pair<int, int>> solid; // cells that carry him

    RoomPlay(const world::Document& doc, int room, const world::Spot& at) {
        world::Document bare = doc;
        for (world::Level& l : bare.levels) {
            l.enemies.clear();
            l.items.clear();
        }
        const world::Level& l = doc.levels[static_cast<std::size_t>(room)];
        for (const world::BlockRow& b : l.blocks)
            solid.insert({b.x, b.y});
        for (const world::CellRow& b : l.breakableBlocks)
            solid.insert({b.x, b.y});
        g = std::make_unique<PlayTestGame>(world::writeXml(bare));
        entered = g->enter(l.number, at.col * kTile + kTile, -at.row * kTile - 18);
        for (int i = 0; i < 200 && entered && g->lm().changing(); ++i)
            g->t.tick();
        number = l.number;
    }
    bool entered = false;
    int number = 0;

    Player& player() { return *g->lm().player; }
    double feet() { return player().body.position().y + kFeet - g->game().deviceHeight; }
    bool carries(double x, int row) {
        return solid.count({static_cast<int>(std::floor(x / kTile)), row - 1}) > 0;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            g->t.tick();
    }
    void tap() {
        g->t.input.pressKey(KEY_X);
        g->t.input.releaseKey(KEY_X);
    }
};

enum class Style {
    Running,  // walks to the take-off edge (or against a wall) and jumps running
    Standing, // jumps at the spot and holds toward the landing at once
    Up,       // jumps straight up and holds toward the landing from the top
};

// Plays one jump; true when he stands on its landing spot afterwards. `airJumpAt` >= 0 taps
// the air jump that many frames after the take-off.
bool plays(RoomPlay& r, const Jump& j, Style style, int airJumpAt, std::string& why) {
    Player& p = r.player();
    r.g->game().saveFile->setJumpLevel(j.level);
    const double startX = j.from.col * kTile + kTile;
    p.body.setPosition({startX, r.g->game().deviceHeight - j.from.row * kTile - kFeet});
    p.body.setVelocity({0, 0});
    r.tick(8);
    if (!p.onGround || std::abs(r.feet() + j.from.row * kTile) > 1) {
        why = "does not stand on the take-off spot";
        return false;
    }
    const int way = (j.to.col > j.from.col) - (j.to.col < j.from.col);
    const int key = way > 0 ? KEY_RIGHT : KEY_LEFT;
    const double targetX = j.to.col * kTile + kTile;
    auto over = [&] { return way == 0 || way * (p.body.position().x - targetX) >= 0; };
    bool holding = false;
    auto hold = [&](bool on) {
        if (way == 0 || on == holding) return;
        holding = on;
        if (on)
            r.g->t.input.pressKey(key);
        else
            r.g->t.input.releaseKey(key);
    };
    bool jumped = false;
    int flight = 0;
    double lastX = p.body.position().x;
    if (style == Style::Running) hold(true);
    for (int i = 0; i < 360; ++i) {
        const double x = p.body.position().x;
        if (!jumped) {
            const bool blocked = i > 1 && std::abs(x - lastX) < kStep / 2;
            const bool edge = !r.carries(x + way * (kStep - kFootX), j.from.row);
            if (style != Style::Running || blocked || edge || over() || way == 0) {
                r.tap();
                jumped = true;
                hold(style == Style::Standing && !over());
            }
        } else {
            ++flight;
            if (flight == airJumpAt) r.tap();
            if (style == Style::Up && !holding && p.falling() &&
                (airJumpAt < 0 || flight > airJumpAt))
                hold(!over());
            if (over()) hold(false);
            if (flight > 2 && p.onGround) break;
        }
        lastX = x;
        r.tick();
        if (r.g->lm().changing()) {
            why = "goes through a door";
            hold(false);
            return false;
        }
    }
    hold(false);
    r.tick(10);
    const double x = p.body.position().x;
    if (p.onGround && std::abs(r.feet() + j.to.row * kTile) < 5 && std::abs(x - targetX) <= kTile)
        return true;
    std::ostringstream s;
    s << "ends at x " << x << ", feet " << r.feet();
    why = s.str();
    return false;
}

// Plays a jump in each style (and with the double-jump boots, the air jump at moments in
// every frame) until one lands; `made` tells which.
bool makes(RoomPlay& r, const Jump& j, Style& made, std::string& why) {
    for (const int airJumpAt : {-1, 0}) {
        if (airJumpAt == 0 && j.level < 2) break;
        for (const Style style : {Style::Up, Style::Running, Style::Standing}) {
            made = style;
            if (airJumpAt < 0) {
                if (plays(r, j, style, -1, why)) return true;
                continue;
            }
            for (int tap = 2; tap <= 66; ++tap) {
                if (plays(r, j, style, tap, why)) return true;
                if (r.g->lm().changing()) return false;
            }
        }
        if (r.g->lm().changing()) return false;
    }
    return false;
}

TEST(WorldJumps, TheRealArcherMakesEveryJumpTheValidatorCounts) {
    std::ifstream in(std::string(SKARNEL_BINARY_DIR) + "/assets/game/levels.xml");
    ASSERT_TRUE(in) << "the built level document";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<world::ReadProblem> problems;
    const world::Document doc = world::readXml(text.str(), problems);
    const std::vector<Jump> jumps = longestJumps(doc);
    const char* only = std::getenv("SKARNEL_WORLD_JUMPS_ROOM");
    int missed = 0;
    int played = 0;
    int takenOff = 0; // missed jumping straight up and steering from the top
    std::unique_ptr<RoomPlay> r;
    for (const Jump& j : jumps) {
        const int number = doc.levels[static_cast<std::size_t>(j.room)].number;
        if (only != nullptr && std::atoi(only) != number) continue;
        if (!r || r->number != number || r->g->lm().changing()) {
            r.reset();
            r = std::make_unique<RoomPlay>(doc, j.room, j.from);
            ASSERT_TRUE(r->entered) << "room " << number;
        }
        ++played;
        std::string why;
        Style made = Style::Up;
        const bool ok = makes(*r, j, made, why);
        if (ok && made != Style::Up) {
            ++takenOff;
            if (std::getenv("SKARNEL_WORLD_JUMPS_VERBOSE") != nullptr)
                std::printf("room %d, jump level %d: from (%d, %d) to (%d, %d): made %s\n", number,
                            j.level, j.from.col, j.from.row, j.to.col, j.to.row,
                            made == Style::Running ? "running to the edge"
                                                   : "holding on from the take-off");
        }
        if (!ok) {
            ++missed;
            ADD_FAILURE() << "room " << number << ", jump level " << j.level << ": from ("
                          << j.from.col << ", " << j.from.row << ") to (" << j.to.col << ", "
                          << j.to.row << "): " << why;
        }
    }
    std::printf("%d of %d jumps missed; %d of them made only steering from the take-off\n", missed,
                played, takenOff);
}

} // namespace
} // namespace skarnel
