// skarnel_worldcheck LEVELS.xml: validates a level document; prints every fault and fails
// when there is one.
#include "Document.hpp"
#include "Validator.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: skarnel_worldcheck LEVELS.xml\n";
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
        const std::vector<skarnel::world::Fault> faults = skarnel::world::validate(doc, problems);
        if (!faults.empty()) {
            std::cerr << argv[1] << ": " << faults.size() << " fault(s)\n" << skarnel::world::describe(faults);
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
