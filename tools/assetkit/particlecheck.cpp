// particlecheck: checks a particle configuration and copies it into the assets.
//   particlecheck <config.pex> <output.pex>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "Image.hpp"
#include "Particles.hpp"

int main(int argc, char** argv) {
    using namespace skarnel::assetkit;
    if (argc != 3) {
        std::fprintf(stderr, "usage: particlecheck <config.pex> <output.pex>\n");
        return 2;
    }
    try {
        // Binary mode, so line endings reach the check and the copy unchanged.
        std::ifstream f(argv[1], std::ios::binary);
        if (!f) throw std::runtime_error(std::string("cannot open ") + argv[1]);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string text = ss.str();
        // Runs before the write, so an exception here leaves the output file untouched and ends
        // with exit code 1. No result is read, so throwing is the only way it can stop the copy.
        checkParticleConfig(argv[1], text);
        writeFile(argv[2], text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "particlecheck: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
