/*
 * Turns a parsed level document into the room rows, door links and chest slots of LevelTables.
 * readLevelDocument first indexes the level elements by number, then walks the rooms in ascending
 * order and appends exactly one row list for each, so the position in levelArray is the room
 * number. Doors are collected on that walk and can be paired only after it, because a link joins
 * two entries of the finished list. The rows keep the document's texts, and wherever a number is
 * needed it goes through levelNumber or levelInt, which turn unreadable text into 0 instead of
 * failing.
 */
#include "code/LevelTables.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace skarnel {

// The whole trimmed text must be consumed, so "12px" gives 0, and so does "1e3", because the fixed
// format stops at the exponent.
double levelNumber(std::string_view text) {
    const auto notSpace = [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
    auto begin = std::find_if(text.begin(), text.end(), notSpace);
    auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    // Blank text leaves both ends at the same place; returning here keeps the next line from
    // dereferencing an end iterator.
    if (begin >= end) return 0;
    std::string_view t(&*begin, static_cast<std::size_t>(end - begin));
    // from_chars does not accept a leading plus sign.
    if (t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] =
        std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    // from_chars can also read words such as "inf" and "nan", hence the finiteness test.
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return 0;
    return value;
}

// Clamping before the cast matters because casting a double outside the int range is undefined.
// "-3.7" gives -3 and "3000000000" gives 2147483647.
int levelInt(std::string_view text) {
    const double v = std::trunc(levelNumber(text));
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, -kMax, kMax));
}

namespace {

// One door with its room's origin (rx, ry) and its position inside that room (dx, dy); their sums
// are world coordinates.
struct DoorEntry {
    int room, rx, ry, dx, dy;
};

// A missing attribute, or a null node, yields an empty text, so callers need no presence checks.
std::string attr(const pugi::xml_node& n, const char* name) { return n.attribute(name).value(); }

} // namespace

void readLevelDocument(const pugi::xml_node& root, LevelTables& tables) {
    const int numLevels = std::clamp(levelInt(attr(root, "numLevels")), 1, kMaxRooms);

    // The first level element of each number stands for that room.
    std::unordered_map<int, pugi::xml_node> rooms;
    // emplace keeps an existing entry, which is why a later duplicate is ignored. Fractions such
    // as 2.5 and numbers outside the world are dropped, while a missing number reads as 0.
    for (pugi::xml_node level : root.children("level")) {
        const double n = levelNumber(attr(level, "number"));
        if (n >= 0 && n < numLevels && n == std::trunc(n))
            rooms.emplace(static_cast<int>(n), level);
    }

    std::vector<DoorEntry> doors;
    for (int i = 0; i < numLevels; ++i) {
        std::vector<LevelRow> rows;
        auto found = rooms.find(i);
        // A number without an element gets a null node: its header texts are empty and the loops
        // below find nothing, but its row list still holds the index.
        pugi::xml_node level = found == rooms.end() ? pugi::xml_node() : found->second;
        rows.push_back({attr(level, "x"), attr(level, "y"), attr(level, "width"),
                        attr(level, "height"), attr(level, "background")});
        for (pugi::xml_node b : level.children("block")) {
            rows.push_back({"block", attr(b, "type"), attr(b, "x"), attr(b, "y"),
                            attr(b, "rotation"), attr(b, "tile")});
        }
        for (const char* kind : {"enemyBlock", "switchBlock", "breakableBlock"}) {
            for (pugi::xml_node b : level.children(kind))
                rows.push_back({kind, attr(b, "x"), attr(b, "y")});
        }
        for (pugi::xml_node e : level.children("enemy")) {
            rows.push_back({"enemy", attr(e, "type"), attr(e, "x"), attr(e, "y")});
        }
        for (pugi::xml_node it : level.children("item")) {
            const std::string type = attr(it, "type");
            rows.push_back({"item", type, attr(it, "x"), attr(it, "y")});
            // Slots are handed out in room order, then document order, so moving a chest in the
            // document can shift which saved slot it uses. Once the slots are used up, a further
            // chest still gets its item row but no slot.
            if (type == "HeartContainer" && tables.heartArray.size() < kHeartSlots) {
                tables.heartArray.push_back({attr(it, "x"), attr(it, "y")});
            } else if (type == "QuiverContainer" && tables.quiverArray.size() < kQuiverSlots) {
                tables.quiverArray.push_back({attr(it, "x"), attr(it, "y")});
            }
        }
        for (pugi::xml_node d : level.children("door")) {
            rows.push_back({"door", std::to_string(i), attr(d, "x"), attr(d, "y")});
            doors.push_back({i, levelInt(attr(level, "x")), levelInt(attr(level, "y")),
                             levelInt(attr(d, "x")), levelInt(attr(d, "y"))});
        }
        for (pugi::xml_node d : level.children("doodad")) {
            rows.push_back({"doodad", attr(d, "type"), attr(d, "x"), attr(d, "y")});
        }
        tables.levelArray.push_back(std::move(rows));
    }

    // Two doors are linked when they stand at the same world height exactly 60 units apart.
    for (std::size_t a = 0; a < doors.size(); ++a) {
        // Both orders of a pair are visited, so each link is stored once from either side. Doors
        // at world x 930 and 990 on the same height give two entries.
        for (std::size_t b = 0; b < doors.size(); ++b) {
            if (a == b) continue;
            const DoorEntry& p = doors[a];
            const DoorEntry& q = doors[b];
            // The sums are made in 64 bits because two clamped ints could overflow an int.
            const long long px = static_cast<long long>(p.rx) + p.dx;
            const long long qx = static_cast<long long>(q.rx) + q.dx;
            if (static_cast<long long>(p.ry) + p.dy != static_cast<long long>(q.ry) + q.dy)
                continue;
            if (px == qx + kDoorPairDistance || px == qx - kDoorPairDistance) {
                tables.doorArray.push_back({p.room, p.dx, p.dy, q.room, q.dx, q.dy});
            }
        }
    }
}

} // namespace skarnel
