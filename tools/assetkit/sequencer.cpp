// sequencer: renders a text score into a looping music WAV.
//   sequencer <score> <output.wav>
#include <cstdio>
#include <exception>

#include "Image.hpp"
#include "Sequencer.hpp"

int main(int argc, char** argv) {
    using namespace skarnel::assetkit;
    if (argc != 3) {
        std::fprintf(stderr, "usage: sequencer <score> <output.wav>\n");
        return 2;
    }
    try {
        const Score score = parseScore(TextSource::load(argv[1]));
        writeFile(argv[2], encodeWav(renderScore(score), score.rate));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sequencer: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
