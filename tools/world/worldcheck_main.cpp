// skarnel_worldcheck LEVELS.xml [--require NAME,...|all]: validates a level document; prints
// every fault and fails when there is one, then prints the world's figures. --require fails
// too when one of the named figures falls short of the finished world's number.
#include "Document.hpp"
#include "Figures.hpp"
#include "Traversal.hpp"
#include "Validator.hpp"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace {

// Prints a room's map with every spot the walk reaches holding `abilities` (the lower-left
// cell of the archer's 2 x 2 box) marked 'o'. A designer's aid.
void show(const skarnel::world::Document& doc, int number, const std::string& abilities) {
    using namespace skarnel::world;
    unsigned ab = 0;
    if (!parseAbilities(abilities, ab)) {
        std::cerr << "unknown abilities " << abilities << "\n";
        return;
    }
    const Traversal t(doc);
    const std::size_t i = t.roomIndex(number);
    // An index at or past the end of the levels means there is no such room to draw; returning
    // here keeps doc.levels[i] in bounds.
    if (i >= doc.levels.size()) return;
    const Level& l = doc.levels[i];
    const Traversal::Reach r = t.reach(ab);
    std::vector<std::string> rows(static_cast<std::size_t>(l.height), std::string(static_cast<std::size_t>(l.width), '.'));
    // World y grows upward but rows print from the top, so y is flipped: in a room 17 tiles high,
    // y 0 lands in rows[16], the last line printed.
    auto at = [&](int x, int y) -> char& { return rows[static_cast<std::size_t>(l.height - 1 - y)][static_cast<std::size_t>(x)]; };
    // Later passes overwrite earlier ones, so a cell in several lists shows the mark of the last
    // one.
    for (const BlockRow& b : l.blocks) at(b.x, b.y) = '#';
    for (const CellRow& b : l.breakableBlocks) at(b.x, b.y) = 'B';
    for (const CellRow& b : l.switchBlocks) at(b.x, b.y) = 'S';
    // Runs last so that a reached spot shows as 'o' whatever tile mark the cell had. The spots are
    // stored row by row from y 0: with width 20, x 3 and y 2 is entry 43.
    for (int y = 0; y < l.height; ++y) {
        for (int x = 0; x < l.width; ++x) {
            if (r.spots[i][static_cast<std::size_t>(y * l.width + x)]) at(x, y) = 'o';
        }
    }
    for (const std::string& row : rows) std::cout << row << "\n";
}

} // namespace

int main(int argc, char** argv) {
    // --show and --order skip validate and drop the reading problems, so they also work on a
    // document that has faults.
    if (argc == 5 && std::string(argv[2]) == "--show") {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<skarnel::world::ReadProblem> problems;
        show(skarnel::world::readXml(text.str(), problems), std::stoi(argv[3]), argv[4]);
        return 0;
    }
    if (argc == 3 && std::string(argv[2]) == "--order") {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<skarnel::world::ReadProblem> problems;
        int step = 1;
        // The steps are returned by value, so they outlive the temporary document they were
        // computed from.
        for (const std::string& s : skarnel::world::progressionOrder(skarnel::world::readXml(text.str(), problems))) {
            std::cout << step++ << ": " << s << "\n";
        }
        return 0;
    }
    std::set<std::string> required;
    bool requireAll = false;
    if (argc == 4 && std::string(argv[2]) == "--require") {
        std::istringstream names(argv[3]);
        // Empty parts are skipped and repeats merge: "a,,all,a" leaves required holding just "a",
        // with requireAll set.
        for (std::string name; std::getline(names, name, ',');) {
            if (name == "all") requireAll = true;
            else if (!name.empty()) required.insert(name);
        }
    } else if (argc != 2) {
        std::cerr << "usage: skarnel_worldcheck LEVELS.xml [--require NAME,...|all | --show ROOM ABILITIES | --order]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        std::vector<skarnel::world::ReadProblem> problems;
        const skarnel::world::Document doc = skarnel::world::readXml(text.str(), problems);
        // The default options leave gameWorld on, so the rules for the whole game world apply as
        // well.
        const std::vector<skarnel::world::Fault> faults = skarnel::world::validate(doc, problems);
        if (!faults.empty()) {
            std::cerr << argv[1] << ": " << faults.size() << " fault(s)\n" << skarnel::world::describe(faults);
            return 1;
        }
        const skarnel::world::WorldFigures figures = skarnel::world::measure(doc);
        std::cout << skarnel::world::describeFigures(figures);
        int short_ = 0;
        for (const skarnel::world::FigureTarget& t : skarnel::world::targets(figures)) {
            // The erase must run for every target, even under "all": a name still in the set after
            // this loop is reported as unknown. With "all,x" the sum for x is 1 + 1, and for other
            // targets 0 + 1.
            if (required.erase(t.name) + (requireAll ? 1 : 0) > 0 && !t.met()) {
                std::cerr << argv[1] << ": the world falls short: " << t.name << "\n";
                ++short_;
            }
        }
        for (const std::string& name : required) {
            std::cerr << argv[1] << ": no figure named " << name << "\n";
            ++short_;
        }
        // Tested only after both loops, so one run lists every shortfall and unknown name.
        if (short_ > 0) return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
