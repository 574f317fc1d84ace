/*
 * Turns the world plan and the rooms' text maps into one Document. compileWorld reads the files
 * and hands their texts to compileWorldTexts, which parses the plan, matches each text to its plan
 * entry by the number in its headline and compiles the rooms in number order. A room is read as
 * headline, optional legend, then map, and the doors found on the way are noted in a shared list
 * of DoorSource. linkDoors runs last, because it compares doors across rooms. A mistake in the
 * texts ends the work with a CompileError at its file, line and column.
 */
#include "RoomCompiler.hpp"

#include "Autotile.hpp"
#include "Tables.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace skarnel::world {

namespace {

struct Token {
    std::string text;
    int column;  // from 1
};

// Splits at blanks, tabs and carriage returns and keeps each word's column for error messages. A
// '#' starts a comment only where a word would begin, so "a #b" gives one word but "a#b" stays
// whole. Map rows must not be read through this, since '#' is a tile there.
std::vector<Token> splitWords(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '#') break;  // the rest is a comment
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') { ++i; continue; }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        out.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return out;
}

// Index k of the result is line k + 1 of the file, which the error positions rely on. A newline at
// the very end adds no empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // With Windows line ends the carriage return would stay on the row and make a map row one
        // character too wide.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Accepts a word only if stoi consumes all of it: "12x" stops after 2 of 3 characters and is
// refused. Words that are no number, or too large for an int, make stoi throw; that leaves `used`
// at 0, which cannot equal the length of a word, so they end in the same CompileError.
int toInt(const Token& t, const std::string& file, int line, const char* what) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(t.text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != t.text.size() || t.text.empty()) {
        throw CompileError(file, line, t.column, std::string(what) + " must be a whole number, not \"" + t.text + "\"");
    }
    return v;
}

// Splits at '+' and checks part by part, so "high+fire" passes while "high++fire" fails on its
// empty middle part. "none" counts only on its own; "none+high" is refused.
bool validArrive(const std::string& s) {
    if (s == "none") return true;
    std::istringstream in(s);
    std::string part;
    bool any = false;
    while (std::getline(in, part, '+')) {
        if (part != "high" && part != "double" && part != "fire" && part != "quiver" && part != "bombs") return false;
        any = true;
    }
    return any;
}

// Characters of the text map with a fixed meaning; any other character must be in the legend.
enum class MapChar { Empty, Tile, EnemyBlock, SwitchBlock, Breakable, Door, GuardedDoor, Marker };

// Sets `tileCode` only when it returns Tile, so callers start it at 0. The default makes a Marker
// of any character not listed; giving a new character a fixed meaning here therefore takes it away
// from the legends that use it.
MapChar classify(char c, int& tileCode) {
    switch (c) {
    case '.': case ' ': return MapChar::Empty;
    case '#': tileCode = 11; return MapChar::Tile;
    case '=': tileCode = 12; return MapChar::Tile;
    case '~': tileCode = 13; return MapChar::Tile;
    case '1': tileCode = 1; return MapChar::Tile;
    case '2': tileCode = 2; return MapChar::Tile;
    case '3': tileCode = 3; return MapChar::Tile;
    case '4': tileCode = 4; return MapChar::Tile;
    case 'E': return MapChar::EnemyBlock;
    case 'S': return MapChar::SwitchBlock;
    case 'B': return MapChar::Breakable;
    case 'D': return MapChar::Door;
    case 'G': return MapChar::GuardedDoor;
    default: return MapChar::Marker;
    }
}

struct LegendEntry {
    std::string kind;  // enemy, item, doodad
    std::string type;
    int dx = 0, dy = 0;
    // The line and the used flag serve the check after the map, which rejects an entry that no map
    // cell refers to.
    int line = 0;
    bool used = false;
};

// Must run before addObject, which files any kind other than enemy or item under doodads without
// complaint. An unknown kind is reported at column 1, because the kind arrives as a bare string
// without its column.
void checkName(const std::string& kind, const Token& type, const std::string& file, int line) {
    const std::vector<PooledName>* table = nullptr;
    if (kind == "enemy") table = &enemyTypes();
    else if (kind == "item") table = &itemTypes();
    else if (kind == "doodad") table = &doodadTypes();
    if (table == nullptr) {
        throw CompileError(file, line, 1, "unknown object kind \"" + kind + "\" (enemy, item or doodad)");
    }
    if (!findName(*table, type.text)) {
        throw CompileError(file, line, type.column, "unknown " + kind + " type \"" + type.text + "\"");
    }
}

void addObject(Level& level, const std::string& kind, const std::string& type, int x, int y) {
    ObjectRow row{type, x, y};
    if (kind == "enemy") level.enemies.push_back(row);
    else if (kind == "item") level.items.push_back(row);
    else level.doodads.push_back(row);
}

// Door sources of the room compiled last, filled by compileRoomWithSources.
Level compileRoomWithSources(const std::string& text, const std::string& file, const PlanEntry& entry,
                             std::vector<DoorSource>* sources) {
    const std::vector<std::string> lines = splitLines(text);
    Level level;
    level.number = entry.number;
    level.x = entry.x;
    level.y = entry.y;
    level.width = entry.width;
    level.height = entry.height;
    level.background = entry.background;
    level.area = entry.area;
    level.arrive = entry.arrive;

    std::size_t i = 0;
    // Moves `i` to the next line that has a word, or to the end. After it, either i >=
    // lines.size() or the line's first word exists, which is why w[0] can be read below without a
    // check for an empty list.
    auto nextContent = [&]() {
        while (i < lines.size() && splitWords(lines[i]).empty()) ++i;
    };
    nextContent();
    if (i >= lines.size()) throw CompileError(file, 1, 1, "empty room file: expected \"room N\"");
    {
        const std::vector<Token> w = splitWords(lines[i]);
        const int ln = static_cast<int>(i) + 1;
        if (w.size() != 2 || w[0].text != "room") throw CompileError(file, ln, w[0].column, "expected \"room N\"");
        const int n = toInt(w[1], file, ln, "the room number");
        // The number is compared with the plan entry so that a map cannot be compiled with another
        // room's size and position.
        if (n != entry.number) {
            throw CompileError(file, ln, w[1].column,
                               "this file is room " + std::to_string(n) + " but the plan expects room " +
                                   std::to_string(entry.number));
        }
        ++i;
    }

    std::map<char, LegendEntry> legend;
    nextContent();
    // The legend may be left out; a map whose characters all have a fixed meaning needs none. Its
    // lines run until the word "map", which stays unread for the check that follows.
    if (i < lines.size() && splitWords(lines[i])[0].text == "legend") {
        ++i;
        for (; i < lines.size(); ++i) {
            const std::vector<Token> w = splitWords(lines[i]);
            const int ln = static_cast<int>(i) + 1;
            if (w.empty()) continue;
            if (w[0].text == "map") break;
            // Tested before the one-character rule below, which would reject the word "place".
            // Such objects take X and Y as they stand, in the room's units and not in tiles, and
            // come before the map's own objects in the level's lists.
            if (w[0].text == "place") {
                if (w.size() != 5) throw CompileError(file, ln, w[0].column, "expected \"place KIND TYPE X Y\"");
                checkName(w[1].text, w[2], file, ln);
                addObject(level, w[1].text, w[2].text, toInt(w[3], file, ln, "x"), toInt(w[4], file, ln, "y"));
                continue;
            }
            if (w[0].text.size() != 1 || (w.size() != 3 && w.size() != 5)) {
                throw CompileError(file, ln, w[0].column, "expected \"C KIND TYPE [DX DY]\" or \"place KIND TYPE X Y\"");
            }
            const char c = w[0].text[0];
            int code = 0;
            // A legend entry for a fixed character, say 'D', could never take effect, because the
            // map pass would still read it as a door.
            if (classify(c, code) != MapChar::Marker) {
                throw CompileError(file, ln, w[0].column, std::string("'") + c + "' has a fixed meaning in the map");
            }
            if (legend.count(c) != 0) throw CompileError(file, ln, w[0].column, std::string("'") + c + "' is defined twice");
            checkName(w[1].text, w[2], file, ln);
            LegendEntry e{w[1].text, w[2].text, 0, 0, ln, false};
            if (w.size() == 5) {
                e.dx = toInt(w[3], file, ln, "dx");
                e.dy = toInt(w[4], file, ln, "dy");
            }
            legend[c] = e;
        }
    }
    nextContent();
    // If the file ends before a "map" line, `i` is past the end; the min puts the error on the
    // last line instead.
    if (i >= lines.size() || splitWords(lines[i]).empty() || splitWords(lines[i])[0].text != "map") {
        throw CompileError(file, static_cast<int>(std::min(i, lines.size() - 1)) + 1, 1, "expected \"map\"");
    }
    const int mapLine0 = static_cast<int>(i) + 2;  // line number of the map's top row
    ++i;
    const int W = entry.width;
    const int H = entry.height;
    // The rows are taken straight after "map", with no skipping of blank lines, since blanks are
    // empty cells in a map.
    if (i + static_cast<std::size_t>(H) > lines.size()) {
        throw CompileError(file, static_cast<int>(lines.size()) + 1, 1,
                           "the map needs " + std::to_string(H) + " rows (the plan's height)");
    }
    for (int k = 0; k < H; ++k) {
        const std::string& row = lines[i + static_cast<std::size_t>(k)];
        if (static_cast<int>(row.size()) != W) {
            // Points at the first missing or the first surplus character: for a width of 12, a row
            // of 10 gives column 11 and a row of 15 gives column 13.
            throw CompileError(file, mapLine0 + k, std::min<int>(static_cast<int>(row.size()), W) + 1,
                               "map row is " + std::to_string(row.size()) + " characters wide, the plan says " +
                                   std::to_string(W));
        }
    }
    for (std::size_t k = i + static_cast<std::size_t>(H); k < lines.size(); ++k) {
        if (!splitWords(lines[k]).empty()) {
            throw CompileError(file, static_cast<int>(k) + 1, 1, "text after the map's last row");
        }
    }
    // map row k (from the top) is tile row H - 1 - k.
    auto charAt = [&](int col, int row) { return lines[i + static_cast<std::size_t>(H - 1 - row)][static_cast<std::size_t>(col)]; };
    // Undoes the flip between tile rows, counted from the bottom, and file lines: with H = 14, row
    // 13 is the map's first line and row 0 lies 13 lines further down.
    auto lineOf = [&](int row) { return mapLine0 + (H - 1 - row); };

    // The grid is filled in a pass of its own, because chooseStamp is given the whole grid and
    // must not see it half built. Enemy blocks and switch blocks are not entered, so the stamps
    // are chosen without regard to them; breakable blocks count as brick.
    CellGrid grid(W, H);
    for (int row = 0; row < H; ++row) {
        for (int col = 0; col < W; ++col) {
            int code = 0;
            const MapChar m = classify(charAt(col, row), code);
            // Codes 11 and 12 become earth, 13 cloud, and the remaining codes 1 to 4 brick.
            if (m == MapChar::Tile) grid.set(col, row, code == 13 ? Cell::Cloud : (code >= 11 ? Cell::Earth : Cell::Brick));
            if (m == MapChar::Breakable) grid.set(col, row, Cell::Brick);
        }
    }
    // Rows bottom to top, cells left to right, kind by kind.
    for (int row = 0; row < H; ++row) {
        for (int col = 0; col < W; ++col) {
            const char c = charAt(col, row);
            int code = 0;
            switch (classify(c, code)) {
            case MapChar::Tile:
                // Only codes from 11 up get a stamp and a rotation from the grid; bricks have the
                // one type "brick", unrotated.
                if (code >= 11) {
                    const Stamp s = chooseStamp(grid, col, row);
                    level.blocks.push_back({s.type, col, row, s.rotation, code});
                } else {
                    level.blocks.push_back({"brick", col, row, 0, code});
                }
                break;
            case MapChar::EnemyBlock: level.enemyBlocks.push_back({col, row}); break;
            case MapChar::SwitchBlock: level.switchBlocks.push_back({col, row}); break;
            case MapChar::Breakable: level.breakableBlocks.push_back({col, row}); break;
            case MapChar::Door:
            case MapChar::GuardedDoor: {
                const int column = col + 1;
                if (col != 0 && col != W - 1) {
                    throw CompileError(file, lineOf(row), column, "a door stands in the left or the right wall (first or last column)");
                }
                // The doorway is three cells high, the marker's own and the two above. A marker in
                // one of the two top rows fails as well, because row + up would leave the map.
                for (int up = 1; up <= 2; ++up) {
                    int dummy = 0;
                    if (row + up >= H || classify(charAt(col, row + up), dummy) != MapChar::Empty) {
                        throw CompileError(file, lineOf(row), column, "a door needs two empty cells above its marker (60 units of doorway)");
                    }
                }
                // The y is the middle of the three doorway cells. With 20-unit tiles, row 2 gives
                // -70, halfway between the floor at -40 and the top at -100. The x is kLeftDoorX
                // or its mirror image from the right edge; linkDoors tells the walls apart by
                // comparing with kLeftDoorX, so the two must stay in step.
                ObjectRow d{"", col == 0 ? kLeftDoorX : W * kTile - kLeftDoorX, -row * kTile - 30,
                            classify(c, code) == MapChar::GuardedDoor};
                // Must come before the push_back below: doors.size() is the index the new door is
                // about to get, and linkDoors uses it to find the door again.
                if (sources != nullptr) {
                    sources->push_back({entry.number, level.doors.size(), file, lineOf(row), column});
                }
                level.doors.push_back(d);
                break;
            }
            case MapChar::Marker: {
                auto it = legend.find(c);
                if (it == legend.end()) {
                    throw CompileError(file, lineOf(row), col + 1, std::string("'") + c + "' is neither a tile nor in the legend");
                }
                it->second.used = true;
                // The object sits at the centre of its cell, moved by the legend's offset. With
                // 20-unit tiles, column 3, row 2 and an offset of 0, -5 give x = 70 and y = -50 -
                // 5 = -55; a negative dy lifts it, as y grows downward.
                addObject(level, it->second.kind, it->second.type, col * kTile + 10 + it->second.dx,
                          -row * kTile - 10 + it->second.dy);
                break;
            }
            case MapChar::Empty: break;
            }
        }
    }
    // An entry that no cell uses is an error, which catches a mistyped character or an object that
    // was forgotten in the map.
    for (const auto& [c, e] : legend) {
        if (!e.used) throw CompileError(file, e.line, 1, std::string("legend entry '") + c + "' is not used in the map");
    }
    return level;
}

} // namespace

// The base class is initialised before the members, so the message is built from `file` before
// file_ moves the string away.
CompileError::CompileError(std::string file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message),
      file_(std::move(file)), line_(line), column_(column) {}

// Returns the entries sorted by number, with entry k being room k. compileWorldTexts and linkDoors
// index by room number and depend on this. The lines of the plan itself may stand in any order.
std::vector<PlanEntry> parsePlan(const std::string& text, const std::string& file) {
    std::vector<PlanEntry> plan;
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<Token> w = splitWords(lines[i]);
        const int ln = static_cast<int>(i) + 1;
        if (w.empty()) continue;
        if (w[0].text != "room" || w.size() != 9) {
            throw CompileError(file, ln, w[0].column,
                               "expected \"room NUMBER X Y WIDTH HEIGHT BACKGROUND AREA ARRIVE\"");
        }
        PlanEntry e;
        e.number = toInt(w[1], file, ln, "the room number");
        e.x = toInt(w[2], file, ln, "x");
        e.y = toInt(w[3], file, ln, "y");
        e.width = toInt(w[4], file, ln, "the width");
        e.height = toInt(w[5], file, ln, "the height");
        e.background = toInt(w[6], file, ln, "the background");
        e.area = w[7].text;
        e.arrive = w[8].text;
        e.line = ln;
        if (e.width < 1 || e.height < 1) throw CompileError(file, ln, w[4].column, "a room needs a size");
        if (!validArrive(e.arrive)) {
            throw CompileError(file, ln, w[8].column,
                               "arrive is \"none\" or high, double, fire, quiver, bombs joined by '+'");
        }
        for (const PlanEntry& p : plan) {
            if (p.number == e.number) throw CompileError(file, ln, w[1].column, "room " + w[1].text + " is listed twice");
        }
        plan.push_back(e);
    }
    std::sort(plan.begin(), plan.end(), [](const PlanEntry& a, const PlanEntry& b) { return a.number < b.number; });
    for (std::size_t k = 0; k < plan.size(); ++k) {
        // Duplicates are already ruled out, so the first place where number and index differ shows
        // a gap. Rooms 0, 1 and 3 fail at k = 2 with "room 2 is missing", reported at the line of
        // room 3.
        if (plan[k].number != static_cast<int>(k)) {
            throw CompileError(file, plan[k].line, 1, "rooms are numbered 0 to N-1; room " + std::to_string(k) + " is missing");
        }
    }
    return plan;
}

Level compileRoom(const std::string& text, const std::string& fileName, const PlanEntry& entry) {
    return compileRoomWithSources(text, fileName, entry, nullptr);
}

// Needs doc.levels indexed by room number and the door lists unchanged since the sources were
// noted. It only checks and changes nothing in the document.
void linkDoors(const Document& doc, const std::vector<DoorSource>& sources) {
    struct WorldDoor { int x, y; bool left; const DoorSource* src; };
    std::vector<WorldDoor> all;
    for (const DoorSource& s : sources) {
        const Level& l = doc.levels[static_cast<std::size_t>(s.room)];
        const ObjectRow& d = l.doors[s.index];
        // Door positions are relative to their room; adding the room's corner makes them
        // comparable across rooms.
        all.push_back({l.x + d.x, l.y + d.y, d.x == kLeftDoorX, &s});
    }
    for (const WorldDoor& a : all) {
        int partners = 0;
        for (const WorldDoor& b : all) {
            if (&a == &b || a.y != b.y) continue;
            if (a.x - b.x == kDoorSpacing || b.x - a.x == kDoorSpacing) {
                ++partners;
                // With a spacing of 60, a left-wall door at x = 300 needs a right-wall door at x =
                // 240. A door at the same height and distance but on the wrong side or in the
                // wrong wall is an error at once, even if a proper partner exists too.
                const bool facing = a.left ? (b.x == a.x - kDoorSpacing && !b.left) : (b.x == a.x + kDoorSpacing && b.left);
                if (!facing) {
                    throw CompileError(a.src->file, a.src->line, a.src->column,
                                       "door pairs with a door of room " + std::to_string(b.src->room) +
                                           " that is not in the facing wall");
                }
            }
        }
        // Each door is tested from its own side, so of two doors that miss each other, the one
        // listed first is reported, along with the place where its partner should stand.
        if (partners != 1) {
            const int wantX = a.left ? a.x - kDoorSpacing : a.x + kDoorSpacing;
            throw CompileError(a.src->file, a.src->line, a.src->column,
                               partners == 0 ? "door has no partner: no door of the neighbouring room stands at world (" +
                                                   std::to_string(wantX) + ", " + std::to_string(a.y) + ")"
                                             : "door has more than one partner");
        }
    }
}

Document compileWorldTexts(const std::string& planText, const std::string& planName,
                           const std::vector<RoomSource>& rooms) {
    const std::vector<PlanEntry> plan = parsePlan(planText, planName);
    // Keeps pointers into `rooms`, which outlives them. Because the number in the headline
    // decides, neither file names nor the order of the texts affect the levels.
    std::map<int, const RoomSource*> byNumber;
    for (const RoomSource& r : rooms) {
        int number = -1;
        const std::vector<std::string> lines = splitLines(r.text);
        // Looks only at the first line with words, to learn the plan entry the text belongs to;
        // compileRoomWithSources reads the whole text again.
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::vector<Token> w = splitWords(lines[k]);
            if (w.empty()) continue;
            const int ln = static_cast<int>(k) + 1;
            if (w.size() != 2 || w[0].text != "room") throw CompileError(r.fileName, ln, w[0].column, "expected \"room N\"");
            number = toInt(w[1], r.fileName, ln, "the room number");
            if (number < 0 || number >= static_cast<int>(plan.size())) {
                throw CompileError(r.fileName, ln, w[1].column, "room " + w[1].text + " is not in the plan");
            }
            if (byNumber.count(number) != 0) {
                throw CompileError(r.fileName, ln, w[1].column, "room " + w[1].text + " already has the file " + byNumber[number]->fileName);
            }
            break;
        }
        // Reached with -1 only when the text holds nothing but blank lines and comments, as a
        // negative number in the headline was refused above.
        if (number < 0) throw CompileError(r.fileName, 1, 1, "expected \"room N\"");
        byNumber[number] = &r;
    }
    Document doc;
    doc.numLevels = static_cast<int>(plan.size());
    std::vector<DoorSource> sources;
    // The plan is sorted and complete, so levels are appended in number order and levels[n] is
    // room n.
    for (const PlanEntry& e : plan) {
        auto it = byNumber.find(e.number);
        if (it == byNumber.end()) {
            throw CompileError(planName, e.line, 1, "room " + std::to_string(e.number) + " has no room file");
        }
        doc.levels.push_back(compileRoomWithSources(it->second->text, it->second->fileName, e, &sources));
    }
    linkDoors(doc, sources);
    return doc;
}

Document compileWorld(const std::filesystem::path& planFile, const std::filesystem::path& roomDir) {
    // Reads in binary mode, so the text arrives byte for byte; splitLines deals with carriage
    // returns. An unreadable file becomes a CompileError, while a missing directory surfaces as
    // the filesystem library's own exception.
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        if (!in) throw CompileError(p.string(), 1, 1, "cannot read the file");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(roomDir)) {
        if (e.is_regular_file() && e.path().extension() == ".room") files.push_back(e.path());
    }
    // The directory is listed in no particular order; sorting makes the same mistake get reported
    // first on every run.
    std::sort(files.begin(), files.end());
    std::vector<RoomSource> rooms;
    for (const auto& f : files) rooms.push_back({f.string(), slurp(f)});
    return compileWorldTexts(slurp(planFile), planFile.string(), rooms);
}

} // namespace skarnel::world
