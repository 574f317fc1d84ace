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
class PlayerShot;
class PlayerBombShot;
class Door;
// The pickups, chests, pots, the stone, the switches and the breakable and switch blocks.
class Heart;
class BombArrow;
class HeartContainer;
class QuiverContainer;
class HighJump;
class FloatJump;
class FireArrow;
class Pot;
class DragonStone;
class Switch;
class BreakableBlock;
class SwitchBlock;
// The enemies and their shots.
class Axe;
class SwordShot;
class ArmorGoblin;
class NinjaSkeleton;
class ArmorSkeleton;
class Skeleton;
class Lizard;
class Worgen;
class Slime;
class Bat;
class BigGoblin;
// The stationary shooters, the jumpers and crawlers and their angled shots.
class DragonShot;
class PodShot;
class GreenShot;
class DaddySpider;
class JumpingSpider;
class Pod;
class CrawlingGargoyle;
// The scorpion mini-boss.
class Scorpion;
// The bosses.
class SpiderBoss;
class BlackKnight;
// The dragon and the final boss.
class Dragon;
class BlueWizard;
// The thread spiders, the imps and their fireball.
class Spider;
class GreenSpider;
class Imp;
class YellowImp;
class Fireball;
// The goblin, the plant and its seed, the wall turret.
class Goblin;
class Plant;
class PlantShot;
class WallBoss;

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
    void openTalkText(int Type, std::string Text, int Type2 = 0, std::optional<std::string> Text2 = {},
                      std::optional<std::string> Text3 = {});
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
    // ---- The pickups, chests, pots, the stone, the switches and the blocks ------------
    // Pools and live lists of rows 10 to 19, 46 and 47 of the pool table.

    std::unique_ptr<ObjectPool<Heart>> heartPool;
    std::vector<Heart*> heartArray; ///< the heart pickups of the room (not Game's heart-chest slots)
    std::unique_ptr<ObjectPool<BombArrow>> bombArrowPool;
    std::vector<BombArrow*> bombArrowArray;
    std::unique_ptr<ObjectPool<HeartContainer>> heartContainerPool;
    std::vector<HeartContainer*> heartContainerArray;
    std::unique_ptr<ObjectPool<QuiverContainer>> quiverContainerPool;
    std::vector<QuiverContainer*> quiverContainerArray;
    std::unique_ptr<ObjectPool<HighJump>> highJumpPool;
    std::vector<HighJump*> highJumpArray;
    std::unique_ptr<ObjectPool<FloatJump>> floatJumpPool;
    std::vector<FloatJump*> floatJumpArray;
    std::unique_ptr<ObjectPool<FireArrow>> fireArrowPool;
    std::vector<FireArrow*> fireArrowArray;
    std::unique_ptr<ObjectPool<Pot>> potPool;
    std::vector<Pot*> potArray;
    std::unique_ptr<ObjectPool<DragonStone>> dragonStonePool;
    std::vector<DragonStone*> dragonStoneArray;
    std::unique_ptr<ObjectPool<Switch>> switchPool;
    std::vector<Switch*> switchArray;
    std::unique_ptr<ObjectPool<BreakableBlock>> breakableBlockPool;
    std::vector<BreakableBlock*> breakableBlockArray;
    std::unique_ptr<ObjectPool<SwitchBlock>> switchBlockPool;
    std::vector<SwitchBlock*> switchBlockArray;

    /// World coordinates, thrown toward ScaleX; may run inside a physics step.
    void spawnHeart(int X, int Y, int ScaleX);
    void destroyHeart(Heart* G);
    void spawnBombArrow(int X, int Y, int ScaleX);
    void destroyBombArrow(BombArrow* G);
    /// Level coordinates. The chest is placed only where the slot list of its kind (the
    /// root's heartArray or quiverArray) holds the point; the first such row is its slot.
    void spawnHeartContainer(int X, int Y);
    void destroyHeartContainer(HeartContainer* G);
    void spawnQuiverContainer(int X, int Y);
    void destroyQuiverContainer(QuiverContainer* G);
    /// Level coordinates; the boss rewards may be spawned inside a physics step.
    void spawnHighJump(int X, int Y);
    void destroyHighJump(HighJump* G);
    void spawnFloatJump(int X, int Y);
    void destroyFloatJump(FloatJump* G);
    void spawnFireArrow(int X, int Y);
    void destroyFireArrow(FireArrow* G);
    void spawnPot(int X, int Y);
    void destroyPot(Pot* G);
    void spawnDragonStone(int X, int Y);
    void destroyDragonStone(DragonStone* G);
    /// Level coordinates; Position 0 left wall, 1 right wall, 2 ceiling.
    void spawnSwitch(int X, int Y, int Position);
    void destroySwitch(Switch* G);
    /// Tile column and row.
    void spawnBreakableBlock(int X, int Y);
    void destroyBreakableBlock(BreakableBlock* G);
    void spawnSwitchBlock(int X, int Y);
    void destroySwitchBlock(SwitchBlock* G);
    /// The item of a level row by its type name ("spawn" + type): the chests, "Pot",
    /// "DragonStone" and the switches "SwitchLeft", "SwitchRight", "SwitchTop". False for a
    /// type that names no item.
    bool spawnItem(std::string_view type, int X, int Y);
    /// The slot of a chest at level (X, Y) in a slot list: the first row that holds the
    /// point, or -1.
    static int chestSlot(const std::vector<std::array<std::string, 2>>& slots, int X, int Y);
    // ---- The enemies and their shots -------------------------------------------------
    // Pools in the order of the pool table; spawns take world coordinates for the shots
    // and level coordinates for the enemies, and may run inside a physics step.

    std::unique_ptr<ObjectPool<Axe>> axePool;
    std::vector<Axe*> axeArray;
    std::unique_ptr<ObjectPool<SwordShot>> swordShotPool;
    std::vector<SwordShot*> swordShotArray;
    std::unique_ptr<ObjectPool<ArmorGoblin>> armorGoblinPool;
    std::vector<ArmorGoblin*> armorGoblinArray;
    std::unique_ptr<ObjectPool<NinjaSkeleton>> ninjaSkeletonPool;
    std::vector<NinjaSkeleton*> ninjaSkeletonArray;
    std::unique_ptr<ObjectPool<ArmorSkeleton>> armorSkeletonPool;
    std::vector<ArmorSkeleton*> armorSkeletonArray;
    std::unique_ptr<ObjectPool<Skeleton>> skeletonPool;
    std::vector<Skeleton*> skeletonArray;
    std::unique_ptr<ObjectPool<Lizard>> lizardPool;
    std::vector<Lizard*> lizardArray;
    std::unique_ptr<ObjectPool<Worgen>> worgenPool;
    std::vector<Worgen*> worgenArray;
    std::unique_ptr<ObjectPool<Slime>> slimePool;
    std::vector<Slime*> slimeArray;
    std::unique_ptr<ObjectPool<Bat>> batPool;
    std::vector<Bat*> batArray;
    std::unique_ptr<ObjectPool<BigGoblin>> bigGoblinPool;
    std::vector<BigGoblin*> bigGoblinArray;

    /// ScaleX: the thrower's container scale x (1: facing left); the shot flies toward -ScaleX.
    void spawnAxe(int X, int Y, int ScaleX);
    void destroyAxe(Axe* G);
    void spawnSwordShot(int X, int Y, int ScaleX);
    void destroySwordShot(SwordShot* G);
    void spawnArmorGoblin(int X, int Y);
    void destroyArmorGoblin(ArmorGoblin* G);
    void spawnNinjaSkeleton(int X, int Y);
    void destroyNinjaSkeleton(NinjaSkeleton* G);
    void spawnArmorSkeleton(int X, int Y);
    void destroyArmorSkeleton(ArmorSkeleton* G);
    void spawnSkeleton(int X, int Y);
    void destroySkeleton(Skeleton* G);
    void spawnLizard(int X, int Y);
    void destroyLizard(Lizard* G);
    void spawnWorgen(int X, int Y);
    void destroyWorgen(Worgen* G);
    void spawnSlime(int X, int Y);
    void destroySlime(Slime* G);
    void spawnBat(int X, int Y);
    void destroyBat(Bat* G);
    void spawnBigGoblin(int X, int Y);
    void destroyBigGoblin(BigGoblin* G);

    // ---- The stationary shooters, the jumpers and crawlers and their angled shots -------
    // Rows 7 to 9, 31, 39, 40 and 42 of the pool table. Shots: world coordinates, Rotation
    // in radians (0 right, clockwise on screen); enemies: level coordinates.

    std::unique_ptr<ObjectPool<DragonShot>> dragonShotPool;
    std::vector<DragonShot*> dragonShotArray;
    std::unique_ptr<ObjectPool<PodShot>> podShotPool;
    std::vector<PodShot*> podShotArray;
    std::unique_ptr<ObjectPool<GreenShot>> greenShotPool;
    std::vector<GreenShot*> greenShotArray;
    std::unique_ptr<ObjectPool<DaddySpider>> daddySpiderPool;
    std::vector<DaddySpider*> daddySpiderArray;
    std::unique_ptr<ObjectPool<JumpingSpider>> jumpingSpiderPool;
    std::vector<JumpingSpider*> jumpingSpiderArray;
    std::unique_ptr<ObjectPool<Pod>> podPool;
    std::vector<Pod*> podArray;
    std::unique_ptr<ObjectPool<CrawlingGargoyle>> crawlingGargoylePool;
    std::vector<CrawlingGargoyle*> crawlingGargoyleArray;

    void spawnDragonShot(int X, int Y, double Rotation);
    void destroyDragonShot(DragonShot* G);
    void spawnPodShot(int X, int Y, double Rotation);
    void destroyPodShot(PodShot* G);
    void spawnGreenShot(int X, int Y, double Rotation);
    void destroyGreenShot(GreenShot* G);
    void spawnDaddySpider(int X, int Y);
    void destroyDaddySpider(DaddySpider* G);
    void spawnJumpingSpider(int X, int Y);
    void destroyJumpingSpider(JumpingSpider* G);
    void spawnPod(int X, int Y);
    void destroyPod(Pod* G);
    void spawnCrawlingGargoyle(int X, int Y);
    void destroyCrawlingGargoyle(CrawlingGargoyle* G);

    // ---- The thread spiders (rows 29 and 30); level coordinates of the hanging point ----
    std::unique_ptr<ObjectPool<Spider>> spiderPool;
    std::vector<Spider*> spiderArray;
    std::unique_ptr<ObjectPool<GreenSpider>> greenSpiderPool;
    std::vector<GreenSpider*> greenSpiderArray;
    void spawnSpider(int X, int Y);
    void destroySpider(Spider* G);
    void spawnGreenSpider(int X, int Y);
    void destroyGreenSpider(GreenSpider* G);

    // ---- The fireballs (row 4; world coordinates, ScaleX 1 right, -1 left, 0 down) and the
    // imps (rows 33 and 34; level coordinates, Horz true patrols across) ----------------
    std::unique_ptr<ObjectPool<Fireball>> fireballPool;
    std::vector<Fireball*> fireballArray;
    std::unique_ptr<ObjectPool<Imp>> impPool;
    std::vector<Imp*> impArray;
    std::unique_ptr<ObjectPool<YellowImp>> yellowImpPool;
    std::vector<YellowImp*> yellowImpArray;
    void spawnFireball(int X, int Y, int ScaleX);
    void destroyFireball(Fireball* G);
    void spawnImp(int X, int Y, bool Horz);
    void destroyImp(Imp* G);
    void spawnYellowImp(int X, int Y, bool Horz);
    void destroyYellowImp(YellowImp* G);

    // ---- The plant's seeds (row 5; world coordinates, ScaleX the plant's container scale
    // x), the plants and goblins (rows 20 and 21) and the wall turrets (row 26; level
    // coordinates, FaceLeft true faces left) ---------------------------------------------
    std::unique_ptr<ObjectPool<PlantShot>> plantShotPool;
    std::vector<PlantShot*> plantShotArray;
    std::unique_ptr<ObjectPool<Plant>> plantPool;
    std::vector<Plant*> plantArray;
    std::unique_ptr<ObjectPool<Goblin>> goblinPool;
    std::vector<Goblin*> goblinArray;
    std::unique_ptr<ObjectPool<WallBoss>> wallBossPool;
    std::vector<WallBoss*> wallBossArray;
    void spawnPlantShot(int X, int Y, int ScaleX);
    void destroyPlantShot(PlantShot* G);
    void spawnPlant(int X, int Y);
    void destroyPlant(Plant* G);
    void spawnGoblin(int X, int Y);
    void destroyGoblin(Goblin* G);
    void spawnWallBoss(int X, int Y, bool FaceLeft);
    void destroyWallBoss(WallBoss* G);

    // ---- The scorpion mini-boss (row 43) and its gate ----------------------------------
    std::unique_ptr<ObjectPool<Scorpion>> scorpionPool;
    std::vector<Scorpion*> scorpionArray;
    /// Level coordinates. While the scorpion is unbeaten (bossData[1] is 0) it is placed;
    /// once beaten its quiver chest stands at level (540, -140) instead.
    void spawnScorpion(int X, int Y);
    void destroyScorpion(Scorpion* G);
    static constexpr int kScorpionChestX = 540;
    static constexpr int kScorpionChestY = -140;

    // ---- The bosses ---------------------------------------------------
    // Rows 27 and 44 of the pool table. A boss spawn is a gate: a boss whose bossData entry
    // is not 0 stays away, and its reward chest stands in its room instead.

    std::unique_ptr<ObjectPool<SpiderBoss>> spiderBossPool;
    std::vector<SpiderBoss*> spiderBossArray;
    std::unique_ptr<ObjectPool<BlackKnight>> blackKnightPool;
    std::vector<BlackKnight*> blackKnightArray;

    /// Level coordinates. While bossData[0] is 0 the spider; otherwise the high-jump chest
    /// at level (580, -100) instead.
    void spawnSpiderBoss(int X, int Y);
    void destroySpiderBoss(SpiderBoss* G);
    /// Level coordinates. While bossData[2] is 0 the knight; otherwise the double-jump chest
    /// at level (600, -100) instead.
    void spawnBlackKnight(int X, int Y);
    void destroyBlackKnight(BlackKnight* G);
    /// True when the save record holds the boss as beaten.
    bool bossBeaten(Boss Which) const;

    // ---- The dragon and the final boss -------------------------------
    // Rows 32 and 35 of the pool table; the same gates as the other bosses.

    std::unique_ptr<ObjectPool<BlueWizard>> blueWizardPool;
    std::vector<BlueWizard*> blueWizardArray;
    std::unique_ptr<ObjectPool<Dragon>> dragonPool;
    std::vector<Dragon*> dragonArray;

    /// Level coordinates. While bossData[3] is 0 the dragon; otherwise the fire-arrow chest
    /// at level (380, -140) instead.
    void spawnDragon(int X, int Y);
    void destroyDragon(Dragon* G);
    /// Level coordinates. While bossData[4] is 0 the final boss; nothing once it is beaten.
    void spawnBlueWizard(int X, int Y);
    void destroyBlueWizard(BlueWizard* G);

    // ---- The archer, his shots, the doors and the room flow ----------------------------

    /// The current play screen's archer; made anew by each initPlay (before its room).
    std::unique_ptr<Player> player;

    std::unique_ptr<ObjectPool<PlayerShot>> playerShotPool;
    std::vector<PlayerShot*> playerShotArray;
    std::unique_ptr<ObjectPool<PlayerBombShot>> playerBombShotPool;
    std::vector<PlayerBombShot*> playerBombShotArray;
    std::unique_ptr<ObjectPool<Door>> doorPool;
    std::vector<Door*> doorArray; ///< the door objects of the room (not Game's door links)

    /// World coordinates; returns the arrow (none when the pool is out).
    PlayerShot* spawnPlayerShot(int X, int Y, int ScaleX, bool FireBombArrow);
    void destroyPlayerShot(PlayerShot* G);
    /// World coordinates; may run inside a physics step.
    void spawnPlayerBombShot(int X, int Y);
    void destroyPlayerBombShot(PlayerBombShot* G);
    /// Level coordinates of room Level.
    void spawnDoor(int Level, int X, int Y);
    void destroyDoor(Door* G);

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
    static constexpr int kDoorEntryOffset = 34;     ///< units beyond the other door on the wall side
    static constexpr int kDoorEntryDrop = 12;       ///< units below the other door's centre
    static constexpr int kLeftWallEntryX = 30 - kDoorEntryOffset;

    static constexpr int kStampCount = 54;
    static constexpr double kTileSize = 20; ///< units

private:
    void buildStamps();
    /// The pools of the pickups, chests, pots, the stone and the switches (rows 10 to 19).
    void buildItemPools();
    /// The pools of the breakable and the switch blocks (rows 46 and 47).
    void buildBlockPools();
    /// The enemy pools (rows 22 to 25, 28, 36 to 38 and 41 of the pool table).
    void buildEnemyPools();
    /// The pools of the angled enemy shots (rows 7 to 9).
    void buildAngledShotPools();
    /// The black knight's pool (row 44).
    void buildBlackKnightPool();
    /// The spider boss's pool (row 27).
    void buildSpiderBossPool();
    /// The dragon's pool (row 35).
    void buildDragonPool();
    /// The final boss's pool (row 32).
    void buildBlueWizardPool();
    /// The thread spiders' pools (rows 29 and 30).
    void buildThreadSpiderPools();
    /// The fireballs' pool (row 4).
    void buildFireballPool();
    /// The imps' pools (rows 33 and 34).
    void buildImpPools();
    /// The plant's seeds' pool (row 5).
    void buildPlantShotPool();
    /// The plants' and the goblins' pools (rows 20 and 21).
    void buildPlantAndGoblinPools();
    /// The wall turrets' pool (row 26).
    void buildWallBossPool();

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
    Change pending_{};          ///< the change under way
    bool followUp_ = false;     ///< a change asked for after the rebuild, run after the walk-out
    Change next_{};
    void fadeToCredits();

    bool endStarted_ = false;
};

} // namespace skarnel
