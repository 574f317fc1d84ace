/*
 * Plays short particle bursts and endless door glows with emitters lent from one pool per kind. A
 * burst is placed, turned, seeded and started, then put on the particle layer and the global
 * animation clock; its completion handler undoes this and returns the emitter. Door glows take the
 * same way in, but stay out until their holder gives them back. The kind table supplies pool
 * sizes, emission times and direction rules. The layer has to be named through refContainer first;
 * without a living one, emitters still run, unseen.
 */
#include "managers/ParticleManager.hpp"

#include <algorithm>
#include <numbers>

#include "code/Game.hpp"
#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

namespace {

// Negative angles point up because y grows downwards. The left angle mirrors the right one: -pi/12
// is -15 degrees, and -180 + 15 = -165 degrees is -11 pi/12.
constexpr double kStandardAngleRight = -std::numbers::pi / 12;     // rad: 15 degrees above +x
constexpr double kStandardAngleLeft = -11 * std::numbers::pi / 12; // rad: 15 degrees above -x
constexpr double kStandardGravityX = 10;                           // units/s^2, against the throw
constexpr double kBatGravityX = 100;                               // units/s^2, with the hit

// Lets the constructor size its pools from the kind table, so a size is changed there alone.
std::size_t poolSize(ParticleKind kind) {
    return static_cast<std::size_t>(particleKindInfo(kind).poolSize);
}

/// Turns an emitter by a kind's direction rule; other directions than 1 and -1 leave it as
/// its last use left it.
void aim(ParticleEmitter& e, DirectionRule rule, int hitDirection) {
    // Spawns without a direction pass 0 and end here.
    if (hitDirection != 1 && hitDirection != -1) return;
    switch (rule) {
    case DirectionRule::Standard:
        e.setEmitAngle(hitDirection == 1 ? kStandardAngleRight : kStandardAngleLeft);
        // Gravity pulls back against the throw: a hit of 1 throws at -15 degrees with gravity x
        // -10, a hit of -1 at -165 degrees with +10.
        e.setGravityX(-hitDirection * kStandardGravityX);
        break;
    case DirectionRule::Bat:
        // Here gravity drives the particles along with the hit, +100 for 1 and -100 for -1. The
        // emit angle is left alone.
        e.setGravityX(hitDirection * kBatGravityX);
        break;
    case DirectionRule::None:
        break;
    }
}

} // namespace

// Every pool is sized here once. A new kind needs a pool member, its entry in this list and a
// spawn method.
ParticleManager::ParticleManager(Game& G)
    : game(G), armorParticlePool(G, poolSize(ParticleKind::Armor)),
      boneParticlePool(G, poolSize(ParticleKind::Bone)),
      ninjaParticlePool(G, poolSize(ParticleKind::Ninja)),
      goblinParticlePool(G, poolSize(ParticleKind::Goblin)),
      plantParticlePool(G, poolSize(ParticleKind::Plant)),
      wallBossParticlePool(G, poolSize(ParticleKind::WallBoss)),
      heartParticlePool(G, poolSize(ParticleKind::Heart)),
      shardParticlePool(G, poolSize(ParticleKind::Shard)),
      impParticlePool(G, poolSize(ParticleKind::Imp)),
      yellowImpParticlePool(G, poolSize(ParticleKind::YellowImp)),
      potParticlePool(G, poolSize(ParticleKind::Pot)),
      shotParticlePool(G, poolSize(ParticleKind::Shot)),
      shotWhiteParticlePool(G, poolSize(ParticleKind::ShotWhite)),
      dragonParticlePool(G, poolSize(ParticleKind::Dragon)),
      stoneParticlePool(G, poolSize(ParticleKind::Stone)),
      bookParticlePool(G, poolSize(ParticleKind::Book)),
      doorParticlePool(G, poolSize(ParticleKind::Door)),
      blockParticlePool(G, poolSize(ParticleKind::Block)),
      bombParticlePool(G, poolSize(ParticleKind::Bomb)),
      batParticlePool(G, poolSize(ParticleKind::Bat)),
      dirtParticlePool(G, poolSize(ParticleKind::Dirt)) {}

ParticleManager::~ParticleManager() = default;

void ParticleManager::refContainer(Container& layer) {
    // Pointer and lifetime must change together: show tests the lifetime before it uses the
    // pointer, which does not own the layer.
    container = &layer;
    containerLife_ = layer.lifetime();
}

void ParticleManager::show(ParticleEmitter& emitter) {
    if (container != nullptr && containerLife_.alive()) {
        container->addChild(emitter);
    } else {
        trace("ParticleManager: no particle layer; the burst plays unseen");
    }
    // Done even without a layer. The clock is what brings a burst to its end, and only that end
    // returns the emitter; left off the clock, it would stay lent and the pool would run dry.
    game.platform.juggler.add(emitter, emitter.lifetime());
}

// K is deduced from the pool passed in, so pool, emitter type and table entry always belong
// together. The completion handler keeps this manager and the pool by address; the pool is a
// member, so both last equally long.
template <ParticleKind K>
void ParticleManager::spawnBurst(ObjectPool<KindParticle<K>>& pool, int X, int Y,
                                 int HitDirection) {
    KindParticle<K>* p = pool.getSprite();
    if (p == nullptr) return; // the pool traced it
    // Position, direction and seed are set before start, so the burst begins with its own values
    // and not those of the emitter's last use.
    p->emitterX = X;
    p->emitterY = Y;
    aim(*p, particleKindInfo(K).rule, HitDirection);
    // Each burst scatters by a seed from the game's random source: bursts differ, and a run
    // replays its bursts exactly.
    p->seed(game.random.bits32());
    p->start(particleKindInfo(K).emissionSeconds);
    show(*p);
    // Two pointers: small enough for the handler to be stored without an allocation.
    p->onComplete([this, &pool](ParticleEmitter& e) {
        // The cast is sound because the handler was set on a KindParticle<K> from this same pool.
        burstOnComplete(pool, static_cast<KindParticle<K>&>(e));
    });
}

template <ParticleKind K>
void ParticleManager::burstOnComplete(ObjectPool<KindParticle<K>>& pool,
                                      KindParticle<K>& particle) {
    // The emitter leaves the clock and the layer before the pool gets it, so the next spawn is
    // lent one that is attached to neither.
    game.platform.juggler.remove(particle);
    particle.removeFromParent();
    pool.returnSprite(&particle);
}

// The spawns from here on only choose the pool. A HitDirection of 1 means a hit to the right and
// -1 one to the left, as aim reads it.
void ParticleManager::spawnArmorParticle(int X, int Y, int HitDirection) {
    spawnBurst(armorParticlePool, X, Y, HitDirection);
}
void ParticleManager::spawnBoneParticle(int X, int Y, int HitDirection) {
    spawnBurst(boneParticlePool, X, Y, HitDirection);
}
void ParticleManager::spawnNinjaParticle(int X, int Y, int HitDirection) {
    spawnBurst(ninjaParticlePool, X, Y, HitDirection);
}
void ParticleManager::spawnGoblinParticle(int X, int Y, int HitDirection) {
    spawnBurst(goblinParticlePool, X, Y, HitDirection);
}
void ParticleManager::spawnPlantParticle(int X, int Y, int HitDirection) {
    spawnBurst(plantParticlePool, X, Y, HitDirection);
}
void ParticleManager::spawnWallBossParticle(int X, int Y, int HitDirection) {
    spawnBurst(wallBossParticlePool, X, Y, HitDirection);
}
// The 0 stands for no direction, so aim leaves the emitter's angle and gravity untouched.
void ParticleManager::spawnHeartParticle(int X, int Y) { spawnBurst(heartParticlePool, X, Y, 0); }
void ParticleManager::spawnShardParticle(int X, int Y) { spawnBurst(shardParticlePool, X, Y, 0); }
void ParticleManager::spawnImpParticle(int X, int Y) { spawnBurst(impParticlePool, X, Y, 0); }
void ParticleManager::spawnYellowImpParticle(int X, int Y) {
    spawnBurst(yellowImpParticlePool, X, Y, 0);
}
void ParticleManager::spawnPotParticle(int X, int Y) { spawnBurst(potParticlePool, X, Y, 0); }
void ParticleManager::spawnShotParticle(int X, int Y) { spawnBurst(shotParticlePool, X, Y, 0); }
void ParticleManager::spawnShotWhiteParticle(int X, int Y) {
    spawnBurst(shotWhiteParticlePool, X, Y, 0);
}
void ParticleManager::spawnDragonParticle(int X, int Y) { spawnBurst(dragonParticlePool, X, Y, 0); }
void ParticleManager::spawnStoneParticle(int X, int Y) { spawnBurst(stoneParticlePool, X, Y, 0); }
void ParticleManager::spawnBookParticle(int X, int Y) { spawnBurst(bookParticlePool, X, Y, 0); }
void ParticleManager::spawnBlockParticle(int X, int Y) { spawnBurst(blockParticlePool, X, Y, 0); }
void ParticleManager::spawnBatParticle(int X, int Y, int HitDirection) {
    spawnBurst(batParticlePool, X, Y, HitDirection);
}
void ParticleManager::spawnDirtParticle(int X, int Y) { spawnBurst(dirtParticlePool, X, Y, 0); }

void ParticleManager::spawnBombParticle(int X, int Y) {
    trace("spawnBombParticle()");
    spawnBurst(bombParticlePool, X, Y, 0);
}

// Does by hand what spawnBurst does, without the turn and without a completion handler, as an
// endless emission does not finish by itself. Each glow occupies its pool slot until
// destoryDoorParticle is called.
DoorParticle* ParticleManager::spawnDoorParticle(int X, int Y) {
    DoorParticle* p = doorParticlePool.getSprite();
    if (p == nullptr) return nullptr; // the pool traced it
    p->emitterX = X;
    p->emitterY = Y;
    p->seed(game.random.bits32());
    p->start(ParticleEmitter::kForever);
    show(*p);
    return p;
}

void ParticleManager::destoryDoorParticle(DoorParticle* Particle) {
    if (Particle == nullptr) return;
    // Stopped first, then detached, then returned. The caller should drop its pointer afterwards,
    // since the pool may lend the same emitter to another door.
    Particle->stop();
    game.platform.juggler.remove(*Particle);
    Particle->removeFromParent();
    doorParticlePool.returnSprite(Particle);
}

// Kinds may share a configuration, so each name is listed once, in order of first use: a, b, a
// gives a, b.
std::vector<std::string_view> ParticleManager::configNames() {
    std::vector<std::string_view> names;
    for (const ParticleKindInfo& k : kParticleKinds) {
        if (std::find(names.begin(), names.end(), k.config) == names.end())
            names.push_back(k.config);
    }
    return names;
}

// Unlike configNames, this keeps repeats: one entry per kind, in table order.
std::vector<std::string_view> ParticleManager::textureNames() {
    std::vector<std::string_view> names;
    for (const ParticleKindInfo& k : kParticleKinds)
        names.push_back(k.texture);
    return names;
}

} // namespace skarnel
