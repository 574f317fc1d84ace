#include "Traversal.hpp"

#include "JumpTable.hpp"
#include "Tables.hpp"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <sstream>

namespace skarnel::world {

namespace {

constexpr int kRunSpeed = 120;     // units/s, the archer's walking speed
constexpr double kGravity = 500;   // units/s^2
constexpr int kMaxDrift = 12;      // tiles a fall is followed sideways
constexpr double kBoxFront = 12;   // units from the archer's centre to the front of his body
constexpr double kCornerSlack = 1; // units his feet may pass below a corner and still roll onto it
constexpr int kBoxOverHead = 8;    // units the grid's box (40) stands taller than the archer (32)

// Units fallen from rest while drifting n tiles sideways (rounded up).
int fallUnits(int n) {
    const double t = n * static_cast<double>(kTile) / kRunSpeed;
    return static_cast<int>(std::ceil(0.5 * kGravity * t * t));
}

// How high a jump lifts the feet: the shared jump table, which the game's tests measure on
// the real archer.
int jumpLevel(unsigned ab) { return (ab & Double) ? 2 : (ab & High) ? 1 : 0; }
int jumpUnits(unsigned ab) { return kJumpReachUnits[jumpLevel(ab)]; }

const BossRoom* bossOfLevel(const Level& l) {
    for (const BossRoom& b : bossRooms()) {
        for (const ObjectRow& e : l.enemies) {
            if (e.type == b.enemy) return &b;
        }
    }
    return nullptr;
}

unsigned tokenOf(const BossRoom& b) {
    const std::string_view g = b.grants;
    if (g == "high") return High;
    if (g == "double") return Double;
    if (g == "fire") return Fire;
    if (g == "quiver") return Quiver;
    return 0;
}

} // namespace

bool parseAbilities(const std::string& text, unsigned& out) {
    out = 0;
    if (text == "none") return true;
    std::istringstream in(text);
    std::string part;
    bool any = false;
    while (std::getline(in, part, '+')) {
        if (part == "high") out |= High;
        else if (part == "double") out |= Double;
        else if (part == "fire") out |= Fire;
        else if (part == "quiver") out |= Quiver;
        else if (part == "bombs") out |= Bombs;
        else return false;
        any = true;
    }
    return any;
}

std::string abilityText(unsigned ab) {
    std::string s;
    const std::pair<unsigned, const char*> names[] = {
        {High, "high"}, {Double, "double"}, {Fire, "fire"}, {Quiver, "quiver"}, {Bombs, "bombs"}};
    for (const auto& [bit, name] : names) {
        if ((ab & bit) == 0) continue;
        if (!s.empty()) s.push_back('+');
        s.append(name);
    }
    return s.empty() ? "none" : s;
}

Traversal::Traversal(const Document& doc) : doc_(doc) {
    grids_.resize(doc.levels.size());
    for (std::size_t i = 0; i < doc.levels.size(); ++i) {
        const Level& l = doc.levels[i];
        Grid& g = grids_[i];
        g.w = std::max(0, l.width);
        g.h = std::max(0, l.height);
        g.cells.assign(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h), C::Air);
        auto put = [&](int x, int y, C c) {
            if (x >= 0 && y >= 0 && x < g.w && y < g.h) {
                g.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(x)] = c;
            }
        };
        for (const BlockRow& b : l.blocks) put(b.x, b.y, C::Solid);
        for (const CellRow& b : l.enemyBlocks) put(b.x, b.y, C::Air);  // a later row wins: a sensor
        for (const CellRow& b : l.switchBlocks) put(b.x, b.y, C::Switch);
        for (const CellRow& b : l.breakableBlocks) put(b.x, b.y, C::Breakable);
    }
    // Door links as the game pairs them: same world height, 60 units apart.
    links_.resize(doc.levels.size());
    for (std::size_t i = 0; i < doc.levels.size(); ++i) {
        const Level& a = doc.levels[i];
        links_[i].assign(a.doors.size(), {-1, -1});
        for (std::size_t d = 0; d < a.doors.size(); ++d) {
            int found = 0;
            std::pair<long, long> partner{-1, -1};
            for (std::size_t j = 0; j < doc.levels.size(); ++j) {
                const Level& b = doc.levels[j];
                for (std::size_t e = 0; e < b.doors.size(); ++e) {
                    if (i == j && d == e) continue;
                    const int ax = a.x + a.doors[d].x, ay = a.y + a.doors[d].y;
                    const int bx = b.x + b.doors[e].x, by = b.y + b.doors[e].y;
                    if (ay == by && (ax - bx == kDoorSpacing || bx - ax == kDoorSpacing)) {
                        ++found;
                        partner = {static_cast<long>(j), static_cast<long>(e)};
                    }
                }
            }
            if (found == 1) links_[i][d] = partner;
        }
    }
}

std::size_t Traversal::roomIndex(int number) const {
    for (std::size_t i = 0; i < doc_.levels.size(); ++i) {
        if (doc_.levels[i].number == number) return i;
    }
    return doc_.levels.size();
}

Traversal::C Traversal::at(std::size_t room, int col, int row) const {
    const Grid& g = grids_[room];
    if (col < 0 || row < 0 || col >= g.w || row >= g.h) return C::Solid;
    return g.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(col)];
}

bool Traversal::freeSide(std::size_t room, int col, int row, unsigned ab) const {
    const C c = at(room, col, row);
    return c == C::Air || (c == C::Breakable && (ab & Bombs));
}

bool Traversal::freeUp(std::size_t room, int col, int row) const { return at(room, col, row) == C::Air; }

bool Traversal::support(std::size_t room, int col, int row) const {
    if (row - 1 < 0) return false;  // nothing below the room's bottom
    const C c = at(room, col, row - 1);
    return c == C::Solid || c == C::Breakable;
}

bool Traversal::fits(std::size_t room, int col, int row, unsigned ab, bool up) const {
    for (int dc = 0; dc < 2; ++dc) {
        for (int dr = 0; dr < 2; ++dr) {
            if (up ? !freeUp(room, col + dc, row + dr) : !freeSide(room, col + dc, row + dr, ab)) return false;
        }
    }
    return true;
}

bool Traversal::stands(std::size_t room, Spot s, unsigned ab) const {
    return fits(room, s.col, s.row, ab, false) && (support(room, s.col, s.row) || support(room, s.col + 1, s.row));
}

bool Traversal::playerStandsAt(std::size_t room, int x, int feetY) const {
    if (feetY > 0 || feetY % kTile != 0) return false;
    const int row = -feetY / kTile;
    const int c0 = static_cast<int>(std::floor((x - 12) / static_cast<double>(kTile)));
    const int c1 = static_cast<int>(std::floor((x + 11) / static_cast<double>(kTile)));
    bool floor = false;
    for (int c = c0; c <= c1; ++c) {
        if (!freeUp(room, c, row) || !freeUp(room, c, row + 1)) return false;
        floor = floor || support(room, c, row);
    }
    return floor;
}

Spot Traversal::entrySpot(std::size_t room, std::size_t door) const {
    const Level& l = doc_.levels[room];
    const ObjectRow& d = l.doors[door];
    const int row = -(d.y + 30) / kTile;
    return {d.x == kLeftDoorX ? 1 : l.width - 3, row};
}

std::pair<long, long> Traversal::link(std::size_t room, std::size_t door) const { return links_[room][door]; }

bool Traversal::clearsLedge(std::size_t room, Spot from, int topFeet, bool underCeiling, int dir, Spot to) const {
    if (dir == 0) return true;
    // Under a ceiling the real archer rises higher than the box.
    if (underCeiling) topFeet += kBoxOverHead;
    // The floor under the landing box, followed back toward the take-off to its edge.
    int c = dir > 0 ? (support(room, to.col, to.row) ? to.col : to.col + 1)
                    : (support(room, to.col + 1, to.row) ? to.col + 1 : to.col);
    while (c - dir >= 0 && c - dir < grids_[room].w && support(room, c - dir, to.row)) c -= dir;
    const int corner = dir > 0 ? c * kTile : (c + 1) * kTile;
    // The front of his body meets the corner this far from the take-off's centre.
    const double across = dir * (corner - (from.col * kTile + kTile)) - kBoxFront;
    if (across <= 0) return true;
    const double t = across / kRunSpeed;
    return topFeet - 0.5 * kGravity * t * t >= to.row * kTile - kCornerSlack;
}

Traversal::Reach Traversal::reach(unsigned ab) const { return walk(ab, nullptr); }

std::vector<Traversal::Jump> Traversal::jumps(unsigned ab) const {
    std::vector<Jump> out;
    walk(ab, &out);
    return out;
}

Traversal::Reach Traversal::walk(unsigned ab, std::vector<Jump>* jumps) const {
    Reach r;
    r.spots.resize(doc_.levels.size());
    for (std::size_t i = 0; i < grids_.size(); ++i) {
        r.spots[i].assign(grids_[i].cells.size(), 0);
    }
    std::deque<std::pair<std::size_t, Spot>> queue;
    auto push = [&](std::size_t room, Spot s) {
        const Grid& g = grids_[room];
        if (s.col < 0 || s.row < 0 || s.col >= g.w || s.row >= g.h) return;
        char& seen = r.spots[room][static_cast<std::size_t>(s.row) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(s.col)];
        if (seen) return;
        seen = 1;
        queue.push_back({room, s});
    };
    // Heights are the feet's height in units above the room's bottom.
    auto boxFree = [&](std::size_t room, int col, int feet) {
        if (feet < 0) return false;
        for (int row = feet / kTile; row <= (feet + 2 * kTile - 1) / kTile; ++row) {
            if (!freeSide(room, col, row, ab) || !freeSide(room, col + 1, row, ab)) return false;
        }
        return true;
    };
    enum class Fall { Landed, Blocked, Free };
    // The jump a drift belongs to (none for a walk off a ledge).
    struct From {
        Spot spot;
        int dir = 0;
        int rise = 0;
        bool underCeiling = false;  // the ceiling stopped the jump short of its reach
    };
    // Falls within one column from height `hi` down to `lo`, landing on the first floor. A
    // jump lands only as far across as the jump table says it carries him at that rise.
    auto fall = [&](std::size_t room, int col, int hi, int lo, const From* from) {
        for (int q = hi / kTile; q >= 0 && q * kTile >= lo; --q) {
            if (!fits(room, col, q, ab, false)) return Fall::Blocked;  // a switch block carries nothing
            if (stands(room, {col, q}, ab)) {
                if (from == nullptr) {
                    push(room, {col, q});
                } else if (std::abs(col - from->spot.col) <= jumpCarryTiles(jumpLevel(ab), q - from->spot.row) &&
                           clearsLedge(room, from->spot, from->spot.row * kTile + from->rise, from->underCeiling, from->dir, {col, q})) {
                    push(room, {col, q});
                    if (jumps) jumps->push_back({room, from->spot, {col, q}, from->dir, from->rise});
                }
                return Fall::Landed;
            }
        }
        return Fall::Free;
    };
    auto fallStraight = [&](std::size_t room, int col, int feet, const From* from) { fall(room, col, feet, 0, from); };
    // Drifts sideways from (col, feet) while falling from rest, stopping sideways motion at any column.
    auto drift = [&](std::size_t room, int col, int feet0, int dir, const From* from) {
        int prev = feet0;
        fallStraight(room, col, prev, from);
        for (int n = 1; n <= kMaxDrift; ++n) {
            const int nc = col + dir * n;
            const int feet = feet0 - fallUnits(n);
            if (!boxFree(room, nc, prev)) return;
            if (fall(room, nc, prev, feet, from) != Fall::Free) return;
            if (feet < 0) return;
            prev = feet;
            fallStraight(room, nc, prev, from);
        }
    };

    const std::size_t start = roomIndex(kStartRoom);
    if (start >= doc_.levels.size()) return r;
    {
        const Spot s{(kNewGameX - kTile) / kTile, -(kNewGameY + 18) / kTile};
        if (stands(start, s, ab)) push(start, s);
    }
    while (!queue.empty()) {
        const auto [room, s] = queue.front();
        queue.pop_front();
        for (int dir : {-1, 1}) {
            if (fits(room, s.col + dir, s.row, ab, false)) {
                if (stands(room, {s.col + dir, s.row}, ab)) push(room, {s.col + dir, s.row});
                else drift(room, s.col + dir, s.row * kTile, dir, nullptr);
            }
            // No step down under a low edge: with a tile beside his head the archer is stopped
            // before his feet leave the floor.
        }
        // The jump: straight up as far as the jump and the ceiling allow, then a drift. With
        // the double jump the air jump may come at any moment, so every height between one
        // and two jumps is tried (in steps of a tile).
        // No jump in a doorway: going up there touches the door and leaves the room.
        bool inDoorway = false;
        for (const ObjectRow& door : doc_.levels[room].doors) {
            const int row = -(door.y + 30) / kTile;
            const bool left = door.x == kLeftDoorX;
            if ((left ? s.col <= 1 : s.col >= doc_.levels[room].width - 3) && s.row >= row - 1 &&
                s.row <= row + 3)
                inDoorway = true;
        }
        const int apex = jumpUnits(ab);
        const int first = (ab & Double) ? jumpUnits(High) : apex;
        int lastTop = inDoorway ? apex + 1 : -1;
        for (int want = first; want <= apex && !inDoorway;
             want = want == apex ? apex + 1 : std::min(apex, want + kTile)) {
            int rise = 0;
            for (int k = 1; rise < want && fits(room, s.col, s.row + k, ab, true); ++k) rise = std::min(want, k * kTile);
            const int top = s.row * kTile + rise;
            if (rise == 0 || top == lastTop) continue;
            lastTop = top;
            for (int dir : {-1, 0, 1}) {
                const From from{s, dir, rise, rise < want};
                drift(room, s.col, top, dir, &from);
            }
        }
        // Doors.
        const Level& l = doc_.levels[room];
        for (std::size_t d = 0; d < l.doors.size(); ++d) {
            if (!atDoor(r, room, d)) continue;
            const auto [oroom, odoor] = links_[room][d];
            if (oroom < 0) continue;
            const std::size_t o = static_cast<std::size_t>(oroom);
            const ObjectRow& od = doc_.levels[o].doors[static_cast<std::size_t>(odoor)];
            auto locked = [&](const Level& lv, const ObjectRow& door) {
                if (!door.guarded) return false;
                const BossRoom* b = bossOfLevel(lv);
                return b == nullptr || (ab & tokenOf(*b)) == 0;
            };
            if (locked(l, l.doors[d]) || locked(doc_.levels[o], od)) continue;
            const Spot e = entrySpot(o, static_cast<std::size_t>(odoor));
            if (stands(o, e, ab)) push(o, e);
        }
    }
    return r;
}

Traversal::Reach Traversal::everyStandingSpot(unsigned ab) const {
    Reach r;
    r.spots.resize(grids_.size());
    for (std::size_t i = 0; i < grids_.size(); ++i) {
        const Grid& g = grids_[i];
        r.spots[i].assign(g.cells.size(), 0);
        for (int row = 0; row < g.h; ++row) {
            for (int col = 0; col < g.w; ++col) {
                r.spots[i][static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(col)] =
                    stands(i, {col, row}, ab) ? 1 : 0;
            }
        }
    }
    return r;
}

bool Traversal::touches(const Reach& r, std::size_t room, int x, int y) const {
    const Grid& g = grids_[room];
    for (int row = 0; row < g.h; ++row) {
        const int feet = -row * kTile;
        if (!(y - 10 < feet - 1 && y + 10 > feet - 35)) continue;
        for (int col = 0; col < g.w; ++col) {
            if (!r.spots[room][static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(col)]) continue;
            if (std::abs(col * kTile + kTile - x) <= 23) return true;
        }
    }
    return false;
}

bool Traversal::inRange(const Reach& r, std::size_t room, int x, int y) const {
    const Grid& g = grids_[room];
    for (int row = 0; row < g.h; ++row) {
        const int centre = -row * kTile - 18;
        if (std::abs(centre - y) > 60) continue;
        for (int col = 0; col < g.w; ++col) {
            if (!r.spots[room][static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(col)]) continue;
            if (std::abs(col * kTile + kTile - x) <= 240) return true;
        }
    }
    return false;
}

bool Traversal::atDoor(const Reach& r, std::size_t room, std::size_t door) const {
    const Level& l = doc_.levels[room];
    const Grid& g = grids_[room];
    const ObjectRow& d = l.doors[door];
    if ((d.y + 30) % kTile != 0) return false;
    const int row = -(d.y + 30) / kTile;
    if (row < 0 || row >= g.h) return false;
    const int c0 = d.x == kLeftDoorX ? 0 : l.width - 3;
    for (int c = c0; c <= c0 + 1; ++c) {
        if (c >= 0 && c < g.w && r.spots[room][static_cast<std::size_t>(row) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(c)]) return true;
    }
    return false;
}

} // namespace skarnel::world
