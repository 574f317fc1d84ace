// synth: renders a sound effect from its synthesizer parameters.
//   synth <effect source> <output.wav>
#include <cstdio>
#include <exception>

#include "Image.hpp"
#include "Synth.hpp"

int main(int argc, char** argv) {
    using namespace skarnel::assetkit;
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth <effect source> <output.wav>\n");
        return 2;
    }
    try {
        const Effect effect = parseEffect(TextSource::load(argv[1]));
        writeFile(argv[2], encodeWav(renderEffect(effect), effect.rate));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
