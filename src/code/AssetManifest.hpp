#pragma once
// Every asset name the game's code asks the asset store for, one table per kind, so that a
// check can prove the built assets hold them all.
#include <string_view>
#include <vector>

namespace skarnel {
class AssetStore;
}

namespace skarnel::assetNames {

/// Textures looked up by their exact name.
std::vector<std::string_view> textures();
/// Prefixes of frame animations: each must match at least one texture.
std::vector<std::string_view> texturePrefixes();
std::vector<std::string_view> sounds();
std::vector<std::string_view> music();
std::vector<std::string_view> fonts();
std::vector<std::string_view> xmlDocuments();

/// Records with the store every name of the tables above that it lacks, so that its problem
/// summary counts them.
void noteMissing(AssetStore& store);

// Names used in more than one place.
inline constexpr std::string_view kTitleFont = "editUndo_0";
inline constexpr std::string_view kLabelFont = "skar_0";
inline constexpr std::string_view kMusic = "music1";
inline constexpr std::string_view kLevels = "levels";
inline constexpr std::string_view kSplash = "splashScreen";

} // namespace skarnel::assetNames
