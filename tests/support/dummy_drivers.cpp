// Every test program runs SDL on its dummy video and audio drivers unless told otherwise, so
// the tests need no display and no sound card.
#include <cstdlib>

namespace {
const bool driversChosen = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
