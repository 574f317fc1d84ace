#include "app/App.hpp"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/Runtime.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

int runApp(const RunOptions& options) {
    setTraceToStderr(options.trace);
    Runtime runtime(options);
    std::string error;
    if (!runtime.loadScript(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!runtime.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Runtime::Hooks hooks;
    hooks.render = [](SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    };
    return runtime.run(std::move(hooks));
}

} // namespace skarnel
