#include "Bot.hpp"
#include "Shots.hpp"

#include "Tables.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/App.hpp"
#include "code/Game.hpp"
#include "code/main.hpp"
#include "managers/LevelManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/BombArrow.hpp"
#include "objects/BreakableBlock.hpp"
#include "objects/DragonStone.hpp"
#include "objects/Enemies.hpp"
#include "objects/FireArrow.hpp"
#include "objects/Fireball.hpp"
#include "objects/FloatJump.hpp"
#include "objects/Heart.hpp"
#include "objects/HeartContainer.hpp"
#include "objects/HighJump.hpp"
#include "objects/PlantShot.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/QuiverContainer.hpp"
#include "objects/SwordShot.hpp"
#include "platform/Runtime.hpp"
#include "platform/SaveStore.hpp"
#include "states/Play.hpp"

namespace skarnel::playthrough {

namespace {

constexpr const char* kKeyNames[] = {"Left", "Right", "X", "Z", "C"};
constexpr double kFeetBelowCentre = 18; // the archer's feet below his body's centre
constexpr double kArrive = 1.5;         // units from a column's centre that count as there

// Every live enemy of the room as (position, enemy), bosses included.
template <class F> void forEachEnemy(LevelManager& lm, F&& f) {
    auto each = [&](auto& list) {
        for (auto* e : list) {
            if (e != nullptr && !e->dead && e->life() > 0) f(static_cast<Enemy&>(*e));
        }
    };
    each(lm.plantArray);
    each(lm.goblinArray);
    each(lm.armorGoblinArray);
    each(lm.ninjaSkeletonArray);
    each(lm.armorSkeletonArray);
    each(lm.skeletonArray);
    each(lm.wallBossArray);
    each(lm.lizardArray);
    each(lm.worgenArray);
    each(lm.slimeArray);
    each(lm.batArray);
    each(lm.bigGoblinArray);
    each(lm.daddySpiderArray);
    each(lm.jumpingSpiderArray);
    each(lm.podArray);
    each(lm.crawlingGargoyleArray);
    each(lm.spiderArray);
    each(lm.greenSpiderArray);
    each(lm.impArray);
    each(lm.yellowImpArray);
    each(lm.scorpionArray);
    each(lm.spiderBossArray);
    each(lm.blackKnightArray);
    each(lm.blueWizardArray);
    each(lm.dragonArray);
}

/// The chests opened and the bosses beaten so far.
int chestsOpened(const SaveRecord& save) {
    int n = 0;
    for (int i = 0; i < 6; ++i)
        n += save.heartChestOpened(i) ? 1 : 0;
    for (int i = 0; i < 13; ++i)
        n += save.quiverChestOpened(i) ? 1 : 0;
    return n;
}

int bossesBeaten(const SaveRecord& save) {
    int n = 0;
    for (Boss b :
         {Boss::SpiderBoss, Boss::Scorpion, Boss::BlackKnight, Boss::Dragon, Boss::BlueWizard})
        n += save.bossBeaten(b) ? 1 : 0;
    return n;
}

// Units the archer's arrow has fallen after `ticks` of flight: it flies with 11.5 % of the
// room's gravity, added to its pace each tick before it moves.
double arrowFall(double ticks) {
    constexpr double kPerTick =
        Play::kGravity * PlayerShot::kFlightGravityMass / PlayerShot::kMass / 3600.0;
    return kPerTick * ticks * (ticks + 1) / 2;
}

bool freeState(int state) { return state >= Player::STAND && state <= Player::FALL; }

/// A leaping spider played forward tick by tick: one sitting ready leaps toward the archer the
/// tick he comes within its reach, stops under a ceiling, comes down on the floor under it and
/// sits ready again. `solid(x, y)` tells the tile grid.
struct LeapPath final {
    double x = 0, y = 0, vy = 0, step = 0, halfW = 0, halfH = 0, g = 0, speed = 0, rise = 0;
    bool air = false;

    LeapPath(const JumpingSpider& s, double gravity)
        : x(s.body.position().x), y(s.body.position().y), vy(s.body.velocity().y / 60),
          step(s.speed() * (s.walkLeft ? -1 : 1)), halfW(s.box.width() / 2),
          halfH(s.box.height() / 2), g(gravity * s.body.gravityScale()), speed(s.speed()),
          rise(s.jumpSpeed / 60.0), air(s.jumping) {}

    template <class Solid> void tick(double archerX, const Solid& solid, double deviceHeight) {
        if (!air) {
            if (std::abs(x - archerX) >= JumpingSpider::kLeapDistance) return;
            air = true;
            vy = rise;
            step = speed * (archerX < x ? -1 : 1);
            return;
        }
        vy += g;
        x += step;
        y += vy;
        if (vy < 0 && solid(x, y - halfH)) {
            y -= vy;
            vy = 0;
        } else if (vy > 0 && solid(x, y + halfH)) {
            const double row = std::floor((deviceHeight - (y + halfH)) / world::kTile);
            y = deviceHeight - (row + 1) * world::kTile - halfH;
            vy = 0;
            air = false;
        }
    }
    /// Whether it meets the archer's box centred at (ax, ay).
    bool meets(double ax, double ay) const {
        return std::abs(x - ax) < halfW + 13 && std::abs(y - ay - 2) < halfH + 17;
    }
};

/// A spider hanging still on its thread, out of reach of its drop from x.
bool hangsBeside(const Enemy& e, double x) {
    const auto* spider = dynamic_cast<const ThreadSpider*>(&e);
    return spider != nullptr && spider->waiting && std::abs(e.body.position().x - x) > 30;
}

double colCentre(int col) { return col * world::kTile + world::kTile; }

/// A crawling gargoyle (12 life, a take-off and three aimed shots at every hit): never shot
/// at with plain arrows, jumped over when it crawls at him, passed while it flies.
const CrawlingGargoyle* asGargoyle(const Enemy& e) {
    return dynamic_cast<const CrawlingGargoyle*>(&e);
}

bool crawls(const Enemy& e) {
    const CrawlingGargoyle* g = asGargoyle(e);
    return g != nullptr && !g->flying;
}

/// Whether the straight line from (x0, y0) to (x1, y1) passes through a gargoyle other than
/// `besides`: an arrow at something beyond it would set it off.
bool gargoyleInLine(LevelManager& lm, double x0, double y0, double x1, double y1,
                    const Enemy* besides) {
    bool met = false;
    forEachEnemy(lm, [&](Enemy& e) {
        if (&e == besides || asGargoyle(e) == nullptr || met) return;
        const PhysicsVec q = e.body.position();
        const double hw = e.box.width() / 2 + 6, hh = e.box.height() / 2 + 6;
        const int n = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 4) + 1;
        for (int i = 1; i <= n && !met; ++i) {
            const double cx = x0 + (x1 - x0) * i / n, cy = y0 + (y1 - y0) * i / n;
            met = std::abs(cx - q.x) < hw && std::abs(cy - (q.y + e.box.offset().y)) < hh;
        }
    });
    return met;
}

} // namespace

Bot::Bot(const world::Document& doc, BotOptions options)
    : planner_(doc), options_(std::move(options)) {
    started_ = std::chrono::steady_clock::now();
    buildGoals();
}

void Bot::buildGoals() {
    const world::Document& doc = planner_.document();
    // Chest slots as the game numbers them: by position, in document order.
    struct Chest {
        int room, x, y, slot;
        bool quiver;
    };
    std::vector<Chest> chests;
    int hearts = 0, quivers = 0;
    for (const world::Level& l : doc.levels) {
        for (const world::ObjectRow& it : l.items) {
            if (it.type == "HeartContainer")
                chests.push_back({l.number, it.x, it.y, hearts++, false});
            if (it.type == "QuiverContainer")
                chests.push_back({l.number, it.x, it.y, quivers++, true});
        }
    }
    auto chestIn = [&](int room, bool quiver) {
        for (const Chest& c : chests) {
            if (c.room != room || c.quiver != quiver) continue;
            Goal g;
            g.kind = Goal::Kind::Chest;
            g.room = c.room;
            g.x = c.x;
            g.y = c.y;
            g.slot = c.slot;
            g.quiver = c.quiver;
            g.name = std::string(quiver ? "quiver chest" : "heart chest") + " of room " +
                     std::to_string(room);
            goals_.push_back(g);
        }
    };
    auto boss = [&](int slot, int room, const char* name) {
        Goal g;
        g.kind = Goal::Kind::Boss;
        g.room = room;
        g.slot = slot;
        g.name = name;
        goals_.push_back(g);
    };
    auto reward = [&](const char* enemy, const char* name) {
        for (const world::BossRoom& b : world::bossRooms()) {
            if (b.enemy != enemy) continue;
            Goal g;
            g.kind = Goal::Kind::Chest;
            g.room = b.room;
            g.x = b.rewardX;
            g.y = b.rewardY;
            g.slot = -1;
            g.name = name;
            goals_.push_back(g);
        }
    };
    // The world's order: the road and the mines, the spider boss's boots; the castle and the
    // knight's boots; the caves and the scorpion's quiver; then the sealed quivers, the keep
    // and the dragon's fire arrows, the sky, and the end.
    if (options_.ending == Ending::Wizard) chestIn(2, false);
    if (options_.ending == Ending::Wizard) chestIn(19, false);
    boss(0, 23, "the spider boss");
    reward("spiderBoss", "the jumping boots");
    if (options_.ending == Ending::Wizard) chestIn(11, false);
    boss(2, 13, "the black knight");
    reward("blackKnight", "the double-jump boots");
    if (options_.ending == Ending::Wizard) chestIn(32, false);
    if (options_.ending == Ending::Wizard) chestIn(39, false);
    boss(1, 42, "the scorpion");
    chestIn(42, true);
    if (options_.ending == Ending::Wizard) {
        for (int room : {38, 33, 1, 3, 15, 20, 7, 10, 34, 35, 27, 29})
            chestIn(room, true);
        boss(3, 36, "the dragon");
        reward("dragonBoss", "the fire arrows");
        chestIn(26, false);
        boss(4, 43, "the blue wizard");
    } else {
        for (const world::Level& l : doc.levels) {
            for (const world::ObjectRow& it : l.items) {
                if (it.type != "DragonStone") continue;
                Goal g;
                g.kind = Goal::Kind::Stone;
                g.room = l.number;
                g.x = it.x;
                g.y = it.y;
                g.name = "the dragon stone";
                goals_.push_back(g);
            }
        }
    }
}

unsigned Bot::abilities(Game& game) const {
    const SaveRecord& s = *game.saveFile;
    unsigned ab = 0;
    const int jump = s.jumpLevel();
    if (jump >= 1) ab |= world::High;
    if (jump >= 2) ab |= world::Double;
    if (s.shotLevel() >= 1) ab |= world::Fire;
    if (s.bossBeaten(Boss::Scorpion)) ab |= world::Quiver;
    if (s.bombArrows() >= 1) ab |= world::Bombs;
    return ab;
}

bool Bot::goalDone(const Goal& g, Game& game) const {
    const SaveRecord& s = *game.saveFile;
    switch (g.kind) {
    case Goal::Kind::Chest: {
        if (g.slot < 0) {
            // A boss reward: held once the ability is.
            const unsigned ab = abilities(game);
            if (g.room == 23) return (ab & world::High) != 0;
            if (g.room == 13) return (ab & world::Double) != 0;
            if (g.room == 36) return (ab & world::Fire) != 0;
            return false;
        }
        return g.quiver ? s.quiverChestOpened(g.slot) : s.heartChestOpened(g.slot);
    }
    case Goal::Kind::Boss: {
        return g.slot >= 0 && g.slot < 5 && s.bossBeaten(static_cast<Boss>(g.slot));
    }
    case Goal::Kind::Stone:
        return endingSeen_;
    }
    return false;
}

Node Bot::nodeAt(Game& game, int room) const {
    const PhysicsVec p = game.levelManager->player->body.position();
    const double feet = p.y + kFeetBelowCentre - game.deviceHeight;
    return {planner_.roomIndex(room),
            static_cast<int>(std::lround((p.x - world::kTile) / world::kTile)),
            static_cast<int>(std::lround(-feet / world::kTile))};
}

void Bot::leapToward(int dir) {
    tap(KJump);
    vaultDir_ = dir;
    phase_ = Phase::Land;
    phaseTicks_ = 0;
    want_[KLeft] = dir < 0;
    want_[KRight] = dir > 0;
}

void Bot::emitKeys(Runtime& runtime) {
    const long long at = runtime.tickCount() + 1;
    for (int k = 0; k < KCount; ++k) {
        bool down = want_[k];
        if (taps_[k]) {
            // A tap: down now (up first if held), up on the next tick.
            if (held_[k])
                down = false;
            else
                down = true;
        }
        if (tapUp_[k] && !taps_[k]) {
            down = false;
            tapUp_[k] = false;
        }
        if (down == held_[k]) continue;
        ScriptedEvent e;
        e.tick = at;
        e.kind = down ? ScriptedEvent::Kind::KeyDown : ScriptedEvent::Kind::KeyUp;
        e.keyCode = SDL_GetKeyFromName(kKeyNames[k]);
        runtime.appendScripted(e);
        scriptText_ +=
            std::to_string(at) + (down ? " key down " : " key up ") + kKeyNames[k] + "\n";
        held_[k] = down;
        if (taps_[k] && down) {
            taps_[k] = false;
            tapUp_[k] = !want_[k];
        }
    }
}

void Bot::shoot(Runtime& runtime, const std::string& file, main& entry) {
    entry.render();
    SDL_RenderPresent(runtime.renderer());
    runtime.saveScreenshot(file);
}

void Bot::stop(Runtime& runtime, Game& game, const std::string& why) {
    finished_ = true;
    if (!reachedEnding_) {
        std::ostringstream msg;
        msg << why << ": room " << lastRoom_ << ", tick " << tick_;
        if (game.levelManager && game.levelManager->player && game.levelManager->playLive()) {
            const PhysicsVec p = game.levelManager->player->body.position();
            msg << ", archer at (" << std::lround(p.x) << ", "
                << std::lround(p.y - game.deviceHeight) << ")";
        }
        failure_ = msg.str();
    }
    if (!options_.recordFile.empty()) {
        std::ofstream out(options_.recordFile);
        out << "# made by the playthrough bot: replay with skarnel --headless --input\n"
            << scriptText_;
        out << tick_ << " quit\n";
    }
    runtime.requestQuit(reachedEnding_ ? 0 : 3);
}

bool Bot::atMilestone(main& entry) const {
    if (finished_) return false;
    Game& game = entry.game();
    LevelManager* lm = game.levelManager.get();
    if (dynamic_cast<Play*>(game.current_state) == nullptr || lm == nullptr || !lm->playLive() ||
        lm->player == nullptr || lm->endSequenceStarted())
        return false;
    const SaveRecord& save = *game.saveFile;
    return respawned_ || stallStretch_ || save.levelNumber() != lastRoom_ ||
           chestsOpened(save) * 10 + bossesBeaten(save) != lastProgress_;
}

void Bot::setTry(int n) {
    respawned_ = false;
    stallStretch_ = false;
    tryFrom_ = tick_;
    // Every other later try shoots only at what is close, and makes on past the rest.
    rush_ = n % 2 == 1;
    reach_ = rush_ ? 110 : 230;
    pause_ = 11 * n;
    lastHeartCounts_ = n < 4;
    jitter_ = n == 0 ? 0u : 2654435761u * static_cast<unsigned>(n) + static_cast<unsigned>(tick_);
    jitterWait_ = 0;
    heartsAtTry_ = heartsLost_;
    failed_ = false;
}

void Bot::playOn() {
    // A stall played on through starts a new stretch at once (a death does at the door).
    if (failed_ && stalled_) stallStretch_ = true;
    failed_ = false;
}

std::string Bot::summary() const {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::ostringstream s;
    s << (options_.ending == Ending::Wizard ? "the blue wizard" : "the dragon stone") << ": "
      << (!reachedEnding_                       ? "not reached"
          : options_.stopAtBoss && !endingSeen_ ? "stopped at a boss beaten"
                                                : "THE END reached")
      << "\n";
    char line[64];
    std::snprintf(line, sizeof line, "%.1f", playTicks_ / 3600.0);
    s << "  play time " << line << " game minutes (" << tick_ << " ticks)\n";
    s << "  rooms visited " << roomsVisited_.size() << "\n";
    s << "  chests opened " << chests_ << " of 19\n";
    s << "  bosses beaten " << bosses_ << " of 5\n";
    s << "  hearts lost " << heartsLost_ << "\n";
    if (rewinds_ > 0) s << "  tries taken back " << rewinds_ << "\n";
    const long long stepped = std::max(steppedTicks_, tick_);
    std::snprintf(line, sizeof line, "%.0f", seconds > 0 ? stepped / seconds : 0.0);
    s << "  ticks per second " << line << "\n";
    if (!failure_.empty()) s << "  stopped: " << failure_ << "\n";
    return s.str();
}

void Bot::afterTick(main& entry, Runtime& runtime) {
    if (finished_) return;
    tick_ = runtime.tickCount();
    Game& game = entry.game();
    if (tick_ >= options_.maxTicks) {
        stop(runtime, game, "out of time");
        return;
    }
    Play* play = dynamic_cast<Play*>(game.current_state);
    LevelManager* lm = game.levelManager.get();
    if (play == nullptr || lm == nullptr || !lm->playLive() || lm->player == nullptr) {
        if (endingSeen_) {
            reachedEnding_ = true;
            stop(runtime, game, "the end");
            return;
        }
        // The title and the how-to-play screens: tap their PLAY buttons.
        if (++menuWait_ % 90 == 0) {
            const double y = menuWait_ % 180 == 0 ? 175 : 235;
            for (auto kind : {ScriptedEvent::Kind::TouchDown, ScriptedEvent::Kind::TouchUp}) {
                ScriptedEvent e;
                e.tick = tick_ + (kind == ScriptedEvent::Kind::TouchDown ? 1 : 3);
                e.kind = kind;
                e.id = 1;
                e.x = 240;
                e.y = y;
                runtime.appendScripted(e);
                scriptText_ += std::to_string(e.tick) +
                               (kind == ScriptedEvent::Kind::TouchDown ? " touch down 1 240 "
                                                                       : " touch up 1 240 ") +
                               std::to_string(static_cast<int>(y)) + "\n";
            }
        }
        return;
    }
    if (lm->endSequenceStarted()) {
        if (!endingSeen_) {
            endingSeen_ = true;
            endingTick_ = tick_;
            if (!options_.shotsDir.empty())
                shoot(runtime, options_.shotsDir + "/the-end.png", entry);
        }
        for (bool& w : want_)
            w = false;
        emitKeys(runtime);
        if (tick_ - endingTick_ > 600) {
            reachedEnding_ = true;
            stop(runtime, game, "the end");
        }
        return;
    }
    playTick(entry, runtime);
    emitKeys(runtime);
}

void Bot::playTick(main& entry, Runtime& runtime) {
    Game& game = entry.game();
    LevelManager& lm = *game.levelManager;
    Player& player = *lm.player;
    Play& play = *lm.play;
    ++playTicks_;
    const SaveRecord& save = *game.saveFile;
    const int room = save.levelNumber();

    // Progress and the figures of the run.
    const int chests = chestsOpened(save);
    const int bosses = bossesBeaten(save);
    if (lastLife_ >= 0 && game.life < lastLife_) {
        heartsLost_ += static_cast<int>(std::lround(lastLife_ - game.life));
        if (options_.verbose) {
            // The hurt and the nearest enemy to him, which most likely did it.
            const PhysicsVec at = player.body.position();
            const Enemy* by = nullptr;
            double near = 1e9;
            forEachEnemy(lm, [&](Enemy& e) {
                const PhysicsVec q = e.body.position();
                const double d = std::hypot(q.x - at.x, q.y - at.y);
                if (d < near) {
                    near = d;
                    by = &e;
                }
            });
            std::fprintf(stderr,
                         "tick %lld: hurt at (%.0f, %.0f), %.0f left, nearest %s %.0f, %d bomb "
                         "arrows\n",
                         tick_, at.x, at.y - game.deviceHeight, game.life,
                         by ? by->type.c_str() : "-", near, save.bombArrows());
        }
    }
    lastLife_ = game.life;
    if (lastHeartCounts_ && game.life <= 1 && heartsLost_ > heartsAtTry_ && !failed_) {
        failed_ = true;
        tryFailure_ = "down to the last heart in room " + std::to_string(room);
    }
    {
        // Each enemy's pace over the last tick, for leading the aim.
        std::map<const Enemy*, PhysicsVec> now;
        std::map<const Enemy*, PhysicsVec> pace;
        std::map<const Enemy*, int> life;
        forEachEnemy(lm, [&](Enemy& e) {
            const PhysicsVec q = e.body.position();
            now[&e] = q;
            const auto was = lastSeen_.find(&e);
            if (was != lastSeen_.end() && room == lastRoom_) {
                const double vx = q.x - was->second.x, vy = q.y - was->second.y;
                if (std::abs(vx) < 8 && std::abs(vy) < 8) pace[&e] = {vx, vy};
            }
            const auto had = lifeSeen_.find(&e);
            if (had != lifeSeen_.end() && had->second > e.life()) {
                if (&e == shotAt_) shotsMissed_ = 0;
                if (options_.verbose)
                    std::fprintf(stderr, "tick %lld: %s hit, %d left\n", tick_, e.type.c_str(),
                                 e.life());
            }
            life[&e] = e.life();
        });
        lastSeen_ = std::move(now);
        lifeSeen_ = std::move(life);
        pace_ = std::move(pace);
    }
    {
        // When each hanging spider last spat: a new green shot beside it.
        std::set<const void*> shots;
        for (auto* s : lm.greenShotArray) {
            if (s == nullptr || s->dead) continue;
            shots.insert(s);
            if (shotsSeen_.count(s) != 0) continue;
            const PhysicsVec q = s->body.position();
            for (DaddySpider* d : lm.daddySpiderArray) {
                if (d != nullptr && !d->dead &&
                    std::hypot(d->body.position().x - q.x, d->body.position().y - q.y) < 12)
                    spat_[d] = tick_;
            }
        }
        shotsSeen_ = std::move(shots);
    }
    const int progress = chests * 10 + bosses;
    if (room != lastRoom_ || progress != lastProgress_) {
        const bool won = lastProgress_ >= 0 && bosses > bosses_;
        if (room != lastRoom_) {
            phase_ = Phase::Plan;
            engaged_ = nullptr;
            tries_ = 0;
            gargoyleWait_ = 0;
            leapStood_ = 0;
            shotAt_ = nullptr;
            if (!options_.shotsDir.empty() && roomsVisited_.count(room) == 0) shotPending_ = 40;
            if (options_.verbose) std::fprintf(stderr, "tick %lld: room %d\n", tick_, room);
        }
        lastRoom_ = room;
        lastProgress_ = progress;
        lastProgressTick_ = tick_;
        if (roomsVisited_.insert(room).second || progress != lastNewProgress_) {
            lastNewTick_ = tick_;
            lastNewProgress_ = progress;
        }
        chests_ = chests;
        bosses_ = bosses;
        if (won && options_.stopAtBoss) {
            reachedEnding_ = true;
            stop(runtime, game, "a boss beaten");
            return;
        }
    }
    if (shotPending_ > 0 && --shotPending_ == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "/%03d-room-%02d.png", ++shotCount_, room);
        shoot(runtime, options_.shotsDir + name, entry);
    }
    if (tick_ - std::max(lastProgressTick_, tryFrom_) > options_.rewindStallTicks && !failed_) {
        failed_ = true;
        stalled_ = true;
        tryFailure_ = "room " + std::to_string(room) + " held without progress";
    }
    // Stuck: no room change and no progress for a while, or going to and fro between rooms
    // already seen without a new room, chest or boss for longer.
    if (tick_ - lastProgressTick_ > options_.stuckTicks ||
        tick_ - lastNewTick_ > options_.idleTicks) {
        if (!options_.shotsDir.empty()) shoot(runtime, options_.shotsDir + "/stuck.png", entry);
        stop(runtime, game, "stuck");
        return;
    }

    // Speech: page through it.
    if (play.talkTextOpen) {
        for (bool& w : want_)
            w = false;
        if (tick_ % 20 == 0) tap(KJump);
        phase_ = Phase::Plan;
        return;
    }
    if (player.noControls || player.dead) {
        for (bool& w : want_)
            w = false;
        spat_.clear(); // the room is built anew: its spiders' counts start again
        phase_ = Phase::Plan;
        if (player.dead && !deathCounted_) {
            // Each new try of a room waits a little longer after the walk-in, and gives
            // up on waiting for enemies sooner, so that tries differ.
            deathCounted_ = true;
            failed_ = true;
            stalled_ = false;
            tryFailure_ = "died in room " + std::to_string(room);
            ++tries_;
            gargoyleWait_ = 0;
            leapStood_ = 0;
            shotAt_ = nullptr;
        }
        entryWait_ = 25 * (tries_ % 8);
        return;
    }
    if (deathCounted_) respawned_ = true; // a try played on through a death starts anew here
    deathCounted_ = false;
    if (entryWait_ > 0 || pause_ > 0) {
        if (entryWait_ > 0)
            --entryWait_;
        else
            --pause_;
        for (bool& w : want_)
            w = false;
        return;
    }

    const PhysicsVec p = player.body.position();
    const PhysicsVec v = player.body.velocity();
    if (shootCooldown_ > 0) --shootCooldown_;
    if (player.animationState() == Player::HURT) {
        for (bool& w : want_)
            w = false;
        phase_ = Phase::Plan;
        return;
    }
    ++phaseTicks_;
    if (options_.verbose && tick_ % 300 == 0) {
        std::fprintf(stderr,
                     "tick %lld: phase %d ground %d v (%.1f, %.1f) anim %d at (%.1f, %.1f)\n",
                     tick_, static_cast<int>(phase_), player.onGround, v.x, v.y,
                     player.animationState(), p.x, p.y - game.deviceHeight);
    }

    if (std::getenv("SKARNEL_BOT_DEBUG_FROM") &&
        tick_ >= std::atoll(std::getenv("SKARNEL_BOT_DEBUG_FROM")) &&
        tick_ < std::atoll(std::getenv("SKARNEL_BOT_DEBUG_FROM")) +
                    (std::getenv("SKARNEL_BOT_DEBUG_FOR")
                         ? std::atoll(std::getenv("SKARNEL_BOT_DEBUG_FOR"))
                         : 60)) {
        std::fprintf(stderr,
                     "tick %lld: why %s phase %d x %.1f ground %d anim %d facing %d cd %d\n", tick_,
                     why_, static_cast<int>(phase_), p.x, player.onGround, player.animationState(),
                     player.facing(), shootCooldown_);
        forEachEnemy(lm, [&](Enemy& e) {
            const PhysicsVec q = e.body.position();
            std::fprintf(stderr,
                         "   %s dx %.1f dy %.1f off %.1f h %.0f walkLeft %d waiting %d canHit %d\n",
                         e.type.c_str(), q.x - p.x, q.y - p.y, e.box.offset().y, e.box.height(),
                         e.walkLeft, e.waiting, e.canHit);
        });
        for (const Flying& f : shotsInFlight(game)) {
            std::fprintf(stderr, "   shot dx %.1f dy %.1f v (%.2f, %.2f) r %.0f\n", f.x - p.x,
                         f.y - p.y, f.vx, f.vy, f.r);
        }
        for (BreakableBlock* b : lm.breakableBlockArray) {
            if (b == nullptr || b->broken) continue;
            const PhysicsVec q = b->body.position();
            std::fprintf(stderr, "   cracked brick dx %.1f dy %.1f\n", q.x - p.x, q.y - p.y);
        }
    }
    why_ = "-";
    if (fights_.step(game, want_)) return; // a boss is fought by its own strategy
    if ((phase_ == Phase::Plan || phase_ == Phase::Settle || phase_ == Phase::Walk) &&
        shootHold_ == 0 && dodge(game))
        return;
    switch (phase_) {
    case Phase::Settle:
    case Phase::Plan: {
        if (liveHearts(lm) != hearts_) route_.clear();
        want_[KLeft] = want_[KRight] = false;
        if (!player.onGround || std::abs(v.y) > 1) return;
        if (vaultLow(game) || combat(game)) return;
        if (engaged_ != nullptr) {
            bool live = false;
            forEachEnemy(lm, [&](Enemy& e) { live = live || &e == engaged_; });
            if (live && tick_ < engagedUntil_) {
                why_ = "engaged";
                engage(game, *engaged_);
                return;
            }
            engaged_ = nullptr;
        }
        if (breakBricks(game, room)) return;
        if (jitterWait_ > 0) {
            --jitterWait_;
            why_ = "a later try's pause";
            return;
        }
        if (jitter_ != 0) {
            // A later try of a stretch stops now and then before a move, so that it meets the
            // room's enemies at other times.
            jitter_ = jitter_ * 1103515245u + 12345u;
            if ((jitter_ >> 16) % 100 == 0) {
                jitterWait_ = 6 + static_cast<int>((jitter_ >> 8) % 40);
                return;
            }
        }
        Node at = nodeAt(game, room);
        const unsigned ab = abilities(game);
        if (!planner_.stands(at, ab)) {
            // Off the grid's standing places (a knock-back, a short drift): the nearest one.
            std::optional<Node> best;
            double bestD = 1e9;
            for (int dc = -3; dc <= 3; ++dc) {
                for (int dr : {0, 1, -1}) {
                    const Node n{at.room, at.col + dc, at.row + dr};
                    const double d = std::abs(colCentre(n.col) - p.x) + 30 * std::abs(dr);
                    if (planner_.stands(n, ab) && d < bestD) {
                        bestD = d;
                        best = n;
                    }
                }
            }
            if (!best) return;
            at = *best;
            if (std::abs(p.x - colCentre(at.col)) > kArrive) {
                why_ = "nudge";
                want_[p.x < colCentre(at.col) ? KRight : KLeft] = true;
                return;
            }
        }
        replan(game, room, at);
        if (route_.empty() || step_ >= route_.size()) {
            // At the goal: a cracked wall before the dragon stone is blown open, a boss is
            // fought from here.
            if (bombWall(game, room)) return;
            // At a chest: on until the archer touches it (a route's last stop may fall a few
            // units short of the column's centre).
            if (routeGoal_ >= 0 && route_.empty()) {
                const Goal& g = goals_[static_cast<std::size_t>(routeGoal_)];
                if (g.kind == Goal::Kind::Chest && g.room == room && chestStands(game, g) &&
                    std::abs(p.x - g.x) > 6) {
                    why_ = "to the chest";
                    want_[p.x < g.x ? KRight : KLeft] = true;
                    return;
                }
            }
            why_ = route_.empty() ? "no route" : "at goal";
            bossStep(game);
            return;
        }
        const Move& m = route_[step_];
        if (m.kind != Move::Kind::Door && avoidGargoyle(game, m.dir)) return;
        if (m.kind != Move::Kind::Door && leapRunner(game, m.dir)) return;
        if (shunGargoyle(game) || waitGargoyle(game, m.dir)) return;
        const double wary = m.kind == Move::Kind::Drop ? 200 : 110;
        if (!rush_ && m.kind != Move::Kind::Door && m.dir != 0 &&
            enemyNear(game, m.dir, wary, m.kind == Move::Kind::Walk) &&
            hesitate_ < kMaxHesitate - 35 * (tries_ % 8)) {
            // An enemy close ahead and out of the arrow's line: let it come or go first.
            why_ = "hesitate";
            ++hesitate_;
            return;
        }
        if (m.kind == Move::Kind::Drop && dropWait_ < kMaxDropWait && flyerInDrop(game, m)) {
            // A bat or an imp crossing the way down: he drops when it has gone by.
            why_ = "drop-wait";
            ++dropWait_;
            return;
        }
        dropWait_ = 0;
        if (const Enemy* above =
                m.kind == Move::Kind::Jump && !rush_ ? enemyAbove(game, m) : nullptr;
            above != nullptr && hesitate_ < kMaxHesitate - 35 * (tries_ % 8)) {
            // Something hangs or flies where the jump goes: shoot it down first, for a
            // while; one that cannot be shot from below is then jumped past all the same.
            engaged_ = above;
            engagedUntil_ = tick_ + 300;
            hesitate_ += 100;
            return;
        }
        hesitate_ = 0;
        if (options_.verbose) {
            static const char* kinds[] = {"walk", "drop", "jump", "door"};
            std::fprintf(
                stderr,
                "tick %lld: at (%d,%d) x %.1f y %.1f: %s dir %d drift %d rise %d to (%d,%d)\n",
                tick_, at.col, at.row, p.x, p.y - game.deviceHeight,
                kinds[static_cast<int>(m.kind)], m.dir, m.driftCol, m.rise, m.to.col, m.to.row);
        }
        phaseTicks_ = 0;
        if (m.dir != 0) lastWay_ = m.dir;
        secondDone_ = false;
        jumpFeet_ = p.y;
        switch (m.kind) {
        case Move::Kind::Walk:
            phase_ = Phase::Walk;
            break;
        case Move::Kind::Drop:
            phase_ = Phase::Drift;
            break;
        case Move::Kind::Door:
            phase_ = Phase::Door;
            break;
        case Move::Kind::Jump:
            // From the column's centre, a little toward the way the jump goes: the grid's
            // box is wider than the archer, so the last drift would come short otherwise.
            const double takeOff = colCentre(at.col) + 6 * m.dir;
            // Pressed against a wall short of the take-off spot (a cracked brick beside the
            // column): he jumps from where he stands.
            centreStall_ = std::abs(p.x - centreX_) < 0.05 ? centreStall_ + 1 : 0;
            centreX_ = p.x;
            if (std::abs(p.x - takeOff) > kArrive && centreStall_ < 12) {
                why_ = "centre";
                want_[p.x < takeOff ? KRight : KLeft] = true;
                phase_ = Phase::Plan;
                return;
            }
            tap(KJump);
            phase_ = Phase::JumpUp;
            break;
        }
        return;
    }
    case Phase::Walk: {
        const Move& m = route_[step_];
        if (combat(game)) {
            // The fight's keys stand; the walk starts again after it.
            phase_ = Phase::Plan;
            return;
        }
        if (avoidGargoyle(game, m.dir)) {
            if (phase_ == Phase::Walk) phase_ = Phase::Plan;
            return;
        }
        if (leapRunner(game, m.dir)) return;
        if (shunGargoyle(game) || waitGargoyle(game, m.dir)) {
            phase_ = Phase::Plan;
            return;
        }
        bool wait = false;
        if (vaultAhead(game, m.dir, wait)) {
            if (wait) {
                // He waits for the walker to come in reach of the leap, but not under a
                // hanging spider, which spits straight down: back out from under it.
                why_ = "vault-wait";
                want_[KLeft] = want_[KRight] = false;
                if (spiderOverhead(game) && roomBehind(game, m.dir, 1)) {
                    why_ = "from under a spider";
                    want_[m.dir > 0 ? KLeft : KRight] = true;
                }
                phase_ = Phase::Plan;
                return;
            }
            tap(KJump);
            vaultDir_ = m.dir;
            phase_ = Phase::Land;
            phaseTicks_ = 0;
            return;
        }
        const double target = colCentre(m.to.col);
        if ((m.dir > 0 && p.x >= target - kArrive) || (m.dir < 0 && p.x <= target + kArrive)) {
            // Walking on when the next move is a walk the same way.
            if (step_ + 1 < route_.size() && route_[step_ + 1].kind == Move::Kind::Walk &&
                route_[step_ + 1].dir == m.dir && player.onGround) {
                ++step_;
                return;
            }
            want_[KLeft] = want_[KRight] = false;
            phase_ = Phase::Settle;
            return;
        }
        want_[KLeft] = m.dir < 0;
        want_[KRight] = m.dir > 0;
        if (phaseTicks_ > 60) phase_ = Phase::Plan;
        return;
    }
    case Phase::JumpUp: {
        const Move& m = route_[step_];
        want_[KLeft] = want_[KRight] = false;
        const double rise = jumpFeet_ - p.y;
        if (m.secondAt >= 0 && !secondDone_ && phaseTicks_ > 2 && rise >= m.secondAt && v.y < 0) {
            tap(KJump);
            secondDone_ = true;
        }
        // The drift starts at the top, or a few units short of it on a single jump, so that
        // a ledge at the jump's full reach is still met.
        const bool apex = phaseTicks_ > 3 && (m.secondAt < 0 || (secondDone_ && phaseTicks_ > 8)) &&
                          (v.y >= -1 || (m.secondAt < 0 && m.dir != 0 && rise >= m.rise - 6));
        if (apex) phase_ = Phase::Drift;
        if (phaseTicks_ > 120) phase_ = Phase::Plan;
        return;
    }
    case Phase::Drift: {
        const Move& m = route_[step_];
        const double target = colCentre(m.driftCol);
        const bool there = (m.dir > 0 && p.x >= target - kArrive) ||
                           (m.dir < 0 && p.x <= target + kArrive) || m.dir == 0;
        want_[KLeft] = !there && m.dir < 0;
        want_[KRight] = !there && m.dir > 0;
        if (phaseTicks_ > 4 && player.onGround && std::abs(v.y) <= 1 &&
            (there || phaseTicks_ > 90)) {
            want_[KLeft] = want_[KRight] = false;
            phase_ = Phase::Settle;
        }
        if (phaseTicks_ > 240) phase_ = Phase::Plan;
        return;
    }
    case Phase::Door: {
        const Move& m = route_[step_];
        want_[KLeft] = m.dir < 0;
        want_[KRight] = m.dir > 0;
        if (phaseTicks_ > 90) phase_ = Phase::Plan;
        return;
    }
    case Phase::Land: {
        // A vault over a walker: on until the feet are down again.
        want_[KLeft] = vaultDir_ < 0;
        want_[KRight] = vaultDir_ > 0;
        if (phaseTicks_ > 6 && player.onGround && std::abs(v.y) <= 1) {
            want_[KLeft] = want_[KRight] = false;
            phase_ = Phase::Plan;
        }
        if (phaseTicks_ > 120) phase_ = Phase::Plan;
        return;
    }
    }
}

void Bot::replan(Game& game, int room, const Node& at) {
    const unsigned ab = abilities(game);
    // Keep the route while the archer stands where it said he would.
    if (step_ < route_.size() && phase_ == Phase::Settle && route_[step_].to == at) {
        ++step_;
        if (step_ < route_.size()) return;
    }
    // Standing still at the start of the route (waiting, fighting): the same route, for a while.
    if (step_ == 0 && !route_.empty() && phase_ == Phase::Plan && at == planFrom_ &&
        ab == planAbilities_ && tick_ - planTick_ < 120 &&
        liveHearts(*game.levelManager) == hearts_) {
        return;
    }
    planFrom_ = at;
    planAbilities_ = ab;
    planTick_ = tick_;
    std::vector<std::vector<Node>> goals;
    std::vector<int> index;
    // Hearts lying in the room come first while any heart is missing.
    LevelManager& lm = *game.levelManager;
    const int r0 = planner_.roomIndex(room);
    if (routeGoal_ < 0 && tick_ - heartSince_ > 400) heartsIgnoredUntil_ = tick_ + 1800;
    if (game.life < game.saveFile->playerLife() && tick_ >= heartsIgnoredUntil_) {
        for (Heart* h : lm.heartArray) {
            if (h == nullptr || h->dead) continue;
            const PhysicsVec q = h->body.position();
            auto spots = planner_.touchSpots(r0, static_cast<int>(q.x),
                                             static_cast<int>(q.y - game.deviceHeight), ab);
            if (spots.empty()) continue;
            goals.push_back(std::move(spots));
            index.push_back(-1);
        }
    }
    // And bomb arrows lying near him while he is short of them.
    if (game.saveFile->maxBombArrows() > 0 && !bombsForGargoyle(game) &&
        tick_ >= heartsIgnoredUntil_) {
        const PhysicsVec p = lm.player->body.position();
        for (BombArrow* b : lm.bombArrowArray) {
            if (b == nullptr || b->dead) continue;
            const PhysicsVec q = b->body.position();
            if (std::hypot(q.x - p.x, q.y - p.y) > 160) continue;
            auto spots = planner_.touchSpots(r0, static_cast<int>(q.x),
                                             static_cast<int>(q.y - game.deviceHeight), ab);
            if (spots.empty()) continue;
            goals.push_back(std::move(spots));
            index.push_back(-1);
        }
    }
    for (std::size_t i = 0; i < goals_.size(); ++i) {
        const Goal& g = goals_[i];
        if (goalDone(g, game)) continue;
        const int r = planner_.roomIndex(g.room);
        std::vector<Node> spots;
        switch (g.kind) {
        case Goal::Kind::Chest:
            if (g.room == room && !chestStands(game, g)) {
                // Not there (yet): a chest a beaten boss leaves stands there when the room is
                // entered anew. Out through the nearest door, then back.
                for (int other = 0; other < static_cast<int>(planner_.document().levels.size());
                     ++other) {
                    if (other == r) continue;
                    const std::vector<Node> there = planner_.roomSpots(other, ab);
                    spots.insert(spots.end(), there.begin(), there.end());
                }
                break;
            }
            spots = planner_.touchSpots(r, g.x, g.y, ab);
            break;
        case Goal::Kind::Boss:
            spots = planner_.roomSpots(r, ab);
            break;
        case Goal::Kind::Stone:
            spots = planner_.shootSpots(r, g.x, g.y, ab);
            break;
        }
        goals.push_back(std::move(spots));
        index.push_back(static_cast<int>(i));
    }
    route_.clear();
    step_ = 0;
    if (goals.empty()) return;
    if (!planner_.stands(at, ab)) {
        // Not on a planned standing place (a knock-back): nudge toward the nearer column.
        return;
    }
    auto r = planner_.route(at, goals, ab, true);
    if (!r) {
        if (options_.verbose)
            std::fprintf(stderr, "tick %lld: no route from room %d (%d, %d)\n", tick_, room, at.col,
                         at.row);
        return;
    }
    const int goal = index[static_cast<std::size_t>(r->goal)];
    if (routeGoal_ != goal && options_.verbose) {
        std::fprintf(stderr, "tick %lld: heading for %s (%zu moves)\n", tick_,
                     goal < 0 ? "a heart" : goals_[static_cast<std::size_t>(goal)].name.c_str(),
                     r->moves.size());
    }
    if (goal < 0 && routeGoal_ >= 0) heartSince_ = tick_;
    routeGoal_ = goal;
    route_ = std::move(r->moves);
    hearts_ = liveHearts(lm);
}

bool Bot::combat(Game& game) {
    LevelManager& lm = *game.levelManager;
    Player& player = *lm.player;
    const PhysicsVec p = player.body.position();
    auto leapDodge = [&]() {
        // A leaping spider in the air comes down where the archer stood when it leapt: he runs in
        // under it and past, to the side it leapt from.
        for (JumpingSpider* js : lm.jumpingSpiderArray) {
            if (js == nullptr || js->dead || js->life() <= 0) continue;
            const PhysicsVec q = js->body.position();
            if (!js->jumping || std::abs(q.x - p.x) > 140 || std::abs(q.y - p.y) > 120) continue;
            const int from = q.x < p.x ? -1 : 1;
            // In the air it is in the arrow's line for a moment: a plain shot now, played
            // forward against its leap, that meets it takes it down.
            const int raised =
                player.facing() == from && shootCooldown_ == 0 && freeState(player.animationState())
                    ? leapShotLevel(game, *js)
                    : 0;
            if (raised > 0) {
                why_ = "shoot-leap";
                if (options_.verbose)
                    std::fprintf(stderr,
                                 "tick %lld: shot at level %d at a leaping spider %.0f away\n",
                                 tick_, raised, q.x - p.x);
                want_[KLeft] = want_[KRight] = false;
                shootHold_ = drawTicks(raised);
                bombShot_ = false;
                want_[KShoot] = true;
                shootCooldown_ = 26;
                return true;
            }
            const int way =
                step_ < route_.size() && route_[step_].dir != 0 ? route_[step_].dir : lastWay_;
            // Its leap played forward against his walking on, standing or walking back: the
            // first that stays clear of it.
            // One flying away from him (turned by a wall or a block) is let be.
            const bool away = js->walkLeft == (q.x < p.x);
            if (away && std::abs(q.x - p.x) > 30) continue;
            if (const int move = leapEscape(game, *js, way); move != kNoEscape) {
                why_ = move == 0 ? "leap-stand" : move == way ? "leap-on" : "leap-back";
                if (move == 0) ++leapStood_;
                want_[KLeft] = move < 0;
                want_[KRight] = move > 0;
                return true;
            }
            // One behind him on his way is left behind: he goes on.
            if (way != 0 && way != from) {
                // Close behind him still: he walks on out of its way, not stopping to shoot.
                // Not into others ahead: then he turns and fights it where he stands.
                if (std::abs(q.x - p.x) > 45 || !roomBehind(game, -way, 2)) continue;
                if (crowdAhead(game, way, *js)) {
                    why_ = "turn-leap";
                    want_[KLeft] = want_[KRight] = false;
                    if (player.facing() != from) want_[from < 0 ? KLeft : KRight] = true;
                    return true;
                }
                why_ = "outrun";
                want_[KLeft] = want_[KRight] = false;
                want_[way < 0 ? KLeft : KRight] = true;
                return true;
            }
            // Out from under it on the side it comes from: it flies on toward where he stood.
            // One flying away from him (turned by a wall) is let be.
            const int escape = js->walkLeft ? 1 : -1;
            if ((q.x - p.x) * escape < 0 && std::abs(q.x - p.x) > 30) continue;
            want_[KLeft] = want_[KRight] = false;
            if (roomBehind(game, -escape, 2)) {
                why_ = "dodge-under";
                want_[escape < 0 ? KLeft : KRight] = true;
            } else if (std::abs(q.x - p.x) > 40 && roomBehind(game, escape, 2)) {
                why_ = "dodge-away";
                want_[escape < 0 ? KRight : KLeft] = true;
            }
            return true;
        }
        return false;
    };
    if (shootHold_ > 0) {
        // Drawing: hold the button until the aim is up, then let go; he may step out from
        // under a leaping spider meanwhile (the draw keeps his facing).
        want_[bombShot_ ? KBomb : KShoot] = --shootHold_ > 0;
        want_[KLeft] = want_[KRight] = false;
        if (player.onGround) leapDodge();
        return true;
    }
    want_[KShoot] = want_[KBomb] = false;
    bombShot_ = false;
    if (!player.onGround) return false;
    if (leapDodge()) return true;
    const int r = planner_.roomIndex(game.saveFile->levelNumber());
    // Whether an arrow from the bow reaches (x, y) without meeting a wall.
    auto clear = [&](double x, double y) {
        const double x0 = p.x, y0 = p.y - 4;
        const int n = static_cast<int>(std::hypot(x - x0, y - y0) / 4) + 1;
        for (int i = 1; i < n; ++i) {
            const double cx = x0 + (x - x0) * i / n, cy = y0 + (y - y0) * i / n;
            const int col = static_cast<int>(std::floor(cx / world::kTile));
            const int row = static_cast<int>(std::floor((game.deviceHeight - cy) / world::kTile));
            if (planner_.solid(r, col, row)) return false;
        }
        return true;
    };
    // The aim level (1 to 3) whose straight flight passes through (x, y), or 0.
    // Turning about first moves him a step toward the target: the aim is taken from there.
    // A moving target is aimed at where it will be when the arrow, drawn to that level and
    // flown there, arrives (its pace taken from the last tick).
    auto aimFor = [&](double x, double y, double half, PhysicsVec pace = {0, 0}) {
        static constexpr double kTan[] = {0.2282, 0.7673, 1.7321};
        static constexpr double kCos[] = {0.9749, 0.7934, 0.5};
        static constexpr double kHandY[] = {-3, -8, -12};
        const int way = x < p.x ? -1 : 1;
        int best = 0;
        double bestMiss = half;
        for (int level = 1; level <= 3; ++level) {
            const double flight = std::abs(x - p.x) / kCos[level - 1] / 7.0;
            const double ticks = (level == 1 ? 2 : level * 20 - 12) + 2 + flight;
            const double fx = x + pace.x * ticks, fy = y + pace.y * ticks;
            const double dx = std::abs(fx - p.x - (player.facing() != way ? 2.0 * way : 0.0));
            if ((fx - p.x) * way <= 0) continue;
            // The arrow falls a little in flight (a shallow arc): a long shot up at one overhead
            // is aimed over it. (One on his own floor is met low on its body all the same.)
            const double fall = fy < p.y - 30 ? arrowFall(flight) : 0.0;
            const double miss =
                std::abs(p.y + kHandY[level - 1] - kTan[level - 1] * dx + fall - fy);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = level;
            }
        }
        return best;
    };
    double best = 1e9;
    double tx = 0;
    int level = 0;
    const Enemy* target = nullptr;
    // A spider hanging on its thread waits too, and is shot down from outside its drop, but
    // not while something awake walks his floor near him: the long draw would hold him.
    bool walkerNear = false;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        if (e.canHit && !e.waiting && e.type != "daddySpider" && e.type != "bat" &&
            std::abs(q.x - p.x) < 170 && std::abs(q.y - p.y) < 50)
            walkerNear = true;
    });
    // With a crawling gargoyle close on his floor (and no bomb arrows for it) he does not stand
    // to shoot at anything farther: it would crawl into him meanwhile.
    bool crawlerClose = false;
    if (!bombsForGargoyle(game)) {
        for (CrawlingGargoyle* g : lm.crawlingGargoyleArray) {
            if (g == nullptr || g->dead || g->life() <= 0 || g->flying) continue;
            const PhysicsVec q = g->body.position();
            crawlerClose = crawlerClose || (std::abs(q.x - p.x) < 100 &&
                                            std::abs(q.y + g->box.offset().y - p.y) < 30);
        }
    }
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const double dx = q.x - p.x;
        if (std::abs(dx) > (crawlerClose ? 60 : reach_) ||
            (e.waiting && (walkerNear || !hangsBeside(e, p.x))) || !e.canHit ||
            (asGargoyle(e) != nullptr && !bombsForGargoyle(game)))
            return;
        if (tick_ < backTargetsFrom_ && dx * lastWay_ < 0) return;
        // One missed again and again from here (an arrow grazing a ledge on the way) is not
        // shot at from here any more.
        if (&e == shotAt_ && shotsMissed_ >= kMissesAllowed && std::abs(p.x - shotFromX_) < 20)
            return;
        // A gargoyle's twelve lives take bomb arrows (three bring it down) while he has them
        // to spare, the first from near while it crawls; else it is jumped, or walked under in
        // its flight, and only its last life takes a plain arrow.
        const auto* gargoyle = dynamic_cast<const CrawlingGargoyle*>(&e);
        if (gargoyle != nullptr && !bombsForGargoyle(game) &&
            (!gargoyle->flying || e.life() > game.saveFile->shotLevel() + 1))
            return;
        const double cy = q.y + e.box.offset().y;
        // A walker going away close by is left alone: a hit turns it back at the archer.
        // (Only one on his own floor: one overhead, a boss above all, is shot whichever way.)
        // One standing still (a pod) is no walker.
        const auto seen = pace_.find(&e);
        const bool walking = seen != pace_.end() && std::abs(seen->second.x) > 0.1;
        const bool away = walking && e.walkLeft == (dx < 0) && std::abs(cy - p.y) < 30;
        if (away && std::abs(dx) < 90 && e.box.height() > 20 && !roomBehind(game, dx < 0 ? -1 : 1))
            return;
        const int aim = aimFor(q.x, cy, std::max(4.0, e.box.height() / 2 - 0.5),
                               seen != pace_.end() ? seen->second : PhysicsVec{0, 0});
        if (aim == 0 || !clear(q.x, cy) || gargoyleInLine(lm, p.x, p.y - 4, q.x, cy, &e)) return;
        // On the floor only a near flat arrow meets it: a farther one rises over it.
        if (gargoyle != nullptr && !gargoyle->flying && (aim != 1 || std::abs(dx) > 85)) return;
        // Nor a long shot toward a gargoyle on the floor further on: an arrow that misses
        // comes down on it.
        bool gargoyleOn = false;
        forEachEnemy(lm, [&](Enemy& o) {
            const PhysicsVec g = o.body.position();
            if (&o != &e && crawls(o) && (g.x - p.x) * dx > 0 && std::abs(g.x - p.x) < 320)
                gargoyleOn = true;
        });
        if (gargoyleOn && std::abs(dx) > 60) return;
        if (std::abs(dx) < best) {
            best = std::abs(dx);
            tx = q.x;
            level = aim;
            target = &e;
        }
    });
    // The dragon stone is shot at like an enemy.
    for (DragonStone* st : lm.dragonStoneArray) {
        if (st == nullptr || st->dead) continue;
        const PhysicsVec q = st->body.position();
        const int aim = aimFor(q.x, q.y, 10);
        if (std::abs(q.x - p.x) < 230 && aim > 0 && std::abs(q.x - p.x) < best && clear(q.x, q.y)) {
            best = std::abs(q.x - p.x);
            tx = q.x;
            level = aim;
        }
    }
    if (!freeState(player.animationState())) {
        // While the bow is drawn or just let go, the archer keeps facing his aim: he backs
        // off from a close one while there is floor behind him and no door.
        double near = 100;
        int from = 0;
        forEachEnemy(lm, [&](Enemy& e) {
            const PhysicsVec q = e.body.position();
            if (e.waiting || std::abs(q.x - p.x) >= near ||
                std::abs(q.y + e.box.offset().y - p.y) > 30)
                return;
            near = std::abs(q.x - p.x);
            from = q.x < p.x ? -1 : 1;
        });
        if (from != 0 && from == player.facing() && roomBehind(game, from, 1)) {
            why_ = "backoff";
            want_[KLeft] = from > 0;
            want_[KRight] = from < 0;
            return true;
        }
    }
    if (level == 0) {
        // A plant on his floor out of the bow's reach: walked up to and shot while its next
        // seed is far enough off for both arrows; else he keeps his distance and waits.
        for (Plant* pl : lm.plantArray) {
            if (pl == nullptr || pl->dead || pl->life() <= 0) continue;
            const PhysicsVec q = pl->body.position();
            const double dx = std::abs(q.x - p.x);
            if (dx > 160 || std::abs(q.y - p.y) > 12 || !clear(q.x, q.y)) continue;
            // The ticks to its next seed: it rears back when its count passes the spit rate,
            // spits 20 ticks later and takes up counting again where its attack ended.
            const int c = pl->attackCount();
            const int toSpit = !pl->attacking ? Plant::kSpitRate + 21 - c
                               : c < 20       ? 20 - c
                                              : Plant::kSpitRate + 21;
            const int face = q.x < p.x ? -1 : 1;
            want_[KLeft] = want_[KRight] = false;
            if (toSpit > (dx - 40) / 2 + 70) {
                why_ = "plant-approach";
                want_[face < 0 ? KLeft : KRight] = true;
            } else {
                why_ = "plant-wait";
            }
            return true;
        }
        // A tall walker coming at him on his level: stand, face it and let it come into the
        // arrow's line.
        double nearest = 200;
        int face = 0;
        const Enemy* charger = nullptr;
        forEachEnemy(lm, [&](Enemy& e) {
            const PhysicsVec q = e.body.position();
            const double dx = q.x - p.x;
            const bool coming = e.walkLeft == (dx > 0);
            const double cy = q.y + e.box.offset().y;
            // One whose top is below the bow (on a floor beneath his) no arrow meets.
            if (e.waiting || !e.canHit || (e.type != "lizard" && e.type != "worgen") || !coming ||
                std::abs(cy - p.y) > 30 || cy - e.box.height() / 2 > p.y - 5)
                return;
            if (std::abs(dx) < nearest && clear(q.x, q.y)) {
                nearest = std::abs(dx);
                face = dx < 0 ? -1 : 1;
                charger = &e;
            }
        });
        if (face == 0) return false;
        // Only a leap that, played forward against its charge (it turns back at him), clears.
        if ((abilities(game) & world::High) && nearest > 70 && nearest < 140 &&
            roomBehind(game, -face, 5) && leapClears(game, *charger, face, crawlerNear(game))) {
            // With the boots a charging runner is jumped over: toward it, over it, on.
            why_ = "leap over";
            tap(KJump);
            vaultDir_ = face;
            phase_ = Phase::Land;
            phaseTicks_ = 0;
            return true;
        }
        why_ = "stand";
        want_[KLeft] = player.facing() != face && face < 0;
        want_[KRight] = player.facing() != face && face > 0;
        return true;
    }
    const int dir = tx < p.x ? -1 : 1;
    // Turning moves him a step; for one nearly overhead that step loses the aim again.
    if (player.facing() != dir && best < 40 && level == 3) return false;
    if (player.facing() != dir) {
        // Turning about again and again without a shot (the aim lost with each step of the
        // turn, the walk turning him back): targets behind him are let be for a while.
        if (++faceTurns_ > 8) {
            faceTurns_ = 0;
            backTargetsFrom_ = tick_ + 300;
        }
        why_ = "face";
        want_[KLeft] = dir < 0;
        want_[KRight] = dir > 0;
        return true;
    }
    want_[KLeft] = want_[KRight] = false;
    const int hold = level == 1 ? 2 : level * 20 - 12;
    if (spitDue(game, hold + 15)) {
        // No draw that a hanging spider's next shot would catch him in: he waits for it,
        // free to jump it, and shoots after.
        why_ = "spit-wait";
        return true;
    }
    why_ = "aim";
    if (shootCooldown_ == 0 && freeState(player.animationState())) {
        if (options_.verbose) {
            std::fprintf(stderr, "tick %lld: shot at level %d, dx %.0f, life %.0f, %s %d\n", tick_,
                         level, tx - p.x, game.life, target ? target->type.c_str() : "stone",
                         target ? target->life() : 0);
        }
        shootHold_ = hold;
        bombShot_ =
            target != nullptr && target->type == "crawlingGargoyle" && bombsForGargoyle(game);
        want_[bombShot_ ? KBomb : KShoot] = true;
        shootCooldown_ = 26;
        faceTurns_ = 0;
        if (target != shotAt_ || std::abs(p.x - shotFromX_) >= 20) shotsMissed_ = 0;
        shotAt_ = target;
        shotFromX_ = p.x;
        ++shotsMissed_; // until a hit is seen
    }
    return true;
}

bool Bot::spiderOverhead(Game& game) const {
    const PhysicsVec p = game.levelManager->player->body.position();
    for (DaddySpider* d : game.levelManager->daddySpiderArray) {
        if (d == nullptr || d->dead || d->life() <= 0) continue;
        const PhysicsVec q = d->body.position();
        if (std::abs(q.x - p.x) < 30 && q.y < p.y - 40) return true;
    }
    return false;
}

bool Bot::spitDue(Game& game, int ticks) const {
    // A hanging spider spits every kShotPeriod + 1 ticks from the room's build; until its
    // first shot is seen, the moment is not known and may come any time.
    for (DaddySpider* d : game.levelManager->daddySpiderArray) {
        if (d == nullptr || d->dead || d->life() <= 0) continue;
        const auto seen = spat_.find(d);
        if (seen == spat_.end()) return true;
        const long long period = DaddySpider::kShotPeriod + 1;
        long long next = seen->second + period;
        while (next < tick_)
            next += period;
        if (next - tick_ <= ticks) return true;
    }
    return false;
}

bool Bot::dodge(Game& game) {
    // An enemy shot that would meet the archer where he stands is jumped over (or walked
    // away from): each choice is played forward a few dozen ticks against every shot in
    // flight, and the first that meets none wins.
    LevelManager& lm = *game.levelManager;
    Player& player = *lm.player;
    if (!player.onGround || !freeState(player.animationState())) return false;
    std::vector<Flying> shots = shotsInFlight(game);
    const double g = lm.play->space.gravity().y / 3600.0; // units per tick per tick
    if (shots.empty()) return false;
    const PhysicsVec p = player.body.position();
    const double ga = g * player.body.gravityScale();
    const bool boots = game.saveFile->jumpLevel() > 0;
    const double jumpVy = (boots ? Player::kJumpVel : Player::kLowJumpVel) / 60.0;
    const int horizon = boots ? 75 : 50;
    // The first tick at which a shot meets the archer's box, or 0: he jumps (or not) on the
    // next tick and moves vx units per tick while in the air (or all along when walking).
    // The first tick at which a shot meets the archer's box, or 0: he jumps `delay` ticks
    // from now (or never, -1) and moves vx units per tick while in the air.
    // Flyers over his head (imps, bats) go on at their last pace: a jump must not meet them.
    struct Flyer {
        double x, y, vx, vy, hw, hh;
    };
    std::vector<Flyer> flyers;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const bool flies = e.type == "imp" || e.type == "yellowImp" || e.type == "bat";
        if (!flies || !e.canHit || q.y + e.box.offset().y > p.y - 20 || std::abs(q.x - p.x) > 200)
            return;
        const auto seen = pace_.find(&e);
        const PhysicsVec v = seen != pace_.end() ? seen->second : PhysicsVec{0, 0};
        flyers.push_back({q.x, q.y + e.box.offset().y, v.x, v.y, e.box.width() / 2 + 13,
                          e.box.height() / 2 + 17});
    });
    // Nor into a leaping spider's leap, nor one that it sets off.
    const int room0 = planner_.roomIndex(game.saveFile->levelNumber());
    auto solid = [&](double x, double y) {
        return planner_.solid(room0, static_cast<int>(std::floor(x / world::kTile)),
                              static_cast<int>(std::floor((game.deviceHeight - y) / world::kTile)));
    };
    std::vector<LeapPath> leapers;
    for (JumpingSpider* js : lm.jumpingSpiderArray) {
        if (js != nullptr && !js->dead && js->life() > 0 && js->canHit &&
            std::abs(js->body.position().x - p.x) < 250)
            leapers.emplace_back(*js, g);
    }
    auto meets = [&](int delay, double vx) {
        double ax = p.x, ay = p.y, avy = 0;
        bool air = false;
        std::vector<Flying> s = shots;
        std::vector<LeapPath> spiders = leapers;
        for (int t = 1; t <= horizon + std::max(delay, 0); ++t) {
            if (air) {
                for (const Flyer& f : flyers) {
                    if (std::abs(f.x + f.vx * t - ax) < f.hw &&
                        std::abs(f.y + f.vy * t - ay - 2) < f.hh)
                        return t;
                }
            }
            if (t == 2 + delay) {
                avy = jumpVy;
                air = true;
            }
            if (air) {
                avy = std::min(avy + ga, Player::kFallSpeed / 60.0);
                ax += vx;
                ay += avy;
                if (ay >= p.y) {
                    ay = p.y;
                    air = false;
                }
            }
            for (Flying& f : s) {
                if (f.stepHits(ax, ay)) return t;
            }
            for (LeapPath& l : spiders) {
                l.tick(ax, solid, game.deviceHeight);
                if (delay >= 0 && t >= 2 + delay && l.meets(ax, ay)) return t;
            }
        }
        return 0;
    };
    const int hit = meets(-10, 0);
    if (hit == 0) return false;
    // The shot's way: the nearest one coming.
    int from = 0;
    double nearest = 1e9;
    for (const Flying& f : shots) {
        if (std::abs(f.x - p.x) < nearest && (f.x - p.x) * f.vx < 0) {
            nearest = std::abs(f.x - p.x);
            from = f.x < p.x ? -1 : 1;
        }
    }
    const unsigned ab = abilities(game);
    const int room = game.saveFile->levelNumber();
    const int r = planner_.roomIndex(room);
    const Node at = nodeAt(game, room);
    const double run = Player::kRunSpeed / 60.0;
    const double airTicks = -2 * jumpVy / ga;
    const int rows = boots ? 4 : 2; // rows above the box that the jump's top reaches
    // Whether a jump from x moving vx lands on floor and meets no ceiling on the way.
    auto jumpable = [&](double vx) {
        const double x1 = p.x + vx * airTicks;
        const Node n{at.room, static_cast<int>(std::lround((x1 - world::kTile) / world::kTile)),
                     at.row};
        if (vx != 0 && !planner_.stands(n, ab)) return false;
        // Nor into a door on the way.
        for (const world::ObjectRow& d :
             planner_.document().levels[static_cast<std::size_t>(at.room)].doors) {
            if (vx != 0 && d.x > std::min(p.x, x1) - 30 && d.x < std::max(p.x, x1) + 30 &&
                std::abs(d.y + game.deviceHeight - p.y) < 60)
                return false;
        }
        const int c0 = static_cast<int>(std::floor((std::min(p.x, x1) - 13) / world::kTile));
        const int c1 = static_cast<int>(std::floor((std::max(p.x, x1) + 13) / world::kTile));
        for (int c = c0; c <= c1; ++c) {
            // No wall at his body's height on the way, nor a ceiling over it.
            for (int row = at.row; row < at.row + 2 + rows; ++row) {
                if (planner_.solid(r, c, row)) return false;
            }
        }
        return true;
    };
    // A shot from high up is best walked out of, on his way first: along floor he can stand
    // on, with nothing close that way, until it has passed.
    const int way = step_ < route_.size() && route_[step_].dir != 0 ? route_[step_].dir : lastWay_;
    const bool steep = std::all_of(shots.begin(), shots.end(),
                                   [](const Flying& f) { return f.vy > std::abs(f.vx); });
    // Walking `dir` for `ticks` ticks (then standing) along floor he can stand on, with
    // nothing close that way: whether every shot then passes him.
    auto walkOut = [&](int dir, int ticks) {
        bool floor = true;
        for (int k = 1; k <= 1 + static_cast<int>(ticks * run / world::kTile) && floor; ++k)
            floor = planner_.stands({at.room, at.col + dir * k, at.row}, ab);
        if (!floor || !roomBehind(game, -dir, 1) || enemyNear(game, dir, 50, true)) return false;
        double ax = p.x;
        std::vector<Flying> s = shots;
        for (int t = 1; t <= horizon; ++t) {
            if (t > 1 && t <= ticks) ax += dir * run;
            for (Flying& f : s) {
                if (f.stepHits(ax, p.y)) return false;
            }
        }
        return true;
    };
    for (int dir : {way, -way}) {
        if (dir == 0 || !steep || !walkOut(dir, hit + 6)) continue;
        why_ = "dodge-walk";
        want_[KLeft] = dir < 0;
        want_[KRight] = dir > 0;
        return true;
    }
    for (int dir : {0, from, -from}) {
        if (dir == 0 && from == 0) continue;
        if (!jumpable(dir * run) || meets(0, dir * run) != 0) continue;
        why_ = "dodge-jump";
        if (options_.verbose)
            std::fprintf(stderr, "tick %lld: jump %d over a shot due in %d ticks\n", tick_, dir,
                         hit);
        leapToward(dir);
        return true;
    }
    // Not yet: wait where he stands for the moment a jump (straight up, or toward or away
    // from the shot) clears it.
    for (int dir : from == 0 ? std::vector<int>{0} : std::vector<int>{0, from, -from}) {
        if (!jumpable(dir * run)) continue;
        for (int delay = 1; delay < hit; ++delay) {
            if (meets(delay, dir * run) == 0) {
                want_[KLeft] = want_[KRight] = false;
                why_ = "dodge-wait";
                return true;
            }
        }
    }
    // No jump clears it yet (another shot over it), where a jump could: he walks away ahead
    // of it, which he outruns, while there is floor. Under a low ceiling, or with no floor,
    // he goes on and takes the hit.
    if (from != 0 && jumpable(0) && walkOut(-from, hit + 30)) {
        why_ = "dodge-away";
        want_[KLeft] = from > 0;
        want_[KRight] = from < 0;
        return true;
    }
    return false;
}

bool Bot::roomBehind(Game& game, int dir, int tiles) {
    // Standing floor for `tiles` columns behind the archer (facing `dir`), and no door there.
    LevelManager& lm = *game.levelManager;
    const int room = game.saveFile->levelNumber();
    const Node at = nodeAt(game, room);
    const PhysicsVec p = lm.player->body.position();
    const unsigned ab = abilities(game);
    for (int k = 1; k <= tiles; ++k) {
        if (!planner_.stands({at.room, at.col - dir * k, at.row}, ab)) return false;
    }
    for (const world::ObjectRow& d :
         planner_.document().levels[static_cast<std::size_t>(at.room)].doors) {
        const double behind = (p.x - d.x) * dir;
        if (behind > 0 && behind < 20.0 * tiles + 30 &&
            std::abs(d.y + game.deviceHeight - p.y) < 40)
            return false;
    }
    return true;
}

void Bot::bossStep(Game& game) {
    LevelManager& lm = *game.levelManager;
    const Enemy* boss = nullptr;
    auto pick = [&](auto& list) {
        for (auto* e : list) {
            if (e != nullptr && !e->dead && e->life() > 0) boss = e;
        }
    };
    pick(lm.spiderBossArray);
    pick(lm.blackKnightArray);
    pick(lm.dragonArray);
    pick(lm.blueWizardArray);
    pick(lm.scorpionArray);
    if (boss != nullptr) engage(game, *boss);
}

void Bot::engage(Game& game, const Enemy& enemy) {
    // Keep a distance from the enemy at which an arrow of some aim meets it, on the floor
    // where the archer stands.
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    const PhysicsVec q = enemy.body.position();
    const double dy = p.y - 3 - q.y; // how far the target sits above the bow
    static constexpr double kTan[] = {0.2282, 0.7673, 1.7321};
    const int room = game.saveFile->levelNumber();
    const world::Level& l =
        planner_.document().levels[static_cast<std::size_t>(planner_.roomIndex(room))];
    double bestX = p.x, bestD = 1e9;
    for (double t : kTan) {
        const double dx = dy / t;
        if (dx < 24 || dx > 220) continue;
        for (int side : {-1, 1}) {
            const double x = q.x + side * dx;
            if (x < 50 || x > l.width * world::kTile - 50) continue;
            if (std::abs(x - p.x) < bestD) {
                bestD = std::abs(x - p.x);
                bestX = x;
            }
        }
    }
    if (bestD > 1e8) bestX = q.x + (p.x < q.x ? -120 : 120);
    // Never off the floor he stands on: at its end he holds his ground.
    const int way = bestX < p.x ? -1 : 1;
    const Node at = nodeAt(game, room);
    const double edge = colCentre(at.col) + way * 4;
    if (!planner_.stands({at.room, at.col + way, at.row}, abilities(game)) &&
        (p.x - edge) * way >= 0)
        bestX = p.x;
    if (std::abs(bestX - p.x) > 4) {
        why_ = "engage";
        want_[bestX < p.x ? KLeft : KRight] = true;
    } else {
        want_[q.x < p.x ? KLeft : KRight] = (lm.player->facing() < 0) != (q.x < p.x);
    }
}

const Enemy* Bot::enemyAbove(Game& game, const Move& m) {
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    const double drift = colCentre(m.driftCol) - p.x;
    const double x0 = p.x - 34 + std::min(0.0, drift), x1 = p.x + 34 + std::max(0.0, drift);
    const double top = p.y - m.rise - 40;
    const Enemy* above = nullptr;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        if (q.x > x0 && q.x < x1 && q.y > top && q.y < p.y - 10) above = &e;
    });
    return above;
}

bool Bot::flyerInDrop(Game& game, const Move& m) const {
    // A flyer between his feet and the floor he drops to, played forward at its pace over the
    // drop's time, that comes into the band of columns the drop passes.
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    const int room = game.saveFile->levelNumber();
    const Node at = nodeAt(game, room);
    const double fall = (at.row - m.to.row) * world::kTile;
    const double x0 = std::min(p.x, colCentre(m.driftCol)) - kDropBand;
    const double x1 = std::max(p.x, colCentre(m.driftCol)) + kDropBand;
    bool crossing = false;
    forEachEnemy(lm, [&](Enemy& e) {
        const bool flies = e.type == "imp" || e.type == "yellowImp" || e.type == "bat";
        const PhysicsVec q = e.body.position();
        const double dy = q.y + e.box.offset().y - p.y;
        if (!flies || !e.canHit || dy < -20 || dy > fall + 20) return;
        const auto seen = pace_.find(&e);
        const PhysicsVec v = seen != pace_.end() ? seen->second : PhysicsVec{0, 0};
        for (int t = 0; t <= kDropTicks && !crossing; t += 5) {
            const double x = q.x + v.x * t;
            crossing = x + e.box.width() / 2 > x0 && x - e.box.width() / 2 < x1;
        }
    });
    return crossing;
}

int Bot::liveHearts(LevelManager& lm) const {
    return static_cast<int>(std::count_if(lm.heartArray.begin(), lm.heartArray.end(),
                                          [](Heart* h) { return h != nullptr && !h->dead; }));
}

bool Bot::enemyNear(Game& game, int dir, double range, bool walk) {
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    bool near = false;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const double dx = (q.x - p.x) * dir;
        const bool coming = e.walkLeft == (dir > 0);
        if (coming && e.box.height() <= 20) return; // vaulted over on the way
        if (e.type == "plant" || e.type == "wallBoss" || e.type == "pod")
            return; // rooted: fought, not waited for
        if (gargoyleOverhead(e, p)) return;
        const bool runner = e.type == "lizard" || e.type == "worgen";
        // A walk along his floor is not held up by one on a floor beneath it (a pit's
        // bottom) until their boxes would meet: it takes him to the edge, to leap from.
        if (walk && q.y + e.box.offset().y - p.y > 15 && dx > 34) return;
        if (dx > -10 && dx < (coming && runner ? std::max(range, 187.0) : range) &&
            std::abs(q.y - p.y) < 70)
            near = true;
    });
    return near;
}

bool Bot::bombsForGargoyle(Game& game) const {
    // One bomb arrow is kept back for the cracked bricks of the way.
    return game.saveFile->bombArrows() >= 2;
}

bool Bot::crawlerNear(Game& game) const {
    const PhysicsVec p = game.levelManager->player->body.position();
    for (CrawlingGargoyle* g : game.levelManager->crawlingGargoyleArray) {
        if (g == nullptr || g->dead || g->life() <= 0 || g->flying) continue;
        const PhysicsVec q = g->body.position();
        if (std::abs(q.x - p.x) < 300 && std::abs(q.y + g->box.offset().y - p.y) < 30) return true;
    }
    return false;
}

bool Bot::gargoyleOverhead(const Enemy& e, const PhysicsVec& p) const {
    // A gargoyle in its flight, high enough to walk under, and not yet on its way down or
    // far from the end of it.
    const auto* g = dynamic_cast<const CrawlingGargoyle*>(&e);
    if (g == nullptr || !g->flying) return false;
    const double bottom = e.body.position().y + e.box.offset().y + e.box.height() / 2;
    return bottom < p.y - 22 && (!g->flyingDown || bottom < p.y - 40);
}

bool Bot::avoidGargoyle(Game& game, int dir) {
    // A crawling gargoyle on his floor is jumped, not fought: coming at him it is leapt over
    // when the jump, played forward against its crawl and the room's other walkers, carries
    // him clear and on, or jumped straight up and let pass under when it is close; until then
    // he stands. One going away is followed at a distance (it crawls faster than he walks).
    // One in its flight is walked under once it is high enough.
    // (With no bomb arrows to spare, waitGargoyle and shunGargoyle take it.)
    LevelManager& lm = *game.levelManager;
    Player& player = *lm.player;
    if (!player.onGround || dir == 0 || !bombsForGargoyle(game)) return false;
    const PhysicsVec p = player.body.position();
    const CrawlingGargoyle* near = nullptr;
    double nearest = 220;
    for (CrawlingGargoyle* g : lm.crawlingGargoyleArray) {
        if (g == nullptr || g->dead || g->life() <= 0) continue;
        const PhysicsVec q = g->body.position();
        const double dx = (q.x - p.x) * dir;
        const double dy = q.y + g->box.offset().y - p.y;
        if (dx <= -10 || dx > nearest || std::abs(dy) > (g->flying ? 75 : 30)) continue;
        nearest = dx;
        near = g;
    }
    if (near == nullptr) return false;
    const PhysicsVec q = near->body.position();
    const double dx = (q.x - p.x) * dir;
    // A wait that goes on and on (another walker keeps turning it away before it comes in
    // reach) is given up for this try: the walk takes its chance.
    if (gargoyleWait_ > kMaxGargoyleWait) return false;
    auto stand = [&](const char* why) {
        why_ = why;
        ++gargoyleWait_;
        want_[KLeft] = want_[KRight] = false;
        return true;
    };
    const bool bombs = bombsForGargoyle(game);
    if (near->flying) {
        // In flight it is bombed from where he stands, or walked under.
        if (bombs && dx < 150) return stand("gargoyle-bomb");
        if (gargoyleOverhead(*near, p) || dx > 50) return false;
        return stand("gargoyle-under"); // not high enough yet
    }
    const bool coming = near->walkLeft == (dir > 0);
    if (!coming) return dx > 60 ? false : stand("gargoyle-follow");
    if (!freeState(player.animationState())) return stand("gargoyle-wait");
    for (int way : {dir, 0}) {
        // With bomb arrows it is let come into the flat arrow's reach, and only jumped when
        // it is upon him.
        if (way != 0 && bombs) continue;
        if (way == 0 && dx > (bombs ? 45 : 60)) continue;
        if (!leapClears(game, *near, way, true)) continue;
        why_ = way != 0 ? "gargoyle-leap" : "gargoyle-hop";
        if (options_.verbose)
            std::fprintf(stderr, "tick %lld: jump %d over a gargoyle %.0f ahead\n", tick_, way, dx);
        leapToward(way);
        return true;
    }
    return stand("gargoyle-wait");
}

bool Bot::crowdAhead(Game& game, int dir, const Enemy& besides) {
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    bool crowd = false;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const double dx = (q.x - p.x) * dir;
        if (&e == &besides || !e.canHit || dx < -20 || dx > 130 || q.y - p.y > 40 ||
            p.y - q.y > 150)
            return;
        crowd = true;
    });
    return crowd;
}

int Bot::leapEscape(Game& game, const Enemy& spider, int way) {
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    const double g = lm.play->space.gravity().y / 3600.0;
    const double run = Player::kRunSpeed / 60.0;
    const PhysicsVec q = spider.body.position();
    const int from = q.x < p.x ? -1 : 1;
    const double step = spider.speed() * (spider.walkLeft ? -1 : 1);
    const double hw = spider.box.width() / 2 + 13 + 2, hh = spider.box.height() / 2 + 17 + 2;
    const Node at = nodeAt(game, game.saveFile->levelNumber());
    const int r = at.room;
    const double halfH = spider.box.height() / 2;
    const unsigned ab = abilities(game);
    // One behind him he walks on away from. One ahead is waited for where he stands, for a
    // few leaps, else backed off from; after that (one that keeps leaping at him from behind
    // a block or below a ledge) he goes on when that is clear, and is otherwise left to the
    // older rules.
    std::vector<int> order;
    if (way != 0 && way != from)
        order = {way, 0, -way};
    else if (leapStood_ < kLeapPatience)
        order = {0, -from, from};
    else if (way != 0)
        order = {way};
    for (int dir : order) {
        // He walks that way as far as the floor goes, short of a door, and then stands.
        double reach = 0;
        if (dir != 0) {
            if (enemyNear(game, dir, 60, true)) continue;
            for (int k = 1; k <= 6 && planner_.stands({at.room, at.col + dir * k, at.row}, ab) &&
                            roomBehind(game, -dir, k);
                 ++k)
                reach = std::abs(colCentre(at.col + dir * k) - p.x);
            reach = std::min(reach, roomAhead(game, dir, spider));
            if (reach < 20) continue;
        }
        double sx = q.x, sy = q.y, svy = spider.body.velocity().y / 60, ax = p.x;
        bool met = false;
        for (int t = 1; t <= 90 && !met; ++t) {
            svy += g * spider.body.gravityScale();
            sx += step;
            sy += svy;
            // A ceiling over a low passage stops its rise: it sweeps along low.
            if (svy < 0 &&
                planner_.solid(r, static_cast<int>(std::floor(sx / world::kTile)),
                               static_cast<int>(std::floor((game.deviceHeight - (sy - halfH)) /
                                                           world::kTile)))) {
                sy -= svy;
                svy = 0;
            }
            ax = p.x + dir * std::min(t * run, reach);
            met = std::abs(sx - ax) < hw && std::abs(sy - (p.y + 2)) < hh;
            if (svy > 0 && sy > p.y + kFeetBelowCentre - spider.box.height() / 2) break; // down
        }
        if (!met) return dir;
    }
    return kNoEscape;
}

double Bot::roomAhead(Game& game, int dir, const Enemy& besides) const {
    // Up to the nearest other enemy's box on his floor that way (a pod, a walker), with a
    // step to spare.
    LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    double room = 1e9;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const double cy = q.y + e.box.offset().y;
        if (&e == &besides || !e.canHit || (q.x - p.x) * dir <= 0 ||
            std::abs(cy - p.y) > e.box.height() / 2 + 17)
            return;
        room = std::min(room, std::abs(q.x - p.x) - e.box.width() / 2 - 13 - 4);
    });
    return room;
}

bool Bot::shotMeetsLeap(Game& game, const Enemy& spider, int level) const {
    // An arrow drawn to the level and let go, and the spider's leap (its rise or fall under
    // gravity, its step toward where it is going) played forward together.
    LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    const PhysicsVec p = player.body.position();
    const int face = player.facing();
    const double angle = PlayerShot::aimRotation(level, face);
    // The bow drawn to the level first: the spider flies on meanwhile.
    const int draw = drawTicks(level);
    static constexpr double kHandY[] = {-2, -8, -12};
    const double g = lm.play->space.gravity().y / 3600.0;
    double sx = spider.body.position().x, sy = spider.body.position().y;
    double svy = spider.body.velocity().y / 60;
    const double step = spider.speed() * (spider.walkLeft ? -1 : 1);
    double axr = p.x + 9 * face, ayr = p.y + kHandY[level - 1];
    const double v = PlayerShot::kSpeed / 60;
    double avx = v * std::cos(angle), avy = v * std::sin(angle);
    const double hw = spider.box.width() / 2 + 3, hh = spider.box.height() / 2 + 3;
    const int r = planner_.roomIndex(game.saveFile->levelNumber());
    for (int t = 1; t <= draw + 40; ++t) {
        svy += g * spider.body.gravityScale();
        sy += svy;
        sx += step;
        if (sy > p.y + 12) return false; // down again
        // A raised arrow's long draw: not while it comes down on him first.
        if (level > 1 && std::abs(sx - p.x) < spider.box.width() / 2 + 15 &&
            std::abs(sy - p.y) < spider.box.height() / 2 + 19)
            return false;
        if (t <= draw) continue;
        avy += g * PlayerShot::kFlightGravityMass / PlayerShot::kMass;
        axr += avx;
        ayr += avy;
        if (planner_.solid(r, static_cast<int>(std::floor(axr / world::kTile)),
                           static_cast<int>(std::floor((game.deviceHeight - ayr) / world::kTile))))
            return false; // into a wall
        if (std::abs(axr - sx) < hw && std::abs(ayr - (sy + spider.box.offset().y)) < hh)
            return true;
    }
    return false;
}

int Bot::leapShotLevel(Game& game, const Enemy& spider) const {
    // The flat arrow first; high in a leap still far off, a raised one drawn while it comes
    // meets it at the top.
    if (shotMeetsLeap(game, spider, 1)) return 1;
    const PhysicsVec p = game.levelManager->player->body.position();
    if (std::abs(spider.body.position().x - p.x) < kRaisedLeapShotFrom) return 0;
    for (int level = 2; level <= 3; ++level) {
        if (shotMeetsLeap(game, spider, level)) return level;
    }
    return 0;
}

bool Bot::leapClears(Game& game, const Enemy& runner, int dir, bool crowd) const {
    // The jump and the runner played forward tick by tick: the archer jumps now, holding
    // `dir`, lands and walks on; the runner walks, breaks into its run when the archer is
    // ahead of it and near, and turns at walls and doors. True when their boxes never meet
    // until the archer has walked on a while, or reached a door.
    LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    const int r = planner_.roomIndex(game.saveFile->levelNumber());
    const world::Level& level = planner_.document().levels[static_cast<std::size_t>(r)];
    auto solidAt = [&](double x, double y) {
        return planner_.solid(r, static_cast<int>(std::floor(x / world::kTile)),
                              static_cast<int>(std::floor((game.deviceHeight - y) / world::kTile)));
    };
    auto doorAt = [&](double x, double y, double reach) {
        for (const world::ObjectRow& d : level.doors) {
            if (std::abs(d.x - x) < reach && std::abs(d.y + game.deviceHeight - y) < 40)
                return true;
        }
        return false;
    };
    // The enemy blocks that turn walkers.
    auto turnAt = [&](double x, double y) {
        const int col = static_cast<int>(std::floor(x / world::kTile));
        const int row = static_cast<int>(std::floor((game.deviceHeight - y) / world::kTile));
        return std::any_of(level.enemyBlocks.begin(), level.enemyBlocks.end(),
                           [&](const world::CellRow& c) { return c.x == col && c.y == row; });
    };
    const double g = lm.play->space.gravity().y / 3600.0;
    const double fall = Player::kFallSpeed / 60.0;
    const double walk = dir * Player::kRunSpeed / 60.0;
    const PhysicsVec p = player.body.position();
    double ax = p.x, ay = p.y;
    double avy = (game.saveFile->jumpLevel() > 0 ? Player::kJumpVel : Player::kLowJumpVel) / 60.0;
    bool air = true;
    int walked = 0;
    const PhysicsVec q = runner.body.position();
    const auto* asRunner = dynamic_cast<const Runner*>(&runner);
    double ex = q.x;
    const double ey = q.y + runner.box.offset().y;
    const double hw = runner.box.width() / 2, hh = runner.box.height() / 2;
    bool left = runner.walkLeft;
    bool running = asRunner != nullptr && asRunner->running;
    // The room's other enemies go on at their last pace, its shots along their flight.
    struct Other {
        double x, y, vx, vy, hw, hh;
    };
    std::vector<Other> others;
    forEachEnemy(lm, [&](Enemy& o) {
        if (&o == &runner) return;
        const PhysicsVec at = o.body.position();
        const auto seen = pace_.find(&o);
        const PhysicsVec v = seen != pace_.end() ? seen->second : PhysicsVec{0, 0};
        // One hanging on its thread may drop as he passes: the column under it counts.
        const bool hangs = o.type == "spider" || o.type == "greenSpider" || o.type == "daddySpider";
        const double drop = hangs ? 80 : 0;
        others.push_back({at.x, at.y + o.box.offset().y + drop / 2, v.x, v.y, o.box.width() / 2,
                          o.box.height() / 2 + drop / 2});
    });
    std::vector<Flying> shots = shotsInFlight(game);
    const double pace = asRunner != nullptr ? Runner::kWalkSpeed
                        : crawls(runner)    ? runner.speed() * CrawlingGargoyle::kCrawlFactor
                                            : runner.speed();
    // A gargoyle crawls faster than he runs: clear only once well away from it.
    const int walkOn = asRunner != nullptr || crawls(runner) ? 50 : 8;
    // A jump straight up is clear once the runner has passed under him to the other side.
    const int side = dir != 0 ? dir : (q.x < p.x ? -1 : 1);
    for (int t = 1; t <= 240; ++t) {
        // The archer. Landed, he stops short of another one ahead on his floor (to shoot it)
        // rather than walk into it.
        bool blocked = false;
        for (const Other& o : others) {
            const double ahead = (o.x - ax) * dir;
            if (!air && ahead > 0 && ahead < o.hw + 13 + 24 && std::abs(ay + 2 - o.y) < 17 + o.hh)
                blocked = true;
        }
        const double nx = blocked ? ax : ax + walk;
        const bool wall = solidAt(nx + dir * 13, ay - 10) || solidAt(nx + dir * 13, ay + 12);
        if (wall && air) return false;
        // Landed and stopped by a wall: clear when the enemy is well behind him.
        if (wall) return (ex - ax) * side < -40 && !running;
        ax = nx;
        const double feet0 = ay + kFeetBelowCentre;
        if (air) {
            avy = std::min(avy + g, fall);
            ay += avy;
            if (avy < 0 && solidAt(ax, ay - 15)) {
                // His head meets a ceiling: over a crawling gargoyle (too fast to wait out
                // under a low ceiling) the rise ends there and he falls from it; any other
                // leap is not taken under a ceiling.
                if (!crawls(runner)) return false;
                ay -= avy;
                avy = 0;
            }
            const double feet = ay + kFeetBelowCentre;
            for (double fx : {ax - 9, ax + 9}) {
                if (avy <= 0 || !solidAt(fx, feet)) continue;
                const double top =
                    game.deviceHeight -
                    (std::floor((game.deviceHeight - feet) / world::kTile) + 1) * world::kTile;
                if (top >= feet0 - 0.5) {
                    ay = top - kFeetBelowCentre;
                    air = false;
                }
            }
        } else {
            if (!solidAt(ax - 9, feet0 + 1) && !solidAt(ax + 9, feet0 + 1)) {
                air = true;
                avy = 0;
            }
            ++walked;
        }
        // The runner.
        if (asRunner != nullptr && !running && (left ? ex > ax : ex < ax) &&
            std::abs(ex - ax) < Runner::kRunDistance) {
            running = true;
            left = ax < ex;
        }
        const double step = (running ? Runner::kRunSpeed : pace) * (left ? -1 : 1);
        // With `crowd`, a block turns a walker once its centre is nearly at it, on the row
        // of its feet too, and walkers turn where they meet one another.
        const double into = ex + step + (left ? -5 : 5);
        if (solidAt(ex + step + (left ? -hw : hw), ey) || doorAt(ex + step, ey, 12) ||
            turnAt(ex + step + (left ? -hw : hw), ey) ||
            (crowd && (turnAt(into, ey) || turnAt(into, ey + hh - 2)))) {
            left = !left;
            running = false;
        } else {
            ex += step;
        }
        const double margin = crowd ? 3 : 0;
        if (std::abs(ex - ax) < 13 + hw + margin && std::abs(ay + 2 - ey) < 17 + hh + margin)
            return false;
        for (Other& o : others) {
            if (crowd && o.vx != 0 && std::abs(o.vy) < 0.05) {
                const double edge = o.x + o.vx + (o.vx < 0 ? -o.hw : o.hw);
                const double near = o.x + o.vx + (o.vx < 0 ? -5 : 5);
                if (solidAt(edge, o.y) || turnAt(near, o.y) || turnAt(near, o.y + o.hh - 2))
                    o.vx = -o.vx;
                // The runner and this one meet: each going toward the other turns.
                if (std::abs(o.x - ex) < o.hw + hw + 1 && std::abs(o.y - ey) < o.hh + hh) {
                    if ((o.vx > 0) == (ex > o.x)) o.vx = -o.vx;
                    if (left == (o.x < ex)) {
                        left = !left;
                        running = false;
                    }
                }
            }
            o.x += o.vx;
            o.y += o.vy;
            if (std::abs(o.x - ax) < 13 + o.hw + margin &&
                std::abs(ay + 2 - o.y) < 17 + o.hh + margin)
                return false;
        }
        for (Flying& f : shots) {
            if (f.stepHits(ax, ay)) return false;
        }
        if (!air && (walked > walkOn || doorAt(ax, ay, 16))) return (ex - ax) * side < 0;
    }
    return false;
}

bool Bot::leapRunner(Game& game, int dir) {
    // A walker in the way on his floor or below it (a runner above all), and a jump that
    // carries him over it and clear of it: taken now.
    LevelManager& lm = *game.levelManager;
    Player& player = *lm.player;
    if (!player.onGround || !freeState(player.animationState()) || dir == 0) return false;
    const PhysicsVec p = player.body.position();
    const Enemy* runner = nullptr;
    double nearest = 150;
    forEachEnemy(lm, [&](Enemy& e) {
        static const std::set<std::string> kWalkers = {"lizard",        "worgen",        "skeleton",
                                                       "armorSkeleton", "ninjaSkeleton", "goblin",
                                                       "armorGoblin",   "bigGoblin",     "slime"};
        if (e.waiting || (kWalkers.count(e.type) == 0 && !crawls(e))) return;
        const PhysicsVec q = e.body.position();
        const double dx = (q.x - p.x) * dir;
        const double dy = q.y + e.box.offset().y - p.y;
        if (dx > 0 && dx < nearest && dy > -30 && dy < 70) {
            nearest = dx;
            runner = &e;
        }
    });
    if (runner == nullptr) return false;
    // Not over one walker to land before a crawling gargoyle beyond it: that one is let come
    // first (and leapt in its turn).
    bool gargoyleBeyond = false;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        if (&e != runner && crawls(e) && (q.x - p.x) * dir > 0 && std::abs(q.x - p.x) < 220 &&
            std::abs(q.y + e.box.offset().y - p.y) < 30)
            gargoyleBeyond = true;
    });
    if (gargoyleBeyond || !leapClears(game, *runner, dir, crawlerNear(game))) return false;
    why_ = "leap runner";
    if (options_.verbose)
        std::fprintf(stderr, "tick %lld: leap %d over a %s %.0f ahead\n", tick_, dir,
                     runner->type.c_str(), nearest);
    leapToward(dir);
    return true;
}

bool Bot::vaultLow(Game& game) {
    // A low walker (a slime) that no arrow meets, coming at him close while he stands (at a
    // fight, or waiting): leapt over, toward it, when the leap played forward clears it.
    LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    if (!player.onGround || !freeState(player.animationState())) return false;
    const PhysicsVec p = player.body.position();
    int side = 0;
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const double dx = q.x - p.x;
        const bool coming = e.walkLeft == (dx > 0);
        if (e.waiting || !e.canHit || e.box.height() > 20 || !coming || std::abs(dx) > 80 ||
            std::abs(q.y + e.box.offset().y - p.y) > 30)
            return;
        side = dx < 0 ? -1 : 1;
    });
    // Never out through a door behind him: floor that way for the whole leap.
    return side != 0 && roomBehind(game, -side, 7) && leapRunner(game, side);
}

bool Bot::waitGargoyle(Game& game, int dir) {
    // A crawling gargoyle turns at the blocks or walls that end its crawl. Short of its span,
    // he waits there until it crawls away from him, and follows it in: when it turns at the
    // far end and comes back, he leaps it.
    LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    if (dir == 0 || !player.onGround) return false;
    const PhysicsVec p = player.body.position();
    const int r = planner_.roomIndex(game.saveFile->levelNumber());
    const world::Level& level = planner_.document().levels[static_cast<std::size_t>(r)];
    auto stops = [&](int col, int row) {
        return planner_.solid(r, col, row) ||
               std::any_of(level.enemyBlocks.begin(), level.enemyBlocks.end(),
                           [&](const world::CellRow& c) { return c.x == col && c.y == row; });
    };
    bool wait = false;
    double waitEdge = p.x;
    forEachEnemy(lm, [&](Enemy& e) {
        if (!crawls(e) || wait) return;
        const PhysicsVec q = e.body.position();
        const double feet = q.y + e.box.offset().y + e.box.height() / 2 - 2;
        if (std::abs(q.y + e.box.offset().y - p.y) > 30) return;
        const int row = static_cast<int>(std::floor((game.deviceHeight - feet) / world::kTile));
        int lo = static_cast<int>(std::floor(q.x / world::kTile)), hi = lo;
        while (lo > 0 && !stops(lo - 1, row))
            --lo;
        while (hi < level.width - 1 && !stops(hi + 1, row))
            ++hi;
        // Where his centre is in its reach: its span, widened by both half widths.
        const double a = lo * world::kTile - 13 - 4, b = (hi + 1) * world::kTile + 13 + 4;
        const bool inside = p.x > a && p.x < b;
        const double edge = dir > 0 ? a : b; // the edge he comes to
        if (inside || (edge - p.x) * dir < 0 || std::abs(edge - p.x) > 30) return;
        const bool away = e.walkLeft == (dir < 0);
        if (away && std::abs(q.x - edge) > 70) return;
        wait = true;
        waitEdge = edge;
    });
    if (!wait) return false;
    want_[KLeft] = want_[KRight] = false;
    if (bombsForGargoyle(game) && (waitEdge - p.x) * dir > 8) {
        // With bomb arrows he waits at the very edge of its reach: its turn (at a block, or at
        // another walker short of its span's end) then comes into a flat bomb's reach.
        why_ = "gargoyle-edge";
        want_[dir < 0 ? KLeft : KRight] = true;
        return true;
    }
    why_ = "gargoyle-wait";
    return true;
}

bool Bot::shunGargoyle(Game& game) {
    // A crawling gargoyle coming at him on his floor, when no leap over it was taken: he backs
    // off out of its way (it turns at the block or wall that ends its crawl) rather than wait
    // for it where he stands.
    LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    if (!player.onGround || !freeState(player.animationState())) return false;
    const PhysicsVec p = player.body.position();
    int from = 0;
    forEachEnemy(lm, [&](Enemy& e) {
        if (!crawls(e)) return;
        const PhysicsVec q = e.body.position();
        const bool coming = e.walkLeft == (q.x > p.x);
        if (coming && std::abs(q.x - p.x) < 110 && std::abs(q.y + e.box.offset().y - p.y) < 30)
            from = q.x < p.x ? -1 : 1;
    });
    if (from == 0 || !roomBehind(game, from, 1)) return false;
    why_ = "shun";
    want_[KLeft] = from > 0;
    want_[KRight] = from < 0;
    return true;
}

bool Bot::vaultAhead(Game& game, int dir, bool& wait) {
    wait = false;
    LevelManager& lm = *game.levelManager;
    const bool high = (abilities(game) & world::High) != 0;
    Player& player = *lm.player;
    if (!player.onGround) return false;
    const PhysicsVec p = player.body.position();
    bool ahead = false;
    // Near a crawling gargoyle a low one is not vaulted blind: the leap over it is played
    // forward first (leapRunner), and the walk waits for it. Only one close ahead counts: the
    // leap lands well short of one farther off.
    bool crawler = false;
    for (CrawlingGargoyle* g : lm.crawlingGargoyleArray) {
        if (g == nullptr || g->dead || g->life() <= 0 || g->flying) continue;
        const PhysicsVec q = g->body.position();
        const double ahead = (q.x - p.x) * dir;
        crawler =
            crawler || (ahead > -40 && ahead < 170 && std::abs(q.y + g->box.offset().y - p.y) < 30);
    }
    forEachEnemy(lm, [&](Enemy& e) {
        const PhysicsVec q = e.body.position();
        const double dx = (q.x - p.x) * dir;
        const double dy = q.y - p.y;
        // A plain jump clears a low walker coming at him from 40 to 65 units away; one
        // walking away cannot be cleared, the walk waits for it instead.
        const bool coming = e.walkLeft == (dir > 0);
        if (high) {
            // The boots' jump clears a low one anywhere from 32 to 95 units ahead.
            if (e.box.height() <= 20 && dx > 30 && dx < 60 && dy > -10 && dy < 30) {
                ahead = true;
                wait = wait || crawler;
            }
        } else if (e.box.height() <= 20 && dx > 0 && dx < (coming ? 54 : 70) && dy > -10 &&
                   dy < 30) {
            ahead = true;
            if (!coming) wait = true;
        }
        // A tall one ahead is never walked into: the walk waits, the fight takes it.
        const bool runner = e.type == "lizard" || e.type == "worgen";
        if (e.box.height() > 20 && !e.waiting && dx > 0 && (dy <= 15 || dx < 34) &&
            dx < (coming && runner ? 80
                  : coming         ? 50
                                   : 40) &&
            std::abs(dy) < 40) {
            ahead = true;
            wait = true;
        }
    });
    return ahead;
}

bool Bot::chestStands(Game& game, const Goal& g) const {
    LevelManager& lm = *game.levelManager;
    bool found = false;
    auto look = [&](auto& list) {
        for (auto* c : list) {
            if (c == nullptr || c->dead) continue;
            const PhysicsVec q = c->body.position();
            if (std::abs(q.x - g.x) < 30 && std::abs(q.y - game.deviceHeight - g.y) < 40)
                found = true;
        }
    };
    look(lm.heartContainerArray);
    look(lm.quiverContainerArray);
    look(lm.highJumpArray);
    look(lm.floatJumpArray);
    look(lm.fireArrowArray);
    return found;
}

bool Bot::bombWall(Game& game, int room) {
    // The dragon stone behind cracked bricks on the archer's floor: a bomb arrow at them.
    LevelManager& lm = *game.levelManager;
    Player& player = *lm.player;
    if (game.saveFile->bombArrows() <= 0) return false;
    const int r = planner_.roomIndex(room);
    const PhysicsVec p = player.body.position();
    for (DragonStone* st : lm.dragonStoneArray) {
        if (st == nullptr || st->dead) continue;
        const PhysicsVec q = st->body.position();
        const int dir = q.x < p.x ? -1 : 1;
        // A cracked brick on the line from the bow to the stone.
        const double x0 = p.x, y0 = p.y - 4;
        const int n = static_cast<int>(std::hypot(q.x - x0, q.y - y0) / 4) + 1;
        bool cracked = false;
        for (int i = 1; i < n && std::abs(q.x - p.x) < 230; ++i) {
            const double cx = x0 + (q.x - x0) * i / n, cy = y0 + (q.y - y0) * i / n;
            const int col = static_cast<int>(std::floor(cx / world::kTile));
            const int row = static_cast<int>(std::floor((game.deviceHeight - cy) / world::kTile));
            if (planner_.breakable(r, col, row)) cracked = true;
        }
        if (!cracked) continue;
        if (player.facing() != dir) {
            why_ = "wall-face";
            want_[dir < 0 ? KLeft : KRight] = true;
            return true;
        }
        if (freeState(player.animationState())) {
            why_ = "wall-bomb";
            tap(KBomb);
            bombWait_ = 50;
        }
        return true;
    }
    return false;
}

bool Bot::breakBricks(Game& game, int room) {
    LevelManager& lm = *game.levelManager;
    const int r = planner_.roomIndex(room);
    // Learn the broken bricks, and those standing again when the room is entered anew.
    const world::Level& level = planner_.document().levels[static_cast<std::size_t>(r)];
    for (const world::CellRow& c : level.breakableBlocks) {
        bool live = false;
        for (BreakableBlock* b : lm.breakableBlockArray) {
            if (b == nullptr || b->broken) continue;
            const PhysicsVec q = b->body.position();
            const int col = static_cast<int>(std::floor(q.x / world::kTile));
            const int row = static_cast<int>(std::floor((game.deviceHeight - q.y) / world::kTile));
            if (col == c.x && row == c.y) live = true;
        }
        if (live)
            planner_.setBreakable(r, c.x, c.y);
        else
            planner_.setAir(r, c.x, c.y);
    }
    if (bombWait_ > 0) {
        --bombWait_;
        return true;
    }
    // A cracked brick in the way of the next move: a bomb arrow at it.
    if (step_ >= route_.size()) return false;
    const Move& m = route_[step_];
    // Only a walk goes through the brick (a jump goes over it), and only with a bomb arrow
    // to break it.
    if (m.dir == 0 || m.kind != Move::Kind::Walk || game.saveFile->bombArrows() < 1) return false;
    const Node at = nodeAt(game, room);
    const int ahead = m.dir > 0 ? at.col + 2 : at.col - 1;
    bool blocked = false;
    for (int dr = 0; dr < 2; ++dr)
        blocked = blocked || planner_.breakable(r, ahead, at.row + dr);
    if (!blocked) return false;
    Player& player = *lm.player;
    if (player.facing() != m.dir) {
        why_ = "brick-face";
        want_[m.dir < 0 ? KLeft : KRight] = true;
        return true;
    }
    why_ = "brick-bomb";
    if (freeState(player.animationState())) {
        tap(KBomb);
        bombWait_ = 50;
    }
    return true;
}

} // namespace skarnel::playthrough
