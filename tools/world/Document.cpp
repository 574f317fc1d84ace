/*
 * Turns the level document into XML text and back. writeXml builds a pugixml tree from the plain
 * structs, one element per row, and saves it to a string. readXml parses such text and sends its
 * coordinates, sizes and codes through one NumberReader, which replaces unusable numbers with 0
 * and adds notes to the caller's problem list. Bad numbers therefore never stop the reading; only
 * text that fails to parse throws. Both directions must agree on element and attribute names, so a
 * change to one needs the same change in the other.
 */
#include "Document.hpp"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace skarnel::world {

namespace {

void addCells(pugi::xml_node level, const char* kind, const std::vector<CellRow>& rows) {
    for (const CellRow& r : rows) {
        pugi::xml_node n = level.append_child(kind);
        n.append_attribute("x") = r.x;
        n.append_attribute("y") = r.y;
    }
}

void addObjects(pugi::xml_node level, const char* kind, const std::vector<ObjectRow>& rows,
                bool typed) {
    for (const ObjectRow& r : rows) {
        pugi::xml_node n = level.append_child(kind);
        // Doors are written without a type; on reading, the missing attribute gives the empty
        // string that ObjectRow expects for them.
        if (typed) n.append_attribute("type") = r.type.c_str();
        n.append_attribute("x") = r.x;
        n.append_attribute("y") = r.y;
        // Written only when set, since readXml takes a missing attribute as false.
        if (r.guarded) n.append_attribute("guarded") = 1;
    }
}

// Reads a number attribute as the game does (trimmed decimal text, else 0, truncated toward
// zero) and notes every text that is not a plain integer.
class NumberReader final {
public:
    // Keeps a reference, so the list must outlive the reader. Notes are appended and earlier
    // entries stay.
    explicit NumberReader(std::vector<ReadProblem>& problems) : problems_(problems) {}

    // where names the element for the notes, as in "room 3 door 2". The tests run from missing, to
    // not a number, to oddly written, to out of range, and one text can earn two notes.
    int read(pugi::xml_node node, const char* name, const std::string& where) {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) {
            problems_.push_back({where + " attribute " + name, "missing (reads as 0)"});
            return 0;
        }
        const std::string text = a.value();
        // On text of blanks alone both searches give npos; the test of b below then yields an
        // empty string instead of calling substr with a bad start.
        std::size_t b = text.find_first_not_of(" \t\r\n");
        std::size_t e = text.find_last_not_of(" \t\r\n");
        const std::string t = b == std::string::npos ? "" : text.substr(b, e - b + 1);
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        // The end test rejects trailing text such as "12px". Empty text needs its own test because
        // strtod stops at once and end then equals the full length. strtod also accepts "inf" and
        // "nan", which isfinite turns away.
        if (t.empty() || end != t.c_str() + t.size() || !std::isfinite(v)) {
            problems_.push_back({where + " attribute " + name, "\"" + text + "\" is no number (reads as 0)"});
            return 0;
        }
        // Only a note, the value still counts: " 5" reads as 5, "3.7" as 3 and "-3.7" as -3.
        if (v != std::trunc(v) || t != text) {
            problems_.push_back({where + " attribute " + name, "\"" + text + "\" is not a plain integer"});
        }
        // Must come before the cast, because converting a double that does not fit into int is
        // undefined. Exactly 1e9 still passes.
        if (v > 1e9 || v < -1e9) {
            problems_.push_back({where + " attribute " + name, "\"" + text + "\" is out of range"});
            return 0;
        }
        return static_cast<int>(std::trunc(v));
    }

private:
    std::vector<ReadProblem>& problems_;
};

} // namespace

std::string writeXml(const Document& doc) {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("levels");
    // Written as the document holds it, not counted from levels.
    root.append_attribute("numLevels") = doc.numLevels;
    for (const Level& l : doc.levels) {
        pugi::xml_node n = root.append_child("level");
        n.append_attribute("number") = l.number;
        n.append_attribute("x") = l.x;
        n.append_attribute("y") = l.y;
        n.append_attribute("width") = l.width;
        n.append_attribute("height") = l.height;
        n.append_attribute("background") = l.background;
        // Empty annotations are left out; readXml gets the empty string back for a missing one.
        if (!l.area.empty()) n.append_attribute("area") = l.area.c_str();
        if (!l.arrive.empty()) n.append_attribute("arrive") = l.arrive.c_str();
        for (const BlockRow& b : l.blocks) {
            pugi::xml_node c = n.append_child("block");
            c.append_attribute("type") = b.type.c_str();
            c.append_attribute("x") = b.x;
            c.append_attribute("y") = b.y;
            c.append_attribute("rotation") = b.rotation;
            c.append_attribute("tile") = b.tile;
        }
        // Rows go out grouped by kind, each group in its vector's order, which is the order
        // readXml restores.
        addCells(n, "enemyBlock", l.enemyBlocks);
        addCells(n, "switchBlock", l.switchBlocks);
        addCells(n, "breakableBlock", l.breakableBlocks);
        addObjects(n, "enemy", l.enemies, true);
        addObjects(n, "item", l.items, true);
        addObjects(n, "door", l.doors, false);
        addObjects(n, "doodad", l.doodads, true);
    }
    std::ostringstream out;
    xml.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

Document readXml(const std::string& text, std::vector<ReadProblem>& problems) {
    pugi::xml_document xml;
    // Parsing stops at the first null character, since only a C string is passed.
    const pugi::xml_parse_result ok = xml.load_string(text.c_str());
    if (!ok) throw std::runtime_error(std::string("the document is no XML: ") + ok.description());
    pugi::xml_node root = xml.document_element();
    NumberReader num(problems);
    Document doc;
    doc.numLevels = num.read(root, "numLevels", "the document");
    int index = 0;
    for (pugi::xml_node n : root.children("level")) {
        // The room number is not known yet, so a problem with the number itself is reported by the
        // element's position, counted from 0. Later notes use the number.
        const std::string at = "level element " + std::to_string(index++);
        Level l;
        l.number = num.read(n, "number", at);
        const std::string where = "room " + std::to_string(l.number);
        l.x = num.read(n, "x", where);
        l.y = num.read(n, "y", where);
        l.width = num.read(n, "width", where);
        l.height = num.read(n, "height", where);
        l.background = num.read(n, "background", where);
        l.area = n.attribute("area").value();
        l.arrive = n.attribute("arrive").value();
        int k = 0;
        for (pugi::xml_node c : n.children("block")) {
            const std::string w = where + " block " + std::to_string(k++);
            // Braces evaluate their items from left to right, so problems are listed in the order
            // x, y, rotation, tile.
            l.blocks.push_back({c.attribute("type").value(), num.read(c, "x", w), num.read(c, "y", w),
                                num.read(c, "rotation", w), num.read(c, "tile", w)});
        }
        // Collects the children of one kind in document order. The index starts at 0 for each
        // kind, so "room 3 switchBlock 0" is the first switchBlock, whatever other elements come
        // before it.
        auto cells = [&](const char* kind, std::vector<CellRow>& out) {
            int i = 0;
            for (pugi::xml_node c : n.children(kind)) {
                const std::string w = where + " " + kind + " " + std::to_string(i++);
                out.push_back({num.read(c, "x", w), num.read(c, "y", w)});
            }
        };
        auto objects = [&](const char* kind, std::vector<ObjectRow>& out) {
            int i = 0;
            for (pugi::xml_node c : n.children(kind)) {
                const std::string w = where + " " + kind + " " + std::to_string(i++);
                // A missing or non-numeric guarded reads as 0, thus false, and is not listed as a
                // problem.
                out.push_back({c.attribute("type").value(), num.read(c, "x", w), num.read(c, "y", w),
                               c.attribute("guarded").as_int() != 0});
            }
        };
        cells("enemyBlock", l.enemyBlocks);
        cells("switchBlock", l.switchBlocks);
        cells("breakableBlock", l.breakableBlocks);
        objects("enemy", l.enemies);
        objects("item", l.items);
        objects("door", l.doors);
        objects("doodad", l.doodads);
        // The level is moved, so nothing may use l after this.
        doc.levels.push_back(std::move(l));
    }
    return doc;
}

} // namespace skarnel::world
