// The program entry: reads the run flags, starts the runtime and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "platform/RunOptions.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = skarnel::parseRunOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    const auto& options = std::get<skarnel::RunOptions>(parsed);
    if (options.help) {
        std::fputs(skarnel::usageText().c_str(), stdout);
        return 0;
    }
    return skarnel::runApp(options);
}
