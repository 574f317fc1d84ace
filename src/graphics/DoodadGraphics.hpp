/*
 * Turns rows of the doodad table into distinct C++ types while compiling. An alias passes its type
 * name to doodadIndex, the resulting row number selects the template instance, and that row
 * decides the base class and supplies the constructor's data. Window is row 0 and has no frame
 * prefix, so it derives from StillGraphic; Fireplace is row 11 with the prefix "fireAnimation", so
 * it derives from AnimatedGraphic. Rows can be reordered without touching the aliases, because the
 * names are looked up again on the next build, but renaming or removing a row stops its alias from
 * compiling.
 */
#pragma once
// The 95 doodad classes `<Type>Graphic`: one class template over the row of the doodad table,
// still or animated as the row says, and one named alias per type.
#include <cstddef>
#include <type_traits>

#include "graphics/AnimatedGraphic.hpp"
#include "graphics/DoodadTable.hpp"
#include "graphics/StillGraphic.hpp"

namespace skarnel {

// A forward declaration is enough here: the template only binds a reference to Game and hands it
// to the base constructor, so this header does not need the full class for its own code.
class Game;

/// The doodad of table row `Index`: its constructor takes the root, as the pools build it.
/// Owned by its pool in the doodad manager for the whole run.
template <std::size_t Index>
class DoodadGraphic final
    : public std::conditional_t<kDoodads[Index].animated(), AnimatedGraphic, StillGraphic> {
public:
    // Repeats the template argument as a member, so that code holding only the class can get back
    // to its table row. The value is a position in kDoodads and shifts when rows are inserted
    // before it, so it suits use within one build and not storage in a file.
    static constexpr std::size_t kIndex = Index;
    // Refers to the row inside the constexpr table and makes no copy, so the reference stays valid
    // for the whole run. The base class in the class head has to spell out kDoodads[Index], since
    // this member is not yet declared there; Base below repeats the same choice through kInfo, and
    // the two must agree, because the constructor initialises its direct base under that name.
    static constexpr const DoodadInfo& kInfo = kDoodads[Index];
    using Base = std::conditional_t<kInfo.animated(), AnimatedGraphic, StillGraphic>;

    // The row is fixed by the type, so a pool passes only the game and cannot pair a class with
    // the wrong row. Whichever base is chosen must accept a Game and a DoodadInfo. For the Torch
    // alias this passes row 15, and AnimatedGraphic then adds the "torch" picture first, anchored
    // at its top centre, and the "flame" animation over it, anchored at its bottom centre, so the
    // flame stands on the top edge of the torch.
    explicit DoodadGraphic(Game& game) : Base(game, kInfo) {}
};

// clang-format off
using WindowGraphic = DoodadGraphic<doodadIndex("Window")>;
using BlueBannerGraphic = DoodadGraphic<doodadIndex("BlueBanner")>;
using GreenBannerGraphic = DoodadGraphic<doodadIndex("GreenBanner")>;
using PurpleBannerGraphic = DoodadGraphic<doodadIndex("PurpleBanner")>;
using RedBannerGraphic = DoodadGraphic<doodadIndex("RedBanner")>;
using Chair1Graphic = DoodadGraphic<doodadIndex("Chair1")>;
using Chair2Graphic = DoodadGraphic<doodadIndex("Chair2")>;
using Chair3Graphic = DoodadGraphic<doodadIndex("Chair3")>;
using DragonGraphic = DoodadGraphic<doodadIndex("Dragon")>;
using GargoyleGraphic = DoodadGraphic<doodadIndex("Gargoyle")>;
using Gargoyle2Graphic = DoodadGraphic<doodadIndex("Gargoyle2")>;
using FireplaceGraphic = DoodadGraphic<doodadIndex("Fireplace")>;
using PictureGraphic = DoodadGraphic<doodadIndex("Picture")>;
using SmallPictureGraphic = DoodadGraphic<doodadIndex("SmallPicture")>;
using ThroneGraphic = DoodadGraphic<doodadIndex("Throne")>;
using TorchGraphic = DoodadGraphic<doodadIndex("Torch")>;
using SmallTorchGraphic = DoodadGraphic<doodadIndex("SmallTorch")>;
using PotionShelf1Graphic = DoodadGraphic<doodadIndex("PotionShelf1")>;
using PotionShelf2Graphic = DoodadGraphic<doodadIndex("PotionShelf2")>;
using PotionShelf3Graphic = DoodadGraphic<doodadIndex("PotionShelf3")>;
using AxesGraphic = DoodadGraphic<doodadIndex("Axes")>;
using SwordsGraphic = DoodadGraphic<doodadIndex("Swords")>;
using SpearRackGraphic = DoodadGraphic<doodadIndex("SpearRack")>;
using DoorGraphic = DoodadGraphic<doodadIndex("Door")>;
using Column2Graphic = DoodadGraphic<doodadIndex("Column2")>;
using Column3Graphic = DoodadGraphic<doodadIndex("Column3")>;
using Column5Graphic = DoodadGraphic<doodadIndex("Column5")>;
using Column8Graphic = DoodadGraphic<doodadIndex("Column8")>;
using Bookshelf1Graphic = DoodadGraphic<doodadIndex("Bookshelf1")>;
using Bookshelf2Graphic = DoodadGraphic<doodadIndex("Bookshelf2")>;
using Table1Graphic = DoodadGraphic<doodadIndex("Table1")>;
using Table2Graphic = DoodadGraphic<doodadIndex("Table2")>;
using HouseGraphic = DoodadGraphic<doodadIndex("House")>;
using WellGraphic = DoodadGraphic<doodadIndex("Well")>;
using ChurchGraphic = DoodadGraphic<doodadIndex("Church")>;
using OutsideColumn2Graphic = DoodadGraphic<doodadIndex("OutsideColumn2")>;
using OutsideColumn3Graphic = DoodadGraphic<doodadIndex("OutsideColumn3")>;
using OutsideColumn4Graphic = DoodadGraphic<doodadIndex("OutsideColumn4")>;
using BrokenColumn1Graphic = DoodadGraphic<doodadIndex("BrokenColumn1")>;
using BrokenColumn2Graphic = DoodadGraphic<doodadIndex("BrokenColumn2")>;
using StatueGraphic = DoodadGraphic<doodadIndex("Statue")>;
using Statue2Graphic = DoodadGraphic<doodadIndex("Statue2")>;
using Statue3Graphic = DoodadGraphic<doodadIndex("Statue3")>;
using Tombstone1Graphic = DoodadGraphic<doodadIndex("Tombstone1")>;
using Tombstone2Graphic = DoodadGraphic<doodadIndex("Tombstone2")>;
using Tombstone3Graphic = DoodadGraphic<doodadIndex("Tombstone3")>;
using Tombstone4Graphic = DoodadGraphic<doodadIndex("Tombstone4")>;
using Tree1Graphic = DoodadGraphic<doodadIndex("Tree1")>;
using Tree2Graphic = DoodadGraphic<doodadIndex("Tree2")>;
using Tree3Graphic = DoodadGraphic<doodadIndex("Tree3")>;
using Tree4Graphic = DoodadGraphic<doodadIndex("Tree4")>;
using Tree5Graphic = DoodadGraphic<doodadIndex("Tree5")>;
using Tree6Graphic = DoodadGraphic<doodadIndex("Tree6")>;
using Tree7Graphic = DoodadGraphic<doodadIndex("Tree7")>;
using Tree8Graphic = DoodadGraphic<doodadIndex("Tree8")>;
using Tree9Graphic = DoodadGraphic<doodadIndex("Tree9")>;
using Tree10Graphic = DoodadGraphic<doodadIndex("Tree10")>;
using Tree11Graphic = DoodadGraphic<doodadIndex("Tree11")>;
using Tree12Graphic = DoodadGraphic<doodadIndex("Tree12")>;
using Tree13Graphic = DoodadGraphic<doodadIndex("Tree13")>;
using Tree14Graphic = DoodadGraphic<doodadIndex("Tree14")>;
using Tree15Graphic = DoodadGraphic<doodadIndex("Tree15")>;
using Tree16Graphic = DoodadGraphic<doodadIndex("Tree16")>;
using Tree17Graphic = DoodadGraphic<doodadIndex("Tree17")>;
using Tree18Graphic = DoodadGraphic<doodadIndex("Tree18")>;
using Tree19Graphic = DoodadGraphic<doodadIndex("Tree19")>;
using Tree20Graphic = DoodadGraphic<doodadIndex("Tree20")>;
using Tree21Graphic = DoodadGraphic<doodadIndex("Tree21")>;
using Tree22Graphic = DoodadGraphic<doodadIndex("Tree22")>;
using TreeOfLifeGraphic = DoodadGraphic<doodadIndex("TreeOfLife")>;
using WhiteFence1Graphic = DoodadGraphic<doodadIndex("WhiteFence1")>;
using WhiteFence2Graphic = DoodadGraphic<doodadIndex("WhiteFence2")>;
using BrownFence1Graphic = DoodadGraphic<doodadIndex("BrownFence1")>;
using BrownFence2Graphic = DoodadGraphic<doodadIndex("BrownFence2")>;
using GoldGraphic = DoodadGraphic<doodadIndex("Gold")>;
using Gold2Graphic = DoodadGraphic<doodadIndex("Gold2")>;
using Gold3Graphic = DoodadGraphic<doodadIndex("Gold3")>;
using CaveColumn8Graphic = DoodadGraphic<doodadIndex("CaveColumn8")>;
using CaveColumn4Graphic = DoodadGraphic<doodadIndex("CaveColumn4")>;
using EyesGraphic = DoodadGraphic<doodadIndex("Eyes")>;
using Cracks1Graphic = DoodadGraphic<doodadIndex("Cracks1")>;
using Cracks2Graphic = DoodadGraphic<doodadIndex("Cracks2")>;
using Cracks3Graphic = DoodadGraphic<doodadIndex("Cracks3")>;
using SpiderWeb1Graphic = DoodadGraphic<doodadIndex("SpiderWeb1")>;
using SpiderWeb2Graphic = DoodadGraphic<doodadIndex("SpiderWeb2")>;
using SpiderWeb3Graphic = DoodadGraphic<doodadIndex("SpiderWeb3")>;
using PickaxeGraphic = DoodadGraphic<doodadIndex("Pickaxe")>;
using ShovelGraphic = DoodadGraphic<doodadIndex("Shovel")>;
using Bush1Graphic = DoodadGraphic<doodadIndex("Bush1")>;
using Bush2Graphic = DoodadGraphic<doodadIndex("Bush2")>;
using Bush3Graphic = DoodadGraphic<doodadIndex("Bush3")>;
using Cart1Graphic = DoodadGraphic<doodadIndex("Cart1")>;
using Cart2Graphic = DoodadGraphic<doodadIndex("Cart2")>;
using ShieldGraphic = DoodadGraphic<doodadIndex("Shield")>;
using TentGraphic = DoodadGraphic<doodadIndex("Tent")>;
// clang-format on

} // namespace skarnel
