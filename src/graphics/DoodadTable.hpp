#pragma once
// The 95 doodad types: the room decorations that the level data names in its "doodad" rows.
// One row per type, in the doodad manager's getter order (the order of its pools and of its
// clean-up): the type name as the level data spells it, the still picture, the pool size and,
// for the four animated types, the frame animation and the anchors.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace skarnel {

/// Which point of a picture lies on the doodad's origin.
enum class DoodadAnchor {
    TopLeft,      ///< the top-left corner
    TopCentre,    ///< the middle of the top edge
    BottomCentre, ///< the middle of the bottom edge
};

struct DoodadInfo {
    std::string_view type;        ///< the level data's type name (case matters)
    std::string_view texture;     ///< the still picture; empty: none (SmallTorch, Eyes)
    int poolSize;                 ///< doodads built; the most that one room can show
    std::string_view frames = {}; ///< frame-animation prefix; empty: a still doodad
    double fps = 0;               ///< frames per second of the animation
    DoodadAnchor imageAnchor = DoodadAnchor::TopLeft;
    DoodadAnchor framesAnchor = DoodadAnchor::TopLeft;

    constexpr bool animated() const { return !frames.empty(); }
};

inline constexpr int kDoodadPool = 10;  ///< the size of every pool not named otherwise
inline constexpr double kFlameFps = 12; ///< frames per second of fire, torches and flames
inline constexpr double kEyesFps = 1;   ///< the eyes look about once a second

// clang-format off
inline constexpr std::array kDoodads = {
    DoodadInfo{"Window", "smallWindow", 20},
    DoodadInfo{"BlueBanner", "blueBanner", kDoodadPool},
    DoodadInfo{"GreenBanner", "greenBanner", 20},
    DoodadInfo{"PurpleBanner", "purpleBanner", 40},
    DoodadInfo{"RedBanner", "redBanner", kDoodadPool},
    DoodadInfo{"Chair1", "chair1", kDoodadPool},
    DoodadInfo{"Chair2", "chair2", kDoodadPool},
    DoodadInfo{"Chair3", "chair3", kDoodadPool},
    DoodadInfo{"Dragon", "dragon", kDoodadPool},
    DoodadInfo{"Gargoyle", "gargoyle", kDoodadPool},
    DoodadInfo{"Gargoyle2", "gargoyle2", kDoodadPool},
    DoodadInfo{"Fireplace", "fireplace", kDoodadPool, "fireAnimation", kFlameFps},
    DoodadInfo{"Picture", "picture", kDoodadPool},
    DoodadInfo{"SmallPicture", "smallPicture", kDoodadPool},
    DoodadInfo{"Throne", "throne", kDoodadPool},
    DoodadInfo{"Torch", "torch", kDoodadPool, "flame", kFlameFps,
               DoodadAnchor::TopCentre, DoodadAnchor::BottomCentre},
    DoodadInfo{"SmallTorch", "", 20, "smallTorch", kFlameFps},
    DoodadInfo{"PotionShelf1", "potionShelf1", kDoodadPool},
    DoodadInfo{"PotionShelf2", "potionShelf2", kDoodadPool},
    DoodadInfo{"PotionShelf3", "potionShelf3", kDoodadPool},
    DoodadInfo{"Axes", "axes", kDoodadPool},
    DoodadInfo{"Swords", "swords", kDoodadPool},
    DoodadInfo{"SpearRack", "spearRack", kDoodadPool},
    DoodadInfo{"Door", "closedDoor", 5},
    DoodadInfo{"Column2", "column2", 30},
    DoodadInfo{"Column3", "column3", 30},
    DoodadInfo{"Column5", "column5", 30},
    DoodadInfo{"Column8", "column8", 30},
    DoodadInfo{"Bookshelf1", "bookShelf1", kDoodadPool},
    DoodadInfo{"Bookshelf2", "bookShelf2", kDoodadPool},
    DoodadInfo{"Table1", "table1", kDoodadPool},
    DoodadInfo{"Table2", "table2", kDoodadPool},
    DoodadInfo{"House", "house", 5},
    DoodadInfo{"Well", "well", kDoodadPool},
    DoodadInfo{"Church", "church", 5},
    DoodadInfo{"OutsideColumn2", "outsideColumn2", 40},
    DoodadInfo{"OutsideColumn3", "outsideColumn3", 40},
    DoodadInfo{"OutsideColumn4", "outsideColumn4", 40},
    DoodadInfo{"BrokenColumn1", "brokenColumn1", 30},
    DoodadInfo{"BrokenColumn2", "brokenColumn2", 30},
    DoodadInfo{"Statue", "statue", kDoodadPool},
    DoodadInfo{"Statue2", "statue2", kDoodadPool},
    DoodadInfo{"Statue3", "statue3", kDoodadPool},
    DoodadInfo{"Tombstone1", "tombstone1", 15},
    DoodadInfo{"Tombstone2", "tombstone2", 15},
    DoodadInfo{"Tombstone3", "tombstone3", 15},
    DoodadInfo{"Tombstone4", "tombstone4", 15},
    DoodadInfo{"Tree1", "tree1", kDoodadPool},
    DoodadInfo{"Tree2", "tree2", kDoodadPool},
    DoodadInfo{"Tree3", "tree3", kDoodadPool},
    DoodadInfo{"Tree4", "tree4", kDoodadPool},
    DoodadInfo{"Tree5", "tree5", kDoodadPool},
    DoodadInfo{"Tree6", "tree6", kDoodadPool},
    DoodadInfo{"Tree7", "tree7", kDoodadPool},
    DoodadInfo{"Tree8", "tree8", kDoodadPool},
    DoodadInfo{"Tree9", "tree9", kDoodadPool},
    DoodadInfo{"Tree10", "tree10", kDoodadPool},
    DoodadInfo{"Tree11", "tree11", kDoodadPool},
    DoodadInfo{"Tree12", "tree12", kDoodadPool},
    DoodadInfo{"Tree13", "tree13", kDoodadPool},
    DoodadInfo{"Tree14", "tree14", kDoodadPool},
    DoodadInfo{"Tree15", "tree15", kDoodadPool},
    DoodadInfo{"Tree16", "tree16", kDoodadPool},
    DoodadInfo{"Tree17", "tree17", kDoodadPool},
    DoodadInfo{"Tree18", "tree18", kDoodadPool},
    DoodadInfo{"Tree19", "tree19", kDoodadPool},
    DoodadInfo{"Tree20", "tree20", kDoodadPool},
    DoodadInfo{"Tree21", "tree21", kDoodadPool},
    DoodadInfo{"Tree22", "tree22", kDoodadPool},
    DoodadInfo{"TreeOfLife", "treeOfLife", 2},
    DoodadInfo{"WhiteFence1", "whiteFence1", kDoodadPool},
    DoodadInfo{"WhiteFence2", "whiteFence2", 100},
    DoodadInfo{"BrownFence1", "brownFence1", 15},
    DoodadInfo{"BrownFence2", "brownFence2", 50},
    DoodadInfo{"Gold", "gold", 20},
    DoodadInfo{"Gold2", "gold2", 20},
    DoodadInfo{"Gold3", "gold3", 20},
    DoodadInfo{"CaveColumn8", "caveColumn8", 20},
    DoodadInfo{"CaveColumn4", "caveColumn4", 20},
    DoodadInfo{"Eyes", "", kDoodadPool, "eyes", kEyesFps},
    DoodadInfo{"Cracks1", "cracks1", kDoodadPool},
    DoodadInfo{"Cracks2", "cracks2", kDoodadPool},
    DoodadInfo{"Cracks3", "cracks3", kDoodadPool},
    DoodadInfo{"SpiderWeb1", "spiderWeb1", kDoodadPool},
    DoodadInfo{"SpiderWeb2", "spiderWeb2", kDoodadPool},
    DoodadInfo{"SpiderWeb3", "spiderWeb3", kDoodadPool},
    DoodadInfo{"Pickaxe", "pickaxe", kDoodadPool},
    DoodadInfo{"Shovel", "shovel", kDoodadPool},
    DoodadInfo{"Bush1", "bush1", kDoodadPool},
    DoodadInfo{"Bush2", "bush2", kDoodadPool},
    DoodadInfo{"Bush3", "bush3", kDoodadPool},
    DoodadInfo{"Cart1", "cart1", kDoodadPool},
    DoodadInfo{"Cart2", "cart2", kDoodadPool},
    DoodadInfo{"Shield", "shield", 20},
    DoodadInfo{"Tent", "tent", 2},
};
// clang-format on

inline constexpr std::size_t kDoodadTypeCount = kDoodads.size();
static_assert(kDoodadTypeCount == 95);

/// The table row of a type name, resolved while compiling: a name outside the table does
/// not compile.
consteval std::size_t doodadIndex(std::string_view type) {
    for (std::size_t i = 0; i < kDoodads.size(); ++i) {
        if (kDoodads[i].type == type) return i;
    }
    throw "not a doodad type"; // reached only for a misspelt name, as a compile error
}

/// The table row of a type name from the level data; none for a name outside the table.
std::optional<std::size_t> findDoodad(std::string_view type);

/// Every texture that the doodads look up by exact name, and every frame prefix.
std::vector<std::string_view> doodadTextureNames();
std::vector<std::string_view> doodadFramePrefixes();

} // namespace skarnel
