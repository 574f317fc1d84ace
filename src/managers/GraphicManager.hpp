#pragma once
// Lends out the room decorations (doodads): one fixed-size pool per doodad type, filled when
// the manager is built at the end of loading, and one getter per type. A doodad stays lent
// until cleanUp gives every lent doodad back at once (at each room change and when play ends).
// The manager neither places doodads nor puts them on a layer.
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "graphics/DoodadGraphics.hpp"
#include "graphics/DoodadTable.hpp"
#include "platform/Container.hpp"

namespace skarnel {

class Game;

/// Owns every pool and, through them, every doodad for the whole run (1404 of them); the
/// layers a lent doodad sits on only link it. Must be built after the game assets are in.
class GraphicManager final {
public:
    explicit GraphicManager(Game& game);
    ~GraphicManager();
    GraphicManager(const GraphicManager&) = delete;
    GraphicManager& operator=(const GraphicManager&) = delete;

    /// The getter of a level-data type name ("Torch" reaches getTorch). None for a name
    /// outside the 95 types (traced) and for an exhausted pool (traced by the pool).
    Container* get(std::string_view type);
    /// The getter of a row of the doodad table.
    Container* getAt(std::size_t index);
    /// The getter of a doodad class.
    template <class G> G* take() { return static_cast<G*>(getAt(G::kIndex)); }

    // One getter per type, in getter order: takes the next doodad from the type's pool
    // (last in, first out), starts the animation of the four animated types on gameClock
    // and records it as lent. None when the pool is empty.
    // clang-format off
    WindowGraphic* getWindow() { return take<WindowGraphic>(); }
    BlueBannerGraphic* getBlueBanner() { return take<BlueBannerGraphic>(); }
    GreenBannerGraphic* getGreenBanner() { return take<GreenBannerGraphic>(); }
    PurpleBannerGraphic* getPurpleBanner() { return take<PurpleBannerGraphic>(); }
    RedBannerGraphic* getRedBanner() { return take<RedBannerGraphic>(); }
    Chair1Graphic* getChair1() { return take<Chair1Graphic>(); }
    Chair2Graphic* getChair2() { return take<Chair2Graphic>(); }
    Chair3Graphic* getChair3() { return take<Chair3Graphic>(); }
    DragonGraphic* getDragon() { return take<DragonGraphic>(); }
    GargoyleGraphic* getGargoyle() { return take<GargoyleGraphic>(); }
    Gargoyle2Graphic* getGargoyle2() { return take<Gargoyle2Graphic>(); }
    FireplaceGraphic* getFireplace() { return take<FireplaceGraphic>(); }
    PictureGraphic* getPicture() { return take<PictureGraphic>(); }
    SmallPictureGraphic* getSmallPicture() { return take<SmallPictureGraphic>(); }
    ThroneGraphic* getThrone() { return take<ThroneGraphic>(); }
    TorchGraphic* getTorch() { return take<TorchGraphic>(); }
    SmallTorchGraphic* getSmallTorch() { return take<SmallTorchGraphic>(); }
    PotionShelf1Graphic* getPotionShelf1() { return take<PotionShelf1Graphic>(); }
    PotionShelf2Graphic* getPotionShelf2() { return take<PotionShelf2Graphic>(); }
    PotionShelf3Graphic* getPotionShelf3() { return take<PotionShelf3Graphic>(); }
    AxesGraphic* getAxes() { return take<AxesGraphic>(); }
    SwordsGraphic* getSwords() { return take<SwordsGraphic>(); }
    SpearRackGraphic* getSpearRack() { return take<SpearRackGraphic>(); }
    DoorGraphic* getDoor() { return take<DoorGraphic>(); }
    Column2Graphic* getColumn2() { return take<Column2Graphic>(); }
    Column3Graphic* getColumn3() { return take<Column3Graphic>(); }
    Column5Graphic* getColumn5() { return take<Column5Graphic>(); }
    Column8Graphic* getColumn8() { return take<Column8Graphic>(); }
    Bookshelf1Graphic* getBookshelf1() { return take<Bookshelf1Graphic>(); }
    Bookshelf2Graphic* getBookshelf2() { return take<Bookshelf2Graphic>(); }
    Table1Graphic* getTable1() { return take<Table1Graphic>(); }
    Table2Graphic* getTable2() { return take<Table2Graphic>(); }
    HouseGraphic* getHouse() { return take<HouseGraphic>(); }
    WellGraphic* getWell() { return take<WellGraphic>(); }
    ChurchGraphic* getChurch() { return take<ChurchGraphic>(); }
    OutsideColumn2Graphic* getOutsideColumn2() { return take<OutsideColumn2Graphic>(); }
    OutsideColumn3Graphic* getOutsideColumn3() { return take<OutsideColumn3Graphic>(); }
    OutsideColumn4Graphic* getOutsideColumn4() { return take<OutsideColumn4Graphic>(); }
    BrokenColumn1Graphic* getBrokenColumn1() { return take<BrokenColumn1Graphic>(); }
    BrokenColumn2Graphic* getBrokenColumn2() { return take<BrokenColumn2Graphic>(); }
    StatueGraphic* getStatue() { return take<StatueGraphic>(); }
    Statue2Graphic* getStatue2() { return take<Statue2Graphic>(); }
    Statue3Graphic* getStatue3() { return take<Statue3Graphic>(); }
    Tombstone1Graphic* getTombstone1() { return take<Tombstone1Graphic>(); }
    Tombstone2Graphic* getTombstone2() { return take<Tombstone2Graphic>(); }
    Tombstone3Graphic* getTombstone3() { return take<Tombstone3Graphic>(); }
    Tombstone4Graphic* getTombstone4() { return take<Tombstone4Graphic>(); }
    Tree1Graphic* getTree1() { return take<Tree1Graphic>(); }
    Tree2Graphic* getTree2() { return take<Tree2Graphic>(); }
    Tree3Graphic* getTree3() { return take<Tree3Graphic>(); }
    Tree4Graphic* getTree4() { return take<Tree4Graphic>(); }
    Tree5Graphic* getTree5() { return take<Tree5Graphic>(); }
    Tree6Graphic* getTree6() { return take<Tree6Graphic>(); }
    Tree7Graphic* getTree7() { return take<Tree7Graphic>(); }
    Tree8Graphic* getTree8() { return take<Tree8Graphic>(); }
    Tree9Graphic* getTree9() { return take<Tree9Graphic>(); }
    Tree10Graphic* getTree10() { return take<Tree10Graphic>(); }
    Tree11Graphic* getTree11() { return take<Tree11Graphic>(); }
    Tree12Graphic* getTree12() { return take<Tree12Graphic>(); }
    Tree13Graphic* getTree13() { return take<Tree13Graphic>(); }
    Tree14Graphic* getTree14() { return take<Tree14Graphic>(); }
    Tree15Graphic* getTree15() { return take<Tree15Graphic>(); }
    Tree16Graphic* getTree16() { return take<Tree16Graphic>(); }
    Tree17Graphic* getTree17() { return take<Tree17Graphic>(); }
    Tree18Graphic* getTree18() { return take<Tree18Graphic>(); }
    Tree19Graphic* getTree19() { return take<Tree19Graphic>(); }
    Tree20Graphic* getTree20() { return take<Tree20Graphic>(); }
    Tree21Graphic* getTree21() { return take<Tree21Graphic>(); }
    Tree22Graphic* getTree22() { return take<Tree22Graphic>(); }
    TreeOfLifeGraphic* getTreeOfLife() { return take<TreeOfLifeGraphic>(); }
    WhiteFence1Graphic* getWhiteFence1() { return take<WhiteFence1Graphic>(); }
    WhiteFence2Graphic* getWhiteFence2() { return take<WhiteFence2Graphic>(); }
    BrownFence1Graphic* getBrownFence1() { return take<BrownFence1Graphic>(); }
    BrownFence2Graphic* getBrownFence2() { return take<BrownFence2Graphic>(); }
    GoldGraphic* getGold() { return take<GoldGraphic>(); }
    Gold2Graphic* getGold2() { return take<Gold2Graphic>(); }
    Gold3Graphic* getGold3() { return take<Gold3Graphic>(); }
    CaveColumn8Graphic* getCaveColumn8() { return take<CaveColumn8Graphic>(); }
    CaveColumn4Graphic* getCaveColumn4() { return take<CaveColumn4Graphic>(); }
    EyesGraphic* getEyes() { return take<EyesGraphic>(); }
    Cracks1Graphic* getCracks1() { return take<Cracks1Graphic>(); }
    Cracks2Graphic* getCracks2() { return take<Cracks2Graphic>(); }
    Cracks3Graphic* getCracks3() { return take<Cracks3Graphic>(); }
    SpiderWeb1Graphic* getSpiderWeb1() { return take<SpiderWeb1Graphic>(); }
    SpiderWeb2Graphic* getSpiderWeb2() { return take<SpiderWeb2Graphic>(); }
    SpiderWeb3Graphic* getSpiderWeb3() { return take<SpiderWeb3Graphic>(); }
    PickaxeGraphic* getPickaxe() { return take<PickaxeGraphic>(); }
    ShovelGraphic* getShovel() { return take<ShovelGraphic>(); }
    Bush1Graphic* getBush1() { return take<Bush1Graphic>(); }
    Bush2Graphic* getBush2() { return take<Bush2Graphic>(); }
    Bush3Graphic* getBush3() { return take<Bush3Graphic>(); }
    Cart1Graphic* getCart1() { return take<Cart1Graphic>(); }
    Cart2Graphic* getCart2() { return take<Cart2Graphic>(); }
    ShieldGraphic* getShield() { return take<ShieldGraphic>(); }
    TentGraphic* getTent() { return take<TentGraphic>(); }
    // clang-format on

    /// Gives back every doodad lent since the previous call, type by type in getter order and
    /// each type's newest first: back to its pool, its animation off gameClock, off its layer.
    void cleanUp();

    /// True for the four types whose doodads go on the animated layer.
    static bool isAnimated(std::string_view type);

    /// Doodads of a table row lent since the last cleanUp, and still in its pool.
    std::size_t handedOut(std::size_t index) const;
    std::size_t available(std::size_t index) const;

private:
    class Pool;

    Game& game;
    std::array<std::unique_ptr<Pool>, kDoodadTypeCount> pools_; ///< by table row
};

} // namespace skarnel
