/*
 * Measures a world document and reports the result as text. measure walks the rooms once for the
 * counts, then builds a graph of linked rooms to find the number of loops. targets pairs some of
 * those figures with the minimum wanted for each, and describeFigures prints the figures followed
 * by a met or short line for each target. The WorldFigures value carries everything between these
 * steps, so the printing functions never look at the document.
 */
#include "Figures.hpp"

#include "Tables.hpp"
#include "Traversal.hpp"
#include "Validator.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace skarnel::world {

namespace {

// A double, so the division in measure keeps fractions of a screen.
constexpr double kStageArea = 480.0 * 270.0; // units: the logical stage

// Matches by enemy name against the boss table; measure uses it to keep bosses out of the figures
// per kind.
bool isBoss(std::string_view type) {
    const auto& bosses = bossRooms();
    return std::any_of(bosses.begin(), bosses.end(),
                       [&](const BossRoom& b) { return b.enemy == type; });
}

// Whole values print without decimals, others with one: 140 gives "140", 139.96 gives "140.0".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, v == static_cast<int>(v) ? "%.0f" : "%.1f", v);
    return text;
}

} // namespace

WorldFigures measure(const Document& doc, bool withOrder) {
    WorldFigures f;
    f.rooms = static_cast<int>(doc.levels.size());
    // Creates an entry for each non-boss pool before counting, so a kind that is placed nowhere
    // shows up with 0 rooms and pulls the minimum down to 0.
    for (const PooledName& e : enemyTypes()) {
        if (!isBoss(e.name)) f.enemyKinds[std::string(e.pool)];
    }
    for (const Level& l : doc.levels) {
        // Adds area, not rooms: a room of 960 by 540 units counts as 4 screens.
        f.screens += l.width * kTile * l.height * kTile / kStageArea;
        ++f.roomsByDoors[static_cast<int>(l.doors.size())];
        if (l.doors.size() >= 3) ++f.roomsWithThreeDoors;
        for (const ObjectRow& e : l.enemies) {
            // Counts bosses and unknown types as well, so this total can exceed the sum over the
            // kinds.
            ++f.enemies;
            const auto p = findName(enemyTypes(), e.type);
            if (p && !isBoss(p->name)) {
                // Goes by pool, so enemy types that share a pool count as one kind.
                f.enemyKinds[std::string(p->pool)].insert(l.number);
                ++f.enemiesOfKind[std::string(p->pool)];
            }
        }
        for (const ObjectRow& d : l.doodads)
            f.doodadKindsUsed.insert(d.type);
        for (const ObjectRow& o : l.items) {
            if (o.type == "HeartContainer") ++f.heartChests;
            if (o.type == "QuiverContainer") ++f.quiverChests;
        }
    }
    // Starts from the first kind so that the loop has a real value to lower; begin() may not be
    // dereferenced when there are no kinds.
    f.fewestRoomsOfAKind =
        f.enemyKinds.empty() ? 0 : static_cast<int>(f.enemyKinds.begin()->second.size());
    for (const auto& [kind, rooms] : f.enemyKinds) {
        f.fewestRoomsOfAKind = std::min(f.fewestRoomsOfAKind, static_cast<int>(rooms.size()));
    }
    for (const PooledName& d : doodadTypes()) {
        if (!f.doodadKindsUsed.count(std::string(d.name))) f.doodadKindsUnused.emplace_back(d.name);
    }
    // Loops: the independent cycles of the graph whose nodes are rooms and whose edges join
    // two rooms linked by at least one pair of doors (two links between the same two rooms
    // count once): edges - rooms + parts.
    const Traversal t(doc);
    // Edges hold indexes into doc.levels, not room numbers, because parent below is indexed the
    // same way.
    std::set<std::pair<std::size_t, std::size_t>> edges;
    for (std::size_t i = 0; i < doc.levels.size(); ++i) {
        for (std::size_t d = 0; d < doc.levels[i].doors.size(); ++d) {
            const auto [room, door] = t.link(i, d);
            (void)door;
            // A negative room means the door has no partner. A door back into its own room is
            // skipped too, so it never counts as a loop.
            if (room < 0 || static_cast<std::size_t>(room) == i) continue;
            // Smaller index first, so the link seen from either room gives the same entry. minmax
            // returns references, one of them to a temporary, and the set copies the values before
            // that temporary ends.
            edges.insert(std::minmax(i, static_cast<std::size_t>(room)));
        }
    }
    std::vector<std::size_t> parent(doc.levels.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    // Finds the representative of a group of joined rooms and shortens the path on the way by
    // pointing visited rooms at their grandparents.
    auto root = [&](std::size_t a) {
        while (parent[a] != a)
            a = parent[a] = parent[parent[a]];
        return a;
    };
    // Each room starts as its own part, and each edge that joins two separate parts removes one.
    int parts = static_cast<int>(doc.levels.size());
    for (const auto& [a, b] : edges) {
        const std::size_t ra = root(a), rb = root(b);
        if (ra != rb) {
            parent[ra] = rb;
            --parts;
        }
    }
    // Four rooms in a ring: 4 edges - 4 rooms + 1 part = 1 loop. Take one link away and it is 3 -
    // 4 + 1 = 0.
    f.loops = static_cast<int>(edges.size()) - f.rooms + parts;
    // Without withOrder the order is left unfilled, and describeFigures prints its heading with
    // nothing after it.
    if (withOrder) f.upgradeOrder = progressionOrder(doc);
    return f;
}

// The doodad goal is the size of the whole table, so a newly added doodad type leaves this target
// short until it is placed somewhere.
std::vector<FigureTarget> targets(const WorldFigures& f) {
    return {
        {"screens", "screens", f.screens, 140},
        {"junctions", "rooms with three doors or more", static_cast<double>(f.roomsWithThreeDoors),
         10},
        {"loops", "loops", static_cast<double>(f.loops), 3},
        {"kinds", "rooms of the least placed enemy kind", static_cast<double>(f.fewestRoomsOfAKind),
         2},
        {"enemies", "enemies", static_cast<double>(f.enemies), 220},
        {"doodads", "doodad kinds placed",
         static_cast<double>(doodadTypes().size() - f.doodadKindsUnused.size()),
         static_cast<double>(doodadTypes().size())},
    };
}

std::string describeFigures(const WorldFigures& f) {
    std::ostringstream out;
    out << "rooms: " << f.rooms << "\n";
    out << "screens: " << number(f.screens) << "\n";
    out << "doors per room:";
    for (const auto& [doors, rooms] : f.roomsByDoors)
        out << " " << doors << " in " << rooms << (rooms == 1 ? " room," : " rooms,");
    // Steps back over the last comma so that the newline overwrites it.
    out.seekp(-1, std::ios::cur);
    out << "\n";
    out << "rooms with three doors or more: " << f.roomsWithThreeDoors << "\n";
    out << "loops: " << f.loops << "\n";
    out << "enemies: " << f.enemies << "\n";
    for (const auto& [kind, rooms] : f.enemyKinds) {
        // enemiesOfKind gains an entry only when an enemy is placed, while enemyKinds also lists
        // unplaced kinds, so a failed lookup here means 0.
        const auto n = f.enemiesOfKind.find(kind);
        out << "  " << kind << ": " << (n == f.enemiesOfKind.end() ? 0 : n->second) << " in "
            << rooms.size() << (rooms.size() == 1 ? " room" : " rooms") << "\n";
    }
    out << "doodad kinds placed: " << f.doodadKindsUsed.size() << " of " << doodadTypes().size();
    if (!f.doodadKindsUnused.empty()) {
        out << " (never placed:";
        for (const std::string& d : f.doodadKindsUnused)
            out << " " << d;
        out << ")";
    }
    out << "\n";
    out << "chests: " << f.heartChests << " heart, " << f.quiverChests << " quiver\n";
    out << "upgrade order:";
    int step = 1;
    for (const std::string& s : f.upgradeOrder)
        out << " " << step++ << ". " << s;
    out << "\n";
    // The targets are computed afresh from f, so these lines agree with the figures printed above
    // them.
    for (const FigureTarget& t : targets(f)) {
        out << (t.met() ? "met   " : "short ") << t.name << ": " << number(t.has) << " " << t.what
            << ", at least " << number(t.wants) << "\n";
    }
    return out.str();
}

} // namespace skarnel::world
