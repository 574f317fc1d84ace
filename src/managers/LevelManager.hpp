#pragma once
// Room play: every pool of world objects with its spawn and destroy operations, the room
// changes, the block-tile stamps, the end sequence and the relays between the play screen,
// its objects and the menus. Built once when loading ends; lives for the whole run.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "managers/LivePools.hpp"
#include "managers/PooledKinds.hpp"
#include "platform/Image.hpp"
#include "platform/Quad.hpp"
#include "platform/TextField.hpp"
#include "utils/ObjectPool.hpp"

namespace skarnel {

enum class Boss;
class Background;
class Container;
class Game;
class Play;
class Level;
class Player;

/// Owns its pools, stamps, cover and text; lends the cover, the text and the menu backdrop
/// to screens, which detach them and never destroy them.
class LevelManager final {
public:
    explicit LevelManager(Game& game);
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    Game& game;

    // The block-tile stamps: each shows one 20 x 20 texture around its centre; users set the
    // position (and the room its rotation) and stamp it into a quad batch.
    // Bricks.
    Image grayBlock{nullptr}, grayBlock2{nullptr}, grayBlock3{nullptr}, grayBlock4{nullptr},
        grayBlock5{nullptr}, grayBlock6{nullptr}, grayBlock7{nullptr};
    Image blueBlock{nullptr}, redBlock{nullptr}, greenBlock{nullptr};
    // Earth set.
    Image center1Dirt{nullptr}, center2Dirt{nullptr}, center3Dirt{nullptr}, oneSideDirt{nullptr},
        oneSide2Dirt{nullptr};
    Image oneSideOneCornerLeftDirt{nullptr}, oneSideOneCornerRightDirt{nullptr},
        oneSideOneCornerLeft2Dirt{nullptr}, oneSideOneCornerRight2Dirt{nullptr};
    Image oneSideTwoCornersDirt{nullptr}, oneSideTwoCorners2Dirt{nullptr};
    Image twoSidesCornerDirt{nullptr}, twoSidesCorner2Dirt{nullptr}, twoSidesCorner3Dirt{nullptr};
    Image twoSidesCornerOneCornerDirt{nullptr}, twoSidesCornerOneCorner2Dirt{nullptr},
        twoSidesCornerOneCorner3Dirt{nullptr};
    Image twoSidesStraightDirt{nullptr}, twoSidesStraight2Dirt{nullptr};
    Image threeSidesDirt{nullptr}, threeSides2Dirt{nullptr}, threeSides3Dirt{nullptr},
        threeSides4Dirt{nullptr};
    Image fourSidesDirt{nullptr}, oneCornerDirt{nullptr}, twoCornersAdjDirt{nullptr},
        twoCornersOppDirt{nullptr}, threeCornersDirt{nullptr}, fourCornersDirt{nullptr};
    // Cloud set.
    Image centerCloud{nullptr}, oneSideCloud{nullptr}, oneSideOneCornerLeftCloud{nullptr},
        oneSideOneCornerRightCloud{nullptr}, oneSideTwoCornersCloud{nullptr},
        twoSidesCornerCloud{nullptr}, twoSidesCornerOneCornerCloud{nullptr},
        twoSidesStraightCloud{nullptr}, threeSidesCloud{nullptr}, fourSidesCloud{nullptr},
        oneCornerCloud{nullptr}, twoCornersAdjCloud{nullptr}, twoCornersOppCloud{nullptr},
        threeCornersCloud{nullptr}, fourCornersCloud{nullptr};

    /// The stamp of a field name ("oneSideDirt", "centerCloud"), or null for a name that names
    /// none (the room builder looks stamps up by the row's type and its set).
    Image* stamp(std::string_view fieldName);

    /// The texture of every stamp, in build order (shared textures repeat).
    static std::vector<std::string_view> stampTextureNames();

    /// The "THE END" text of the end sequence.
    std::unique_ptr<TextField> congratsText;
    /// The black cover of room changes, the pause dimming and the end sequence.
    std::unique_ptr<Quad> black;

    /// The one menu backdrop, built last; shown by one menu screen at a time.
    std::unique_ptr<Background> background;
    /// Shows the backdrop's scene for a screen's state id in that screen's container.
    void createBackground(int State, Container& Container);
    /// Takes the backdrop off the screen that shows it.
    void removeBackground();
    // ---- The play screen, its room, the pause dimming and the end sequence ----
    /// The current play screen (not owned): set by initPlay, cleared by removePlay, so no
    /// late callback spawns into a screen that is gone.
    Play* play = nullptr;
    /// The room builder of the current play screen; made by initPlay, gone after removePlay.
    std::unique_ptr<Level> level;
    /// The dimming behind the pause box: its own quad, apart from the room-change cover.
    std::unique_ptr<Quad> pauseVeil;

    /// Takes over a play screen while it initialises (after its space, layers and HUD
    /// exist): makes its archer at the saved entry point, builds the saved room and sets the
    /// camera once.
    void initPlay(Play& P);
    /// Once per unpaused frame, before the second input poll and the physics step: the
    /// player, then the room.
    void update();
    /// The play screen ends: the end text, the player, the room and its objects go.
    void removePlay();
    /// Fades the pause veil in over the play screen (0 to 0.85 in 0.5 s, global clock).
    void pauseFadeOut();
    /// Fades the pause veil out (0.5 s, global clock), then takes it off.
    void pauseFadeIn();
    /// The talk call of every speaker: hands the five values unchanged to the play screen's
    /// openTalkText (page 1 Text by Type; page 2 Text2 by Type2 when given; page 3 Text3 by
    /// Type again when Text2 and Text3 are both given). Does nothing without a live play.
    void openTalkText(int Type, std::string Text, int Type2 = 0,
                      std::optional<std::string> Text2 = {}, std::optional<std::string> Text3 = {});
    /// The end of the game: "THE END" grows in (1 s, gameClock), holds (1 s, global clock),
    /// the screen fades to black beneath it (1.5 s, gameClock), then the credits follow.
    /// Runs at most once per play screen and only while one is up.
    void addCongratsText();
    /// Places a doodad of the level data's type at level coordinates (X, Y) in the play
    /// screen's decoration layers; an unknown type or an empty pool places nothing (traced).
    void spawnDoodad(std::string_view Type, int X, int Y);
    /// Whether play is live: a play screen is handed over (initPlay) and not yet taken back
    /// (removePlay). Spawns, talks, room changes, the pause veil and the ending ask this.
    bool playLive() const { return play != nullptr; }
    /// True once addCongratsText has started the end sequence of the current play screen.
    bool endSequenceStarted() const { return endStarted_; }
    /// Called at the end of every update (empty in the game; tests watch the frame order).
    std::function<void()> updateObserver;

    static constexpr double kPauseVeilAlpha = 0.85;
    static constexpr double kPauseFadeSeconds = 0.5;
    static constexpr double kEndGrowSeconds = 1.0;
    static constexpr double kEndHoldSeconds = 1.0;
    static constexpr double kEndFadeSeconds = 1.5;
    // ---- Every pooled world object ---------------------------------------------------
    // One pool and one live list per row of PooledKinds.inc, each with its spawn and destroy
    // operations: `<kind>Pool`, `<kind>Array` (the objects in the current room, in spawn
    // order), `spawn<Class>(...)` and `destroy<Class>(G)`. A spawn lends an object and places
    // it in the play screen (nothing without one, or with an empty pool); shots and drops may
    // be spawned inside a physics step. A destroy takes a live object off its list and gives
    // it back; an object that is not live is left alone. The live lists `heartArray` and
    // `doorArray` hold the room's heart pickups and door objects, not Game's chest slots and
    // door links of the same names.
#define SKARNEL_SPAWN_DECL_PLAIN(Class, params) void spawn##Class params;
#define SKARNEL_SPAWN_DECL_OWN(Class, params) void spawn##Class params;
#define SKARNEL_SPAWN_DECL_LENDS(Class, params) Class* spawn##Class params;
#define SKARNEL_KIND(Class, kind, size, room, spawn, params, args, ...)                            \
    std::unique_ptr<ObjectPool<Class>> kind##Pool;                                                 \
    std::vector<Class*> kind##Array;                                                               \
    SKARNEL_SPAWN_DECL_##spawn(Class, params) void destroy##Class(Class* G);
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND
#undef SKARNEL_SPAWN_DECL_PLAIN
#undef SKARNEL_SPAWN_DECL_OWN
#undef SKARNEL_SPAWN_DECL_LENDS

    /// The pool and the live list of class T.
    template <class T> ObjectPool<T>& pool();
    template <class T> std::vector<T*>& live();
    /// The destroy operation of class T.
    template <class T> void destroy(T* G) { livepools::destroy(live<T>(), pool<T>(), G); }
    /// Spawns the kind of `group` that the level-row type text names, at (X, Y) with the
    /// type's extra argument. False for a type that names none.
    bool spawnFromType(kinds::Group group, std::string_view type, int X, int Y);

    /// The item of a level row by its type name: the chests, "Pot", "DragonStone" and the
    /// switches "SwitchLeft", "SwitchRight", "SwitchTop". False for a type that names no item.
    bool spawnItem(std::string_view type, int X, int Y) {
        return spawnFromType(kinds::Group::Item, type, X, Y);
    }
    /// The slot of a chest at level (X, Y) in a slot list: the first row that holds the
    /// point, or -1. spawnHeartContainer and spawnQuiverContainer place a chest only on a
    /// slot of the root's heartArray or quiverArray, and not twice on one slot.
    static int chestSlot(const std::vector<std::array<std::string, 2>>& slots, int X, int Y);

    // ---- The boss gates ------------------------------------------------------------------
    // A boss spawn is a gate: a boss whose bossData entry is not 0 stays away, and its reward
    // chest stands in its room instead: the spider boss's high-jump chest, the scorpion's
    // quiver chest at level (540, -140), the black knight's double-jump chest and the
    // dragon's fire-arrow chest. The final boss leaves nothing once beaten.
    static constexpr int kScorpionChestX = 540;
    static constexpr int kScorpionChestY = -140;
    /// True when the save record holds the boss as beaten.
    bool bossBeaten(Boss Which) const;

    // ---- The archer and the room flow ----------------------------------------------------

    /// The current play screen's archer; made anew by each initPlay (before its room).
    std::unique_ptr<Player> player;

    /// The play screen's fade in has ended: fade the archer in and walk him out of the door.
    void enterPlayer();
    /// The player's sensor touched a door (from inside the physics step: starts tweens only).
    void hitDoor(int LevelNumber, int X, int Y);
    /// Covers the screen, rebuilds room LevelNumber with the player at level (X, Y), uncovers
    /// and walks him out. Changes run one at a time: a call while one runs joins it (before
    /// its rebuild: only its hearts refill counts) or follows it (after the rebuild).
    void changeLevel(int LevelNumber, int X, int Y, bool ResetLife = false);
    /// From the ending's first hit until the credits: no damage, doors or room changes.
    void beginEnding() { ending = true; }
    bool ending = false;
    /// True from a door touch or a change request until control is back after the walk-out.
    bool changing() const { return flow_ != Flow::Idle; }

    // Scratch of the door walk: its target x and the matched door-link row.
    double n = 0;
    int count = 0;

    static constexpr double kWalkSeconds = 0.5;     ///< each walk and each cover fade
    static constexpr double kDoorFadeSeconds = 0.4; ///< the player fading into the door
    static constexpr double kEnterWalk = 56;        ///< units: the walk-in of a new play screen
    static constexpr double kDoorWalk = 46;         ///< units: into the door
    static constexpr double kExitWalk = 54;         ///< units: out of the door after a change
    static constexpr int kDoorEntryOffset = 34; ///< units beyond the other door on the wall side
    static constexpr int kDoorEntryDrop = 12;   ///< units below the other door's centre
    static constexpr int kLeftWallEntryX = 30 - kDoorEntryOffset;

    static constexpr int kStampCount = 54;
    static constexpr double kTileSize = 20; ///< units

private:
    void buildStamps();
    void buildPools();

    enum class Flow { Idle, DoorWalk, CoverIn, CoverOut, WalkOut };
    struct Change {
        int level;
        int x;
        int y;
        bool resetLife;
    };
    void resetRoomFlow();
    void startChange(const Change& change);
    void rebuild();
    void walkOut();
    /// Walks the player's body to x `to` on the global clock, then calls `done`.
    void walkPlayer(double to, std::function<void()> done);
    void fadePlayer(double alpha, double seconds);
    void entryDone();

    Flow flow_ = Flow::Idle;
    Change pending_{};      ///< the change under way
    bool followUp_ = false; ///< a change asked for after the rebuild, run after the walk-out
    Change next_{};
    void fadeToCredits();

    bool endStarted_ = false;
};

#define SKARNEL_KIND(Class, kind, ...)                                                             \
    template <> inline ObjectPool<Class>& LevelManager::pool<Class>() { return *kind##Pool; }      \
    template <> inline std::vector<Class*>& LevelManager::live<Class>() { return kind##Array; }
#include "managers/PooledKinds.inc"
#undef SKARNEL_KIND

} // namespace skarnel
