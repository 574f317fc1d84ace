#pragma once
// Helpers of the world tests: reading the fixture and content files.
#include "Document.hpp"
#include "RoomCompiler.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace skarnel::world::testing {

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(SKARNEL_WORLD_FIXTURES) / name;
}

/// The two-room fixture: room 0 and room 1 joined by one door pair.
inline Document pairWorld() { return compileWorld(fixture("pair/world.plan"), fixture("pair")); }

/// The real world of content/world.
inline Document realWorld() {
    const std::filesystem::path src(SKARNEL_WORLD_SOURCE);
    return compileWorld(src / "world.plan", src / "rooms");
}

} // namespace skarnel::world::testing
