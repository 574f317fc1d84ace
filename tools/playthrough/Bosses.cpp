#include "Bosses.hpp"
#include "Shots.hpp"

#include "Planner.hpp"
#include "Tables.hpp"

#include <algorithm>
#include <cmath>

#include "code/Game.hpp"
#include "managers/LevelManager.hpp"
#include "objects/AngledShot.hpp"
#include "objects/Axe.hpp"
#include "objects/Enemies.hpp"
#include "objects/Fireball.hpp"
#include "objects/PlantShot.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "objects/SwordShot.hpp"
#include "states/Play.hpp"

namespace skarnel::playthrough {

namespace {

struct Hand {
    double x, y;
};
constexpr Hand kHands[] = {{8, -3}, {7, -8}, {4, -12}}; // the arrow on the bow, by aim
constexpr double kSensorHalfW = 13, kSensorUp = 15, kSensorDown = 19; // the archer's hurt box
constexpr double kRun = Player::kRunSpeed / 60.0;                     // units per tick
constexpr double kDoorClear = 52;         // nearest x to a wall door that keeps him out of it
constexpr double kDownDrop = 20;          // the wizard's dropped fire leaves this far under it
constexpr int kDownEvery = 30;            // ticks between two of them
constexpr double kLeapDrawDistance = 166; // a draw from here meets its leap at the top

/// The ticks the shoot button is held to let go at an aim.
int holdFor(int level) { return level == 1 ? 2 : level * 20 - 12; }

bool overlaps(const BossFights::Box& b, double x, double y, double hw, double hh) {
    return std::abs(b.x - x) < b.hw + hw && std::abs(b.y - y) < b.hh + hh;
}

void stepBox(BossFights::Box& b) {
    b.vy += b.g;
    b.x += b.vx;
    b.y += b.vy;
}

template <class T> const Enemy* liveIn(const std::vector<T*>& list) {
    for (const T* e : list) {
        if (e != nullptr && !e->dead && e->life() > 0) return e;
    }
    return nullptr;
}

} // namespace

PhysicsVec BossFights::paceOf(const void* who, PhysicsVec now) {
    const auto was = seen_.find(who);
    PhysicsVec pace{0, 0};
    if (was != seen_.end()) {
        pace = {now.x - was->second.x, now.y - was->second.y};
        if (std::abs(pace.x) > 8 || std::abs(pace.y) > 12) pace = {0, 0}; // placed, not moved
    }
    seen_[who] = now;
    return pace;
}

bool BossFights::step(Game& game, bool (&keys)[KeyCount]) {
    ++tick_;
    LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    Plan plan;
    bool fought = false;
    if (const Enemy* e = liveIn(lm.scorpionArray))
        fought = planScorpion(game, *e, plan);
    else if (const Enemy* e = liveIn(lm.blackKnightArray))
        fought = planKnight(game, *e, plan);
    else if (const Enemy* e = liveIn(lm.dragonArray))
        fought = planDragon(game, *e, plan);
    else if (const Enemy* e = liveIn(lm.blueWizardArray))
        fought = planWizard(game, *e, plan);
    if (!fought) {
        seen_.clear();
        hold_ = 0;
        return false;
    }
    for (bool& k : keys)
        k = false;
    const PhysicsVec p = player.body.position();
    const int face = player.facing();
    const world::Level& level =
        planner_.document()
            .levels[static_cast<std::size_t>(planner_.roomIndex(game.saveFile->levelNumber()))];
    const double lo = kDoorClear, hi = level.width * world::kTile - kDoorClear;
    plan.standX = std::clamp(plan.standX, lo + 20,
                             hi - 20); // a knock-back stays in the room

    auto finish = [&]() {
        if (keys[Jump] && jumpWasDown_) keys[Jump] = false; // a tap needs the key up first
        jumpWasDown_ = keys[Jump];
        return true;
    };

    // Drawing: the button stays down until the aim is up; he still jumps or
    // steps out of the way of what would meet him meanwhile (the draw keeps
    // his facing).
    bool drawing = false;
    if (hold_ > 0) {
        --hold_;
        keys[holdBomb_ ? Bomb : Shoot] = hold_ > 0;
        drawing = true;
    }
    if (!player.onGround) {
        keys[Left] = airDir_ < 0;
        keys[Right] = airDir_ > 0;
        if (game.saveFile->jumpLevel() == 2 && !player.doubleJumped() && !airJumped_ &&
            player.body.velocity().y > -60) {
            // The air jump, when the fall as it goes meets something and a
            // second jump now does not.
            const int fall = hurtAt(game, plan, -1, airDir_ * kRun, false, 60);
            if (fall != 0 && hurtAt(game, plan, 0, airDir_ * kRun, false, 60) == 0) {
                keys[Jump] = true;
                airJumped_ = true;
            }
        }
        return finish();
    }
    airJumped_ = false;
    if (player.animationState() < Player::STAND || player.animationState() > Player::FALL)
        drawing = true;

    int dir = 0;
    if (!drawing) {
        if (std::abs(plan.standX - p.x) > 1.5) dir = plan.standX < p.x ? -1 : 1;
        if (dir == 0 && plan.face && plan.faceDir != 0 && face != plan.faceDir) dir = plan.faceDir;
    }

    // An arrow now, when one meets and standing through the draw is safe.
    const bool ready = tick_ - lastDraw_ > Player::kMaxAttackCooldown + 1;
    if (!drawing && ready && (plan.mayShoot || plan.provoke)) {
        int aim = plan.mayShoot ? aimMeeting(game, plan, face) : 0;
        if (aim == 0 && plan.provoke) aim = plan.provokeLevel;
        if (aim > 0 && hurtAt(game, plan, -1, 0, false, holdFor(aim) + 6) == 0) {
            hold_ = holdFor(aim);
            holdBomb_ = plan.bomb && game.saveFile->bombArrows() > 0;
            lastDraw_ = tick_;
            keys[holdBomb_ ? Bomb : Shoot] = true;
            return finish();
        }
    }

    // While drawing he stands, unless a shot would meet him: the boss's body
    // is left to the arrow.
    if (drawing) {
        Plan shotsOnly = plan;
        shotsOnly.harm.clear();
        if (hurtAt(game, shotsOnly, -1, 0, false, 30) == 0) return finish();
        plan.harm.clear();
    }
    // Walk toward his place while that stays clear, or stand; else the first
    // way out that does.
    if (hurtAt(game, plan, -1, dir * kRun, true, 30, plan.standX) == 0) {
        keys[Left] = dir < 0;
        keys[Right] = dir > 0;
        return finish();
    }
    if (dir != 0 && hurtAt(game, plan, -1, 0, false, 30) == 0) return finish();
    const int away = dir != 0 ? -dir : (p.x < (lo + hi) / 2 ? 1 : -1);
    struct Option {
        int jumpAt, way;
        bool walk;
    };
    const Option options[] = {{0, 0, false},     {0, dir != 0 ? dir : -away, false},
                              {0, away, false},  {-1, away, true},
                              {-1, -away, true}, {-1, 0, false}};
    const Option* best = &options[5];
    int bestAt = -1;
    for (const Option& o : options) {
        const double x1 = p.x + o.way * kRun * (o.walk ? 30 : 64);
        if (o.way != 0 && (x1 < lo || x1 > hi)) continue;
        const int at = hurtAt(game, plan, o.jumpAt, o.way * kRun, o.walk, 75);
        const int score = at == 0 ? 1000 : at;
        if (score > bestAt) {
            bestAt = score;
            best = &o;
        }
        if (at == 0) break;
    }
    if (best->jumpAt == 0) {
        keys[Jump] = true;
        airDir_ = best->way;
    }
    keys[Left] = best->way < 0;
    keys[Right] = best->way > 0;
    return finish();
}

int BossFights::aimMeeting(Game& game, const Plan& plan, int face) const {
    const LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    const double g =
        lm.play->space.gravity().y / 3600.0 * PlayerShot::kFlightGravityMass / PlayerShot::kMass;
    const int r = planner_.roomIndex(game.saveFile->levelNumber());
    const double v = PlayerShot::kSpeed / 60;
    for (int level = 1; level <= plan.maxLevel; ++level) {
        const int wait = holdFor(level) + 1;
        const double angle = PlayerShot::aimRotation(level, face);
        double x = p.x + kHands[level - 1].x * face, y = p.y + kHands[level - 1].y;
        double vx = v * std::cos(angle), vy = v * std::sin(angle);
        std::vector<Box> targets = plan.targets, blockers = plan.blockers;
        for (int t = 0; t < wait; ++t) {
            for (Box& b : targets)
                stepBox(b);
            for (Box& b : blockers)
                stepBox(b);
        }
        bool met = false;
        for (int t = 0; t <= 70 && !met; ++t) {
            if (t > 0) {
                vy += g;
                x += vx;
                y += vy;
                for (Box& b : targets)
                    stepBox(b);
                for (Box& b : blockers)
                    stepBox(b);
            }
            if (planner_.solid(
                    r, static_cast<int>(std::floor(x / world::kTile)),
                    static_cast<int>(std::floor((game.deviceHeight - y) / world::kTile))))
                break;
            bool blocked = false;
            for (const Box& b : blockers)
                blocked = blocked || overlaps(b, x, y, 1, 1);
            if (blocked) break;
            // A little inside the box, for the arrow's scatter.
            for (const Box& b : targets)
                met = met || overlaps(b, x, y, 3, -1);
        }
        if (met) return level;
    }
    return 0;
}

int BossFights::hurtAt(Game& game, const Plan& plan, int jumpAt, double vx, bool walk, int horizon,
                       double stopX) const {
    const LevelManager& lm = *game.levelManager;
    const Player& player = *lm.player;
    const PhysicsVec p = player.body.position();
    const double g = lm.play->space.gravity().y / 3600.0 * player.body.gravityScale();
    const double jumpV =
        (game.saveFile->jumpLevel() > 0 ? Player::kJumpVel : Player::kLowJumpVel) / 60.0;
    const double fall = Player::kFallSpeed / 60.0;
    const int r = planner_.roomIndex(game.saveFile->levelNumber());
    const world::Level& level = planner_.document().levels[static_cast<std::size_t>(r)];
    const double lo = kDoorClear, hi = level.width * world::kTile - kDoorClear;
    std::vector<Flying> shots = shotsInFlight(game);
    std::vector<Box> harm = plan.harm;
    std::vector<std::pair<int, Box>> later = plan.later;
    const bool inAir = !player.onGround;
    double ax = p.x, ay = p.y, avy = player.body.velocity().y / 60;
    bool air = inAir;
    const double ground = inAir ? 1e9 : p.y;
    auto solid = [&](double x, double y) {
        return planner_.solid(r, static_cast<int>(std::floor(x / world::kTile)),
                              static_cast<int>(std::floor((game.deviceHeight - y) / world::kTile)));
    };
    for (int t = 1; t <= horizon; ++t) {
        if (jumpAt >= 0 && t == jumpAt + 1) {
            avy = jumpV;
            air = true;
        }
        if (air) {
            avy = std::min(avy + g, fall);
            ay += avy;
            ax += vx;
            if (ay >= ground || solid(ax, ay + 19)) {
                if (ay >= ground) ay = ground;
                if (inAir)
                    ay = std::floor((ay + 19 - game.deviceHeight) / world::kTile) * world::kTile +
                         game.deviceHeight - 18;
                air = false;
                avy = 0;
                if (!walk) vx = 0;
            }
        } else if (walk) {
            ax += vx;
            if ((vx < 0 && ax <= stopX) || (vx > 0 && ax >= stopX)) {
                ax = stopX;
                vx = 0;
            }
        }
        ax = std::clamp(ax, lo, hi);
        for (std::size_t i = 0; i < shots.size();) {
            Flying& f = shots[i];
            f.vy += f.g;
            f.x += f.vx;
            f.y += f.vy;
            if (solid(f.x, f.y)) {
                shots.erase(shots.begin() + static_cast<long>(i));
                continue;
            }
            const double cx = std::clamp(f.x, ax - kSensorHalfW, ax + kSensorHalfW);
            const double cy = std::clamp(f.y, ay - kSensorUp, ay + kSensorDown);
            if (std::hypot(f.x - cx, f.y - cy) < f.r + 2) return t;
            ++i;
        }
        for (std::pair<int, Box>& l : later) {
            if (t <= l.first) continue;
            Box& b = l.second;
            stepBox(b);
            if (solid(b.x, b.y)) {
                l.first = horizon + 1; // ended on the floor
                continue;
            }
            const double cx = std::clamp(b.x, ax - kSensorHalfW, ax + kSensorHalfW);
            const double cy = std::clamp(b.y, ay - kSensorUp, ay + kSensorDown);
            if (std::hypot(b.x - cx, b.y - cy) < b.hw + 2) return t;
        }
        for (Box& b : harm) {
            stepBox(b);
            if (overlaps(b, ax, ay + (kSensorDown - kSensorUp) / 2, kSensorHalfW + 2,
                         (kSensorDown + kSensorUp) / 2 + 1))
                return t;
        }
    }
    return 0;
}

// The black knight watches the draw while it stands: a level shot then makes it jump, a
// raised aim makes it throw fire. In every other state it is shot at: above all as it
// charges in, let go when the arrow meets it before its sword can reach.
bool BossFights::planKnight(Game& game, const Enemy& e, Plan& plan) {
    const auto& knight = static_cast<const BlackKnight&>(e);
    const PhysicsVec p = game.levelManager->player->body.position();
    const PhysicsVec q = e.body.position();
    const PhysicsVec pace = paceOf(&e, q);
    const double g = game.levelManager->play->space.gravity().y / 3600.0;
    const bool air =
        knight.state() == BlackKnight::JUMP || knight.state() == BlackKnight::JUMP_ATTACK;
    Box body{q.x, q.y, 8, 16, pace.x, pace.y, air ? g : 0};
    plan.targets.push_back(body);
    plan.harm.push_back(body);
    const int side = q.x < p.x ? -1 : 1; // where the knight is, seen from him
    const double knightFaces = e.container.scaleX > 0 ? 1 : -1;
    if (const Shape* sword = knight.sword()) {
        plan.harm.push_back({q.x + sword->offset().x, q.y + sword->offset().y, 16, 10, 0, 0, 0});
    } else if (knight.state() == BlackKnight::WIND_UP && !knight.shootFireball) {
        plan.harm.push_back({q.x + knightFaces * BlackKnight::kSwordAhead,
                             q.y - BlackKnight::kSwordRise, 16, 10, 0, 0, 0});
    }
    plan.face = true;
    plan.faceDir = side;
    plan.maxLevel = 1;
    const double gap = std::abs(q.x - p.x);
    switch (knight.state()) {
    case Enemy::STAND:
        // Near enough that it charges, far enough to shoot it on the way in.
        plan.standX = gap > 150 || gap < 110 ? q.x - side * 130 : p.x;
        break;
    default:
        plan.mayShoot = true;
        plan.standX = gap < 70 ? q.x - side * 80 : p.x;
        break;
    }
    return true;
}

// The scorpion charges and spits to its left only, and hits never stagger it; an arrow from
// its right meets its low body only from a step away. So he draws from afar while it stands
// at home, which sets it off: a charge takes it away and back, a raised tail holds it still
// for a few seconds, in which he steps up to its side and shoots, out of the way of the
// aimed spit.
bool BossFights::planScorpion(Game& game, const Enemy& e, Plan& plan) {
    const auto& scorpion = static_cast<const Scorpion&>(e);
    const PhysicsVec p = game.levelManager->player->body.position();
    const PhysicsVec q = e.body.position();
    const PhysicsVec pace = paceOf(&e, q);
    Box body{q.x, q.y, 32, 12, pace.x, pace.y, 0};
    plan.targets.push_back(body);
    plan.harm.push_back(body);
    plan.face = true;
    plan.faceDir = -1;
    plan.maxLevel = 1;
    plan.mayShoot = true;
    const int s = e.state();
    const bool still = s == Scorpion::TAIL_UP || s == Scorpion::TRACKING_ATTACK ||
                       s == Scorpion::SPREAD_ATTACK || s == Scorpion::TAIL_DOWN;
    if (still) {
        plan.standX = q.x + 48;
    } else {
        plan.standX = std::max<double>(scorpion.startX, q.x) + 180;
        plan.provoke = s == Scorpion::STAND && p.x - q.x > Scorpion::kStartDistance + 4 &&
                       std::abs(p.x - plan.standX) < 4;
    }
    return true;
}

// The dragon faces right and fires right; only its head, above the front of its body, can
// be hurt. From far right a plain arrow rises onto the head over the body while its ground
// volleys fall short of him or pass over him.
bool BossFights::planDragon(Game& game, const Enemy& e, Plan& plan) {
    (void)game;
    const PhysicsVec q = e.body.position();
    const PhysicsVec pace = paceOf(&e, q);
    Box head{q.x + 30, q.y - 30, 15, 15, pace.x, pace.y, 0};
    plan.targets.push_back(head);
    plan.blockers.push_back({q.x, q.y + 10, 32, 27, pace.x, pace.y, 0});
    plan.harm.push_back(head);
    plan.face = true;
    plan.faceDir = -1;
    plan.maxLevel = 2;
    plan.mayShoot = true;
    plan.standX = q.x + 385;
    return true;
}

// The blue wizard stands, leaps and hovers, and in the end flies over the hall dropping fire:
// he keeps to a side of it at a distance where an arrow of some aim rises to its height,
// never under it, and shoots bomb arrows (the arrow and its blast both hurt).
bool BossFights::planWizard(Game& game, const Enemy& e, Plan& plan) {
    const LevelManager& lm = *game.levelManager;
    const PhysicsVec p = lm.player->body.position();
    const PhysicsVec q = e.body.position();
    const PhysicsVec pace = paceOf(&e, q);
    const int s = e.state();
    Box body{q.x, q.y, 8, 18, pace.x, pace.y, 0};
    plan.targets.push_back(body);
    plan.harm.push_back(body);
    const auto& wizard = static_cast<const BlueWizard&>(e);
    if (s == BlueWizard::DOWN_ATTACK) {
        // Its fire drops straight down from under it every half second: seen leaving, the
        // next ones are foreseen; until then the column under it is kept clear.
        for (const DragonShot* d : lm.dragonShotArray) {
            if (d == nullptr || d->dead) continue;
            const PhysicsVec at = d->body.position(), v = d->body.velocity();
            if (std::abs(v.x) < 1 && v.y > 0 && std::abs(at.x - q.x) < 4 &&
                at.y - q.y < kDownDrop + 8)
                lastDownShot_ = tick_ - static_cast<long long>((at.y - q.y - kDownDrop) / 3);
        }
        if (tick_ - lastDownShot_ <= kDownEvery) {
            for (int k = 1; k <= 3; ++k) {
                const int delay = static_cast<int>(lastDownShot_ + k * kDownEvery - tick_);
                plan.later.push_back(
                    {delay,
                     {q.x + pace.x * delay, q.y + kDownDrop, 5, 5, 0, DragonShot::kSpeed / 60, 0}});
            }
        } else {
            const double floor = p.y + 18;
            plan.harm.push_back({q.x, (q.y + floor) / 2, 10, (floor - q.y) / 2, pace.x, 0, 0});
        }
    }
    plan.mayShoot = true;
    plan.bomb = true;
    plan.maxLevel = 3;
    // The distance at which each aim rises to its height: the nearest such place beside it.
    const double gA =
        lm.play->space.gravity().y / 3600.0 * PlayerShot::kFlightGravityMass / PlayerShot::kMass;
    // Where it will be by the time an arrow drawn now gets there.
    const double ahead = q.x + pace.x * 30;
    double bestX = ahead + (p.x < ahead ? -60 : 60), bestD = 1e9;
    for (int level = 1; level <= 3; ++level) {
        const double angle = PlayerShot::aimRotation(level, 1);
        const double v = PlayerShot::kSpeed / 60;
        double x = kHands[level - 1].x, y = p.y + kHands[level - 1].y, vx = v * std::cos(angle),
               vy = v * std::sin(angle);
        for (int t = 0; t < 80; ++t) {
            vy += gA;
            x += vx;
            y += vy;
            if (std::abs(y - q.y) < 6) break;
            if (y < q.y - 6) {
                x = -1;
                break;
            }
        }
        if (x < 30) continue;
        for (int side : {-1, 1}) {
            const double at = ahead + side * x;
            const world::Level& room = planner_.document().levels[static_cast<std::size_t>(
                planner_.roomIndex(game.saveFile->levelNumber()))];
            if (at < kDoorClear || at > room.width * world::kTile - kDoorClear) continue;
            if (std::abs(at - p.x) < bestD) {
                bestD = std::abs(at - p.x);
                bestX = at;
            }
        }
    }
    plan.standX = bestX;
    plan.face = true;
    plan.faceDir = q.x < bestX ? -1 : 1;
    if (wizard.phase == 2 && s == Enemy::STAND) {
        // Standing in its second phase it leaps at the first sight of a draw and glides at
        // him: drawn from far enough, a raised arrow meets it at the top of the leap.
        const int side = p.x < q.x ? -1 : 1;
        plan.standX = q.x + side * kLeapDrawDistance;
        const double width =
            planner_.document()
                .levels[static_cast<std::size_t>(planner_.roomIndex(game.saveFile->levelNumber()))]
                .width *
            world::kTile;
        if (plan.standX < kDoorClear + 20 || plan.standX > width - kDoorClear - 20)
            plan.standX = q.x - side * kLeapDrawDistance;
        plan.faceDir = -side;
        plan.mayShoot = false;
        plan.provoke = std::abs(p.x - plan.standX) < 3 && lm.player->facing() == -side;
        plan.provokeLevel = 2;
    }
    return true;
}

} // namespace skarnel::playthrough
