#pragma once
// The game's particle effects: one pool of ready-built emitters per kind. A spawn lends an
// emitter, places it at a world point of the particle layer, starts it for the kind's
// emission time and runs it on the global animation clock; when its burst has played out
// it takes itself off the clock and the layer and goes back into its pool. The door glow is
// the exception: the door holds its emitter and gives it back.
#include <string_view>
#include <vector>

#include "particles/ParticleKinds.hpp"
#include "utils/ObjectPool.hpp"

namespace skarnel {

class Container;
class Game;

/// Owns every emitter (in its pools) for the whole run; refers to the particle layer and
/// the global clock. Spawns may run inside physics callbacks: they only move pooled objects.
class ParticleManager final {
public:
    explicit ParticleManager(Game& G);
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    /// The layer (world coordinates) that every later spawn adds its emitter to. Once that
    /// layer is gone, spawns play unseen until the next call.
    void refContainer(Container& layer);

    // One burst at the world point (X, Y). An exhausted pool shows nothing (traced).
    void spawnArmorParticle(int X, int Y, int HitDirection);
    void spawnBoneParticle(int X, int Y, int HitDirection);
    void spawnNinjaParticle(int X, int Y, int HitDirection);
    void spawnGoblinParticle(int X, int Y, int HitDirection);
    void spawnPlantParticle(int X, int Y, int HitDirection);
    void spawnWallBossParticle(int X, int Y, int HitDirection);
    void spawnHeartParticle(int X, int Y);
    void spawnShardParticle(int X, int Y);
    void spawnImpParticle(int X, int Y);
    void spawnYellowImpParticle(int X, int Y);
    void spawnPotParticle(int X, int Y);
    void spawnShotParticle(int X, int Y);
    void spawnShotWhiteParticle(int X, int Y);
    void spawnDragonParticle(int X, int Y);
    void spawnStoneParticle(int X, int Y);
    void spawnBookParticle(int X, int Y);
    void spawnBlockParticle(int X, int Y);
    void spawnBombParticle(int X, int Y);
    void spawnBatParticle(int X, int Y, int HitDirection);
    void spawnDirtParticle(int X, int Y);

    /// Starts an endless door glow at (X, Y) and lends it to the caller, who sets its
    /// gravity x and gives it back with destoryDoorParticle. None when all 8 are out.
    DoorParticle* spawnDoorParticle(int X, int Y);
    /// Stops a door glow, clears its particles at once, takes it off the clock and the layer
    /// and back into the door pool. A null pointer is ignored.
    void destoryDoorParticle(DoorParticle* Particle);

    /// Every configuration and texture name the kinds ask the asset store for.
    static std::vector<std::string_view> configNames();
    static std::vector<std::string_view> textureNames();

    Game& game;
    Container* container = nullptr; ///< the current play screen's particle layer (not owned)

    // The pools, in the order of the kind table (213 emitters in all).
    ObjectPool<ArmorParticle> armorParticlePool;
    ObjectPool<BoneParticle> boneParticlePool;
    ObjectPool<NinjaParticle> ninjaParticlePool;
    ObjectPool<GoblinParticle> goblinParticlePool;
    ObjectPool<PlantParticle> plantParticlePool;
    ObjectPool<WallBossParticle> wallBossParticlePool;
    ObjectPool<HeartParticle> heartParticlePool;
    ObjectPool<ShardParticle> shardParticlePool;
    ObjectPool<ImpParticle> impParticlePool;
    ObjectPool<YellowImpParticle> yellowImpParticlePool;
    ObjectPool<PotParticle> potParticlePool;
    ObjectPool<ShotParticle> shotParticlePool;
    ObjectPool<ShotWhiteParticle> shotWhiteParticlePool;
    ObjectPool<DragonParticle> dragonParticlePool;
    ObjectPool<StoneParticle> stoneParticlePool;
    ObjectPool<BookParticle> bookParticlePool;
    ObjectPool<DoorParticle> doorParticlePool;
    ObjectPool<BlockParticle> blockParticlePool;
    ObjectPool<BombParticle> bombParticlePool;
    ObjectPool<BatParticle> batParticlePool;
    ObjectPool<DirtParticle> dirtParticlePool;

private:
    /// The spawn of every burst kind: lend, place, turn by the kind's rule, start, show, run.
    template <ParticleKind K>
    void spawnBurst(ObjectPool<KindParticle<K>>& pool, int X, int Y, int HitDirection);
    /// The completion step of a burst: off the clock, out of its layer, back into its pool.
    template <ParticleKind K>
    void burstOnComplete(ObjectPool<KindParticle<K>>& pool, KindParticle<K>& particle);
    /// Shows a lent emitter: on top of the particle layer and on the global clock.
    void show(ParticleEmitter& emitter);

    LifetimeRef containerLife_; ///< expires with the layer `container` names
};

} // namespace skarnel
