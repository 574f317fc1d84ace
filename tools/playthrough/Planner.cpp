/*
 * Finds routes over the tile grids of all rooms and lists the places where the archer can stand,
 * touch or shoot. The constructor lays each level's bricks into a grid and numbers the cells
 * across rooms; setAir() and setBreakable() change the grids later, and the queries read them
 * afresh. route() asks moves() for the ways out of each place it takes up, and moves() sends its
 * falls through drift() and fall(). Rows count upward while level y counts downward, hence the
 * minus signs where the two meet.
 */
#include "Planner.hpp"

#include "JumpTable.hpp"
#include "Tables.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace skarnel::playthrough {

using world::kTile;

namespace {

constexpr int kRunSpeed = 120;
constexpr double kGravity = 500;
constexpr int kMaxDrift = 12;

// The time to run n columns gives the distance fallen from rest meanwhile, rounded up. It grows
// with the square of n: two columns cost about four times the height of one.
int fallUnits(int n) {
    const double t = n * static_cast<double>(kTile) / kRunSpeed;
    return static_cast<int>(std::ceil(0.5 * kGravity * t * t));
}

int jumpLevel(unsigned ab) { return (ab & world::Double) ? 2 : (ab & world::High) ? 1 : 0; }
int jumpUnits(unsigned ab) { return world::kJumpReachUnits[jumpLevel(ab)]; }

// What each move costs the route: jumps and drops are riskier than walking.
int moveCost(const Move& m) {
    switch (m.kind) {
    case Move::Kind::Walk:
        return 2;
    case Move::Kind::Drop:
        // A drop from column 5 that stops drifting at column 8 costs 4 + 3 * 3 = 13. This needs
        // fromCol, which moves() fills in last.
        return 4 + 3 * std::abs(m.driftCol - m.fromCol);
    case Move::Kind::Jump:
        return 8 + 3 * std::abs(m.driftCol - m.fromCol) + (m.secondAt >= 0 ? 4 : 0);
    case Move::Kind::Door:
        return 20;
    }
    return 1;
}

} // namespace

// Keeps a reference to doc, so the document must outlive the planner. offsets_ holds running cell
// totals: rooms of 600 and 800 cells give 0, 600 and 1400, and the last entry sizes the arrays in
// route().
Planner::Planner(const world::Document& doc) : doc_(doc), traversal_(doc) {
    grids_.resize(doc.levels.size());
    offsets_.resize(doc.levels.size() + 1, 0);
    for (std::size_t i = 0; i < doc.levels.size(); ++i) {
        const world::Level& l = doc.levels[i];
        Grid& g = grids_[i];
        g.w = std::max(0, l.width);
        g.h = std::max(0, l.height);
        g.cells.assign(static_cast<std::size_t>(g.w * g.h), C::Air);
        auto put = [&](int x, int y, C c) {
            if (x >= 0 && y >= 0 && x < g.w && y < g.h)
                g.cells[static_cast<std::size_t>(y * g.w + x)] = c;
        };
        // The order of the layers matters, as a later one overwrites the same cell: enemyBlocks
        // clear a brick laid here, and switches and breakable bricks win over both.
        for (const auto& b : l.blocks)
            put(b.x, b.y, C::Solid);
        for (const auto& b : l.enemyBlocks)
            put(b.x, b.y, C::Air);
        for (const auto& b : l.switchBlocks)
            put(b.x, b.y, C::Switch);
        for (const auto& b : l.breakableBlocks)
            put(b.x, b.y, C::Breakable);
        offsets_[i + 1] = offsets_[i] + g.cells.size();
        links_.emplace_back();
        for (std::size_t d = 0; d < l.doors.size(); ++d)
            links_[i].push_back(traversal_.link(i, d));
    }
}

// The -1 for an unknown number must not be passed on as a room, since grids_ is indexed without a
// check.
int Planner::roomIndex(int number) const {
    const std::size_t i = traversal_.roomIndex(number);
    return i < doc_.levels.size() ? static_cast<int>(i) : -1;
}

// With offsets 0 and 600, column 4 of row 2 in a second room 30 wide gets 600 + 2 * 30 + 4 = 664.
// The node must lie inside its room, or the number belongs to another cell or to none.
std::size_t Planner::key(const Node& n) const {
    return offsets_[static_cast<std::size_t>(n.room)] +
           static_cast<std::size_t>(n.row * grids_[static_cast<std::size_t>(n.room)].w + n.col);
}

Planner::C Planner::at(int room, int col, int row) const {
    const Grid& g = grids_[static_cast<std::size_t>(room)];
    // Beyond the edges all is solid, so no box leaves the room and a place that passes fits() has
    // a valid key().
    if (col < 0 || row < 0 || col >= g.w || row >= g.h) return C::Solid;
    return g.cells[static_cast<std::size_t>(row * g.w + col)];
}

void Planner::setAir(int room, int col, int row) {
    Grid& g = grids_[static_cast<std::size_t>(room)];
    if (col >= 0 && row >= 0 && col < g.w && row < g.h)
        g.cells[static_cast<std::size_t>(row * g.w + col)] = C::Air;
}

void Planner::setBreakable(int room, int col, int row) {
    Grid& g = grids_[static_cast<std::size_t>(room)];
    if (col >= 0 && row >= 0 && col < g.w && row < g.h)
        g.cells[static_cast<std::size_t>(row * g.w + col)] = C::Breakable;
}

bool Planner::breakable(int room, int col, int row) const {
    return at(room, col, row) == C::Breakable;
}
bool Planner::solid(int room, int col, int row) const { return at(room, col, row) != C::Air; }

// With Bombs a breakable brick counts as passable from the side though it still stands in the
// grid; a switch stays closed.
bool Planner::freeSide(int room, int col, int row, unsigned ab) const {
    const C c = at(room, col, row);
    return c == C::Air || (c == C::Breakable && (ab & world::Bombs));
}

// Bombs do not help upward: a breakable brick overhead stops a jump.
bool Planner::freeUp(int room, int col, int row) const { return at(room, col, row) == C::Air; }

bool Planner::support(int room, int col, int row) const {
    // Without this test at() would call the cell under row 0 solid, and the room's open bottom
    // would pass for a floor.
    if (row - 1 < 0) return false;
    const C c = at(room, col, row - 1);
    return c == C::Solid || c == C::Breakable;
}

bool Planner::fits(int room, int col, int row, unsigned ab, bool up) const {
    for (int dc = 0; dc < 2; ++dc) {
        for (int dr = 0; dr < 2; ++dr) {
            if (up ? !freeUp(room, col + dc, row + dr) : !freeSide(room, col + dc, row + dr, ab))
                return false;
        }
    }
    return true;
}

// One supported column is enough, so he may stand half over an edge.
bool Planner::stands(const Node& n, unsigned ab) const {
    return fits(n.room, n.col, n.row, ab, false) &&
           (support(n.room, n.col, n.row) || support(n.room, n.col + 1, n.row));
}

bool Planner::boxFree(int room, int col, int feet, unsigned ab) const {
    // Division rounds towards zero, so feet just below the room would otherwise count as row 0.
    if (feet < 0) return false;
    // Feet may lie between rows: exactly 3 tiles up the box covers rows 3 and 4, one unit higher
    // it reaches into row 5 too.
    for (int row = feet / kTile; row <= (feet + 2 * kTile - 1) / kTile; ++row) {
        if (!freeSide(room, col, row, ab) || !freeSide(room, col + 1, row, ab)) return false;
    }
    return true;
}

// Sinks the box straight down from hi and returns the first row, not below lo, where it stands. An
// empty result has two meanings: with blocked set, something is in the way that gives no footing;
// without it he is still falling at lo, or has left through the bottom when lo is 0.
std::optional<Node> Planner::fall(int room, int col, int hi, int lo, unsigned ab,
                                  bool& blocked) const {
    blocked = false;
    for (int q = hi / kTile; q >= 0 && q * kTile >= lo; --q) {
        if (!fits(room, col, q, ab, false)) {
            blocked = true;
            return std::nullopt;
        }
        if (stands({room, col, q}, ab)) return Node{room, col, q};
    }
    return std::nullopt;
}

// Collects the landings of one fall from rest at feet0, one for each column where the sideways
// motion may stop. Only driftCol and to differ between them; the rest comes from base.
void Planner::drift(int room, int col, int feet0, int dir, unsigned ab, Move base,
                    std::vector<Move>& out) const {
    auto land = [&](const Node& n, int driftCol) {
        Move m = base;
        m.driftCol = driftCol;
        m.to = n;
        out.push_back(m);
    };
    bool blocked = false;
    int prev = feet0;
    if (auto n = fall(room, col, prev, 0, ab, blocked)) land(*n, col);
    if (dir == 0) return;
    for (int k = 1; k <= kMaxDrift; ++k) {
        const int nc = col + dir * k;
        const int feet = feet0 - fallUnits(k);
        // The side step is tested at the height he had before it; fall() then tests the rows from
        // there down to feet.
        if (!boxFree(room, nc, prev, ab)) return;
        // Landing while still moving sideways ends the drift, as no farther column can be reached
        // in this fall.
        if (auto n = fall(room, nc, prev, feet, ab, blocked)) {
            land(*n, nc);
            return;
        }
        if (blocked || feet < 0) return;
        prev = feet;
        // He may also stop over this column and sink straight down; the loop goes on with the case
        // that he keeps drifting.
        if (auto n = fall(room, nc, prev, 0, ab, blocked)) land(*n, nc);
    }
}

// For a guarded door the first listed boss whose enemy is in the room decides: holding what that
// boss grants opens it. A grant not named here, or no listed boss in the room, keeps it locked
// whatever he holds.
bool Planner::doorLocked(int room, int door, unsigned ab) const {
    const world::Level& l = doc_.levels[static_cast<std::size_t>(room)];
    if (!l.doors[static_cast<std::size_t>(door)].guarded) return false;
    for (const world::BossRoom& b : world::bossRooms()) {
        for (const auto& e : l.enemies) {
            if (e.type != b.enemy) continue;
            unsigned token = 0;
            if (b.grants == "high")
                token = world::High;
            else if (b.grants == "double")
                token = world::Double;
            else if (b.grants == "fire")
                token = world::Fire;
            else if (b.grants == "quiver")
                token = world::Quiver;
            return token == 0 || (ab & token) == 0;
        }
    }
    return true;
}

// Each move ends where stands() holds, so route() can go on from it. The order counts as well:
// route() replaces a move only by a cheaper one, so of two equal ones the earlier stays.
std::vector<Move> Planner::moves(const Node& s, unsigned ab) const {
    std::vector<Move> out;
    const int room = s.room;
    for (int dir : {-1, 1}) {
        Move walk;
        walk.kind = Move::Kind::Walk;
        walk.dir = dir;
        Move drop;
        drop.kind = Move::Kind::Drop;
        drop.dir = dir;
        if (fits(room, s.col + dir, s.row, ab, false)) {
            const Node n{room, s.col + dir, s.row};
            if (stands(n, ab)) {
                walk.to = n;
                walk.driftCol = n.col;
                out.push_back(walk);
            } else {
                drift(room, s.col + dir, s.row * kTile, dir, ab, drop, out);
            }
        }
        // No step down under a low edge: with a tile beside his head the archer is stopped
        // before his feet leave the floor.
    }
    // No jumps in a doorway: going up there touches the door and leaves the room.
    bool inDoorway = false;
    const world::Level& lv = doc_.levels[static_cast<std::size_t>(room)];
    for (const world::ObjectRow& door : lv.doors) {
        // If door.y + 30 lies four tiles above level zero, row is 4, and places in rows 3 to 7
        // beside that wall count as the doorway.
        const int row = -(door.y + 30) / kTile;
        const bool left = door.x == world::kLeftDoorX;
        if ((left ? s.col <= 1 : s.col >= lv.width - 3) && s.row >= row - 1 && s.row <= row + 3)
            inDoorway = true;
    }
    const int apex = jumpUnits(ab);
    const int first = (ab & world::Double) ? jumpUnits(world::High) : apex;
    int lastTop = inDoorway ? apex + 1 : -1;
    // The highest jump first: of two that land alike the route keeps the first, and the
    // higher one leaves more time to drift over a ledge's edge.
    std::vector<int> wants;
    // Without Double, first equals apex and there is one height. With it the heights climb by a
    // tile and the last is cut to apex; apex + 1 then ends the loop, which min() alone would never
    // leave.
    for (int want = first; want <= apex;
         want = want == apex ? apex + 1 : std::min(apex, want + kTile))
        wants.push_back(want);
    for (auto w = wants.rbegin(); w != wants.rend(); ++w) {
        const int want = *w;
        int rise = 0;
        // A tile must be clear even if the jump enters it only in part. With the third tile up
        // closed, the rise is at most two tiles, whatever was wanted.
        for (int k = 1; rise < want && fits(room, s.col, s.row + k, ab, true); ++k)
            rise = std::min(want, k * kTile);
        const int top = s.row * kTile + rise;
        // Jumps cut short by the same ceiling share one top and land alike, so one is enough.
        if (rise == 0 || top == lastTop || inDoorway) continue;
        lastTop = top;
        // For a rise of 136 the air jump comes at 66. max() keeps a rise barely above first from
        // giving a negative value, which would read as no air jump.
        Move jump;
        jump.kind = Move::Kind::Jump;
        jump.rise = rise;
        // The air jump only where one jump does not reach (a ceiling may cut a high one short).
        jump.secondAt = (ab & world::Double) && rise > first ? std::max(0, rise - 70) : -1;
        // The filter below uses this jump's top and rise, so it must not judge the moves added
        // earlier.
        const std::size_t added = out.size();
        for (int dir : {-1, 0, 1}) {
            jump.dir = dir;
            drift(room, s.col, top, dir, ab, jump, out);
        }
        // Landings whose edge the real archer meets from below (the world's walk drops them
        // too).
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(added), out.end(),
                                 [&](const Move& m) {
                                     return !traversal_.clearsLedge(
                                         static_cast<std::size_t>(room), {s.col, s.row}, top,
                                         rise < want, m.dir, {m.to.col, m.to.row});
                                 }),
                  out.end());
    }
    // A jump lands no farther across than the jump table's carry at its rise (the world's
    // walk counts the same).
    std::erase_if(out, [&](const Move& m) {
        return m.kind == Move::Kind::Jump &&
               std::abs(m.to.col - s.col) > world::jumpCarryTiles(jumpLevel(ab), m.to.row - s.row);
    });
    // Doors are added after this and keep fromCol at 0, which does no harm as their cost is flat.
    for (Move& m : out)
        m.fromCol = s.col;
    const world::Level& l = doc_.levels[static_cast<std::size_t>(room)];
    for (std::size_t d = 0; d < l.doors.size(); ++d) {
        const world::ObjectRow& door = l.doors[d];
        if ((door.y + 30) % kTile != 0) continue;
        const int row = -(door.y + 30) / kTile;
        const int c0 = door.x == world::kLeftDoorX ? 0 : l.width - 3;
        // The box must be in one of two columns: 0 or 1 on the left, 27 or 28 on the right of a
        // room 30 wide.
        if (s.row != row || s.col < c0 || s.col > c0 + 1) continue;
        const auto [oroom, odoor] = links_[static_cast<std::size_t>(room)][d];
        if (oroom < 0) continue;
        if (doorLocked(room, static_cast<int>(d), ab) ||
            doorLocked(static_cast<int>(oroom), static_cast<int>(odoor), ab))
            continue;
        const world::Spot e =
            traversal_.entrySpot(static_cast<std::size_t>(oroom), static_cast<std::size_t>(odoor));
        const Node n{static_cast<int>(oroom), e.col, e.row};
        if (!stands(n, ab)) continue;
        Move m;
        m.kind = Move::Kind::Door;
        m.dir = door.x == world::kLeftDoorX ? -1 : 1;
        m.door = static_cast<int>(d);
        m.to = n;
        out.push_back(m);
    }
    return out;
}

std::vector<Node> Planner::touchSpots(int room, int x, int y, unsigned ab) const {
    std::vector<Node> out;
    const Grid& g = grids_[static_cast<std::size_t>(room)];
    for (int row = 0; row < g.h; ++row) {
        // The body spans 1 to 35 units above the feet and the chest 10 to either side of y, so row
        // 0 touches chests with y from -44 to 8.
        const int feet = -row * kTile;
        if (!(y - 10 < feet - 1 && y + 10 > feet - 35)) continue;
        for (int col = 0; col < g.w; ++col) {
            if (std::abs(col * kTile + kTile - x) <= 23 && stands({room, col, row}, ab))
                out.push_back({room, col, row});
        }
    }
    return out;
}

std::vector<Node> Planner::shootSpots(int room, int x, int y, unsigned ab) const {
    std::vector<Node> out;
    const Grid& g = grids_[static_cast<std::size_t>(room)];
    for (int row = 0; row < g.h; ++row) {
        // Measured 18 units above the feet: row 0 gives -18 and takes targets with y from -48 to
        // 12.
        const int centre = -row * kTile - 18;
        if (std::abs(centre - y) > 30) continue;
        for (int col = 0; col < g.w; ++col) {
            const int dx = std::abs(col * kTile + kTile - x);
            // Near enough that the flattest aim meets the stone, not over it.
            if (dx >= 60 && dx <= 110 && stands({room, col, row}, ab))
                out.push_back({room, col, row});
        }
    }
    return out;
}

std::vector<Node> Planner::roomSpots(int room, unsigned ab) const {
    std::vector<Node> out;
    const Grid& g = grids_[static_cast<std::size_t>(room)];
    for (int row = 0; row < g.h; ++row) {
        for (int col = 0; col < g.w; ++col) {
            if (stands({room, col, row}, ab)) out.push_back({room, col, row});
        }
    }
    return out;
}

// Returns nothing when no goal can be reached, and an empty route of cost 0 when the start is the
// goal chosen. The start and all goal nodes must lie inside their rooms, as key() does not check.
std::optional<Planner::Route> Planner::route(const Node& from,
                                             const std::vector<std::vector<Node>>& goals,
                                             unsigned ab, bool firstOnly) const {
    const std::size_t total = offsets_.back();
    std::vector<int> goalOf(total, -1);
    for (std::size_t g = 0; g < goals.size(); ++g) {
        for (const Node& n : goals[g]) {
            // A place in several lists counts for the earliest, the order firstOnly ranks by.
            int& slot = goalOf[key(n)];
            if (slot < 0 || static_cast<int>(g) < slot) slot = static_cast<int>(g);
        }
    }
    constexpr int kInf = std::numeric_limits<int>::max();
    std::vector<int> dist(total, kInf);
    std::vector<std::pair<std::size_t, Move>> prev(
        total, {std::numeric_limits<std::size_t>::max(), Move{}});
    std::vector<Node> nodeOf(total);
    using Item = std::pair<int, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    const std::size_t start = key(from);
    dist[start] = 0;
    nodeOf[start] = from;
    queue.push({0, start});
    int bestGoal = -1;
    std::size_t bestKey = 0;
    while (!queue.empty()) {
        const auto [d, k] = queue.top();
        queue.pop();
        // A place is queued again when a cheaper way to it turns up; the dearer entry left behind
        // is skipped here.
        if (d != dist[k]) continue;
        const int g = goalOf[k];
        if (g >= 0) {
            // Every move costs something, so the first goal taken from the queue is the cheapest.
            if (!firstOnly) {
                bestGoal = g;
                bestKey = k;
                break;
            }
            // With firstOnly the search goes on: goal 2 at cost 6 gives way to goal 1 at cost 30.
            // Among places of one goal the first taken, and so the cheapest, stays.
            if (bestGoal < 0 || g < bestGoal) {
                bestGoal = g;
                bestKey = k;
            }
            if (g == 0) break;
        }
        const Node at = nodeOf[k];
        for (const Move& m : moves(at, ab)) {
            const std::size_t nk = key(m.to);
            const int nd = d + moveCost(m);
            if (nd < dist[nk]) {
                dist[nk] = nd;
                prev[nk] = {k, m};
                nodeOf[nk] = m.to;
                queue.push({nd, nk});
            }
        }
    }
    if (bestGoal < 0) return std::nullopt;
    Route r;
    r.goal = bestGoal;
    r.cost = dist[bestKey];
    // The start has no predecessor, so the walk back must end there.
    for (std::size_t k = bestKey; k != start; k = prev[k].first)
        r.moves.push_back(prev[k].second);
    std::reverse(r.moves.begin(), r.moves.end());
    return r;
}

} // namespace skarnel::playthrough
