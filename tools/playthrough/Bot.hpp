#pragma once
// The playthrough bot: watches the running game (the archer, the room's enemies, chests,
// cracked bricks and doors, read only) and answers each tick with the keys a player would
// press, as input-script events fed through the runtime's script. It follows the planner's
// route from goal to goal in the world's order, and writes down every event it made.
#include "Bosses.hpp"
#include "Planner.hpp"

#include "platform/physics/PhysicsTypes.hpp"

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace skarnel {
class Game;
class LevelManager;
class Enemy;
class Runtime;
class main;
struct ScriptedEvent;
} // namespace skarnel

namespace skarnel::playthrough {

enum class Ending { Wizard, Stone };

struct BotOptions final {
    Ending ending = Ending::Wizard;
    std::string recordFile;             ///< where the events go as an input script ("" for none)
    std::string shotsDir;               ///< one screenshot per room entered ("" for none)
    long long stuckTicks = 60 * 240;    ///< no room change and no progress this long: stuck
    long long idleTicks = 60 * 60 * 10; ///< no new room, chest or boss this long: stuck too
    long long maxTicks = 60 * 60 * 90;
    long long rewindStallTicks = 60 * 90; ///< this long in one room without progress: a failed try
    bool verbose = false;
    bool stopAtBoss = false; ///< the run ends, as a success, when a boss is beaten
};

class Bot final {
public:
    Bot(const world::Document& doc, BotOptions options);

    /// After each game tick: looks at the game and queues the next tick's input.
    void afterTick(main& entry, Runtime& runtime);

    bool finished() const { return finished_; }
    bool reachedEnding() const { return reachedEnding_; }
    /// The one-line reason a run stopped without its ending.
    const std::string& failure() const { return failure_; }
    /// The summary lines of the run.
    std::string summary() const;

    // Taking a try back (playthrough_main.cpp): the run is cut into stretches, each a try
    // that may fail and be played again from its start.

    /// Whether this tick, before `afterTick`, starts a new stretch (also the first tick with
    /// control after a death that a try was played on through, and the tick after a stall
    /// played on through).
    bool atMilestone(main& entry) const;
    /// The try of the stretch being played: try n stands still 11 n ticks when he first can move,
    /// then now and then for a moment before a move (n > 0); every odd one shoots only at
    /// enemies close by and makes on past the rest without waiting for them. A try fails when the
    /// archer dies, stands too long in one room without progress, or (the first four) is hurt down
    /// to his last heart.
    void setTry(int n);
    /// Set when the try failed; cleared by `setTry`, or by `playOn` when it is not taken back.
    bool failed() const { return failed_; }
    const std::string& whyFailed() const { return tryFailure_; }
    void playOn();
    long long tick() const { return tick_; }
    /// Reported with the run: the tries taken back and the ticks stepped over all runs.
    void setRewinds(int rewinds, long long steppedTicks) {
        rewinds_ = rewinds;
        steppedTicks_ = steppedTicks;
    }

private:
    enum Key { KLeft, KRight, KJump, KShoot, KBomb, KCount };
    struct Goal final {
        enum class Kind { Chest, Boss, Stone } kind = Kind::Chest;
        int room = -1; ///< room number
        int x = 0, y = 0;
        int slot = -1; ///< heart or quiver slot, or boss slot
        bool quiver = false;
        std::string name;
    };

    void buildGoals();
    bool goalDone(const Goal& g, Game& game) const;
    unsigned abilities(Game& game) const;
    void stop(Runtime& runtime, Game& game, const std::string& why);
    void shoot(Runtime& runtime, const std::string& file, main& entry);
    void emitKeys(Runtime& runtime);
    void tap(Key k) { taps_[k] = true; }
    /// Jumps now, holding the way `dir` (-1 left, 1 right, 0 straight up) until he lands.
    void leapToward(int dir);
    void playTick(main& entry, Runtime& runtime);
    bool combat(Game& game);
    bool dodge(Game& game);
    bool breakBricks(Game& game, int room);
    bool bombWall(Game& game, int room);
    /// Whether the goal's chest stands in the room (a boss's reward comes with the next entry).
    bool chestStands(Game& game, const Goal& g) const;
    bool vaultAhead(Game& game, int dir, bool& wait);
    bool leapRunner(Game& game, int dir);
    /// A crawling gargoyle in the way: jumped over, waited for or walked under.
    bool avoidGargoyle(Game& game, int dir);
    bool gargoyleOverhead(const Enemy& e, const PhysicsVec& p) const;
    /// A crawling gargoyle on his floor not far off.
    bool crawlerNear(Game& game) const;
    bool bombsForGargoyle(Game& game) const;
    /// Whether an arrow drawn now to `level` meets a leaping spider in its leap.
    bool shotMeetsLeap(Game& game, const Enemy& spider, int level = 1) const;
    /// The aim level of the first arrow that meets a leaping spider in its leap, or 0.
    int leapShotLevel(Game& game, const Enemy& spider) const;
    /// A raised arrow's draw is begun only at a spider this far off (units along x).
    static constexpr double kRaisedLeapShotFrom = 80;
    /// The ticks the bow is held for an aim level.
    static constexpr int drawTicks(int level) { return level == 1 ? 2 : level * 20 - 12; }
    /// With `crowd` the room's walkers turn at blocks and at one another on the way (a
    /// gargoyle's crawl is too quick for a guess that they walk on).
    bool leapClears(Game& game, const Enemy& runner, int dir, bool crowd = false) const;
    bool shunGargoyle(Game& game);
    bool waitGargoyle(Game& game, int dir);
    bool vaultLow(Game& game);
    /// The way (-1, 1, or 0 to stand) that keeps the archer clear of a leaping spider's leap,
    /// on his way first; kNoEscape when none does.
    static constexpr int kNoEscape = 2;
    int leapEscape(Game& game, const Enemy& spider, int way);
    /// Units he can walk `dir` before another enemy on his floor (one besides `besides`).
    double roomAhead(Game& game, int dir, const Enemy& besides) const;
    static constexpr int kLeapPatience = 240; ///< ticks stood under leaps ahead, in one room
    int leapStood_ = 0;
    bool enemyNear(Game& game, int dir, double range, bool walk);
    /// Another enemy awake close ahead on his way, or a hanging spider over it.
    /// A hanging spider's next shot comes within this many ticks (or its time is unknown).
    bool spitDue(Game& game, int ticks) const;
    /// A hanging spider nearly straight over his head.
    bool spiderOverhead(Game& game) const;
    bool crowdAhead(Game& game, int dir, const Enemy& besides);
    int liveHearts(LevelManager& lm) const;
    /// A bat or an imp in the way of a drop, between his feet and the floor below, over the
    /// drop's time.
    bool flyerInDrop(Game& game, const Move& m) const;
    static constexpr double kDropBand = 30; ///< units either side of the drop's columns
    static constexpr int kDropTicks = 40;
    int dropWait_ = 0; ///< ticks waited for a flyer to leave the way of a drop
    static constexpr int kMaxDropWait = 240;
    void bossStep(Game& game);
    const Enemy* enemyAbove(Game& game, const Move& m);
    void engage(Game& game, const Enemy& enemy);
    bool roomBehind(Game& game, int dir, int tiles = 4);
    void replan(Game& game, int room, const Node& at);
    Node nodeAt(Game& game, int room) const;

    Planner planner_;
    BossFights fights_{planner_};
    BotOptions options_;
    std::vector<Goal> goals_;
    std::string scriptText_;
    bool held_[KCount] = {};
    bool want_[KCount] = {};
    bool taps_[KCount] = {};
    bool tapUp_[KCount] = {};
    long long tick_ = 0;
    long long playTicks_ = 0;
    long long lastProgressTick_ = 0;
    int lastRoom_ = -1;
    int lastProgress_ = -1;
    long long lastNewTick_ = 0;
    int lastNewProgress_ = -1;
    double lastLife_ = -1;
    int heartsLost_ = 0;
    std::set<int> roomsVisited_;
    std::chrono::steady_clock::time_point started_;
    bool finished_ = false;
    bool reachedEnding_ = false;
    bool endingSeen_ = false;
    long long endingTick_ = -1;
    std::string failure_;

    // The move being played.
    std::vector<Move> route_;
    std::size_t step_ = 0;
    int routeGoal_ = -1;
    enum class Phase { Plan, Walk, JumpUp, Drift, Land, Door, Settle } phase_ = Phase::Plan;
    int phaseTicks_ = 0;
    bool secondDone_ = false;
    double jumpFeet_ = 0;
    int shootCooldown_ = 0;
    int shootHold_ = 0;
    bool bombShot_ = false; ///< the draw held is a bomb arrow's
    int gargoyleWait_ = 0;  ///< ticks stood waiting for a gargoyle in this try of the room
    static constexpr int kMaxGargoyleWait = 900;
    int vaultDir_ = 0;
    int centreStall_ = 0; ///< ticks without a step while making for a take-off spot
    double centreX_ = 0;
    const char* why_ = ""; ///< the last steering decision, for debugging
    int lastWay_ = 0;      ///< the way the last move went
    int hesitate_ = 0;
    int tries_ = 0;
    int hearts_ = 0;
    const Enemy* engaged_ = nullptr;
    long long engagedUntil_ = 0;
    Node planFrom_;
    unsigned planAbilities_ = 0;
    long long planTick_ = -1000;
    long long heartSince_ = 0;
    long long heartsIgnoredUntil_ = 0;
    int entryWait_ = 0;
    bool deathCounted_ = false;
    static constexpr int kMaxHesitate = 300;
    int bombWait_ = 0;
    int menuWait_ = 0;
    int chests_ = 0, bosses_ = 0;
    int shotPending_ = 0;
    int shotCount_ = 0;
    const Enemy* shotAt_ = nullptr; ///< the last target of a plain shot
    double shotFromX_ = 0;          ///< and where it was shot from
    int shotsMissed_ = 0;           ///< the shots at it from there since its last hit
    static constexpr int kMissesAllowed = 4;
    int faceTurns_ = 0;              ///< turns about to aim since the last shot
    long long backTargetsFrom_ = -1; ///< until this tick no target behind him is aimed at
    std::map<const Enemy*, PhysicsVec> lastSeen_; ///< each enemy's position a tick ago
    std::map<const Enemy*, PhysicsVec> pace_;     ///< and its step since
    std::map<const Enemy*, int> lifeSeen_;        ///< and its life (for the trace)
    std::map<const Enemy*, long long> spat_;      ///< the tick each hanging spider last spat
    std::set<const void*> shotsSeen_;             ///< the green shots in flight a tick ago
    bool failed_ = false;
    std::string tryFailure_;
    int pause_ = 0;               ///< ticks still to stand at the start of a later try
    bool lastHeartCounts_ = true; ///< a hurt down to the last heart fails the try
    double reach_ = 230;          ///< units along x to the farthest enemy shot at
    bool rush_ = false;      ///< no waiting for enemies ahead to come or go, nor for one overhead
    bool respawned_ = false; ///< back at the door after a death: a new stretch
    bool stalled_ = false;   ///< the try failed by standing too long
    bool stallStretch_ = false; ///< a stall played on through: a new stretch
    long long tryFrom_ = 0;     ///< the tick the try began
    unsigned jitter_ = 0;       ///< a later try's pauses before moves (0: none)
    int jitterWait_ = 0;
    int heartsAtTry_ = 0;
    int rewinds_ = 0;
    long long steppedTicks_ = 0;
};

} // namespace skarnel::playthrough
