// skarnel_roomc PLAN ROOM_DIR OUT.xml: compiles the world plan and its room maps into the
// level document.
#include "Document.hpp"
#include "RoomCompiler.hpp"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: skarnel_roomc PLAN ROOM_DIR OUT.xml\n";
        return 2;
    }
    try {
        const skarnel::world::Document doc = skarnel::world::compileWorld(argv[1], argv[2]);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out << skarnel::world::writeXml(doc);
        if (!out) {
            std::cerr << argv[3] << ": cannot write\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
