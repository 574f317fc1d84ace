// The built assets hold every name the game's code asks for.
#include <gtest/gtest.h>

#include <filesystem>

#include "code/AssetManifest.hpp"
#include "platform/AssetStore.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Trace.hpp"
#include "support/BuiltAssets.hpp"

namespace skarnel {
namespace {

// Loads both asset folders through a real store, then checks each name list of the manifest
// against it. The load must finish before the lookups mean anything, so that is asserted, while
// the lookups use EXPECT so one run reports every absent name.
TEST(AssetManifest, BuiltAssetsHoldEveryNameTheCodeAsksFor) {
    SoundSystem sound; // sounds need the mixer open
    AssetStore store(nullptr, testing::builtAssetRoot());
    store.enqueue("assets/load");
    store.enqueue("assets/game");
    bool done = false;
    TraceCapture traces;
    store.loadQueue([&](double ratio) { done = ratio >= 1; });
    // The limit of 1000 ticks turns a stalled load into a failure at the assertion below instead
    // of an endless loop.
    for (int i = 0; i < 1000 && !done; ++i)
        store.tick();
    ASSERT_TRUE(done);
    EXPECT_EQ(traces.count("failed"), 0);
    for (auto n : assetNames::textures())
        EXPECT_TRUE(store.hasTexture(n)) << "texture " << n;
    for (auto n : assetNames::sounds())
        EXPECT_TRUE(store.hasSound(n)) << "sound " << n;
    for (auto n : assetNames::music())
        EXPECT_TRUE(store.hasMusic(n)) << "music " << n;
    for (auto n : assetNames::fonts())
        EXPECT_TRUE(store.hasFont(n)) << "font " << n;
    for (auto n : assetNames::xmlDocuments())
        EXPECT_TRUE(store.hasXml(n)) << "document " << n;
    const auto names = store.textureNames();
    for (auto prefix : assetNames::texturePrefixes()) {
        // rfind with position 0 matches only at the start of the name, so a prefix found further
        // in does not count.
        const bool any = std::any_of(names.begin(), names.end(),
                                     [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
        EXPECT_TRUE(any) << "no frame for prefix " << prefix;
    }
}

} // namespace
} // namespace skarnel
