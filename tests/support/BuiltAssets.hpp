#pragma once
// The game's own assets as the build made them, for the tests that play its real world.
#include <filesystem>

namespace skarnel::testing {

inline std::filesystem::path builtAssetRoot() {
    return std::filesystem::path(SKARNEL_BINARY_DIR) / "assets";
}

/// True when the build compiled the world's level document.
inline bool hasBuiltLevels() {
    return std::filesystem::exists(builtAssetRoot() / "game" / "levels.xml");
}

} // namespace skarnel::testing

/// Skips the current test (or the fixture's SetUp) when the build has no level document.
#define SKARNEL_SKIP_WITHOUT_BUILT_LEVELS()                                                        \
    if (!::skarnel::testing::hasBuiltLevels()) GTEST_SKIP() << "the build has no level document"
