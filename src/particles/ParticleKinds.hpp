#pragma once
// The 21 particle kinds of the game: one table row each (configuration, texture, pool size,
// emission time and direction rule), and one emitter class per kind, `<Kind>Particle`, that
// differs from the plain emitter only by what its constructor takes from the asset store.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/ParticleEmitter.hpp"

namespace skarnel {

class Game;

/// The kinds, in the order in which the particle manager builds their pools.
enum class ParticleKind : int {
    Armor,
    Bone,
    Ninja,
    Goblin,
    Plant,
    WallBoss,
    Heart,
    Shard,
    Imp,
    YellowImp,
    Pot,
    Shot,
    ShotWhite,
    Dragon,
    Stone,
    Book,
    Door,
    Block,
    Bomb,
    Bat,
    Dirt,
};
inline constexpr std::size_t kParticleKindCount = 21;

/// How a spawn turns the emitter by the hit direction it is given.
enum class DirectionRule {
    None,     ///< the spawn takes no direction
    Standard, ///< 1: angle -pi/12, gravity x -10; -1: angle -11pi/12, gravity x +10
    Bat,      ///< 1: gravity x +100; -1: gravity x -100; the angle stays
};

struct ParticleKindInfo {
    std::string_view name;   ///< the kind, as in `spawn<Kind>Particle`
    std::string_view config; ///< particle-designer document of the asset store
    std::string_view texture;
    int poolSize;
    double emissionSeconds; ///< ParticleEmitter::kForever for the endless door glow
    DirectionRule rule;
};

inline constexpr std::array<ParticleKindInfo, kParticleKindCount> kParticleKinds = {{
    {"Armor", "smallEnemyParticle", "armorParticle", 10, 0.15, DirectionRule::Standard},
    {"Bone", "enemyParticle", "boneParticle", 10, 0.15, DirectionRule::Standard},
    {"Ninja", "smallEnemyParticle", "evilKnightParticle", 10, 0.15, DirectionRule::Standard},
    {"Goblin", "smallEnemyParticle", "goblinParticle", 10, 0.15, DirectionRule::Standard},
    {"Plant", "bigEnemyParticle", "plantParticle", 10, 0.15, DirectionRule::Standard},
    {"WallBoss", "smallEnemyParticle", "wallBossParticle", 10, 0.15, DirectionRule::Standard},
    {"Heart", "heartParticle", "smallHeart", 10, 0.15, DirectionRule::None},
    {"Shard", "heartParticle", "shardParticle", 10, 0.15, DirectionRule::None},
    {"Imp", "bigCircleParticle", "impParticle", 10, 0.15, DirectionRule::None},
    {"YellowImp", "bigCircleParticle", "yellowKnightParticle", 10, 0.15, DirectionRule::None},
    {"Pot", "circleParticle", "potParticle", 10, 0.15, DirectionRule::None},
    {"Shot", "circleParticle", "enemyBlastParticle", 10, 0.15, DirectionRule::None},
    {"ShotWhite", "circleParticle", "whiteParticle", 10, 0.15, DirectionRule::None},
    {"Dragon", "bigCircleParticle", "dragonParticle", 10, 0.15, DirectionRule::None},
    {"Stone", "stoneParticle", "demonStoneParticle", 10, 0.15, DirectionRule::None},
    {"Book", "bookParticle", "goldParticle", 5, 1.25, DirectionRule::None},
    {"Door", "doorParticle", "doorParticle", 8, ParticleEmitter::kForever, DirectionRule::None},
    {"Block", "circleParticle", "brickParticle", 20, 0.15, DirectionRule::None},
    {"Bomb", "explosionParticle", "explosionParticle", 5, 0.15, DirectionRule::None},
    {"Bat", "circleParticle", "batParticle", 10, 0.15, DirectionRule::Bat},
    {"Dirt", "dirtParticle", "dirtParticle", 15, 0.2, DirectionRule::None},
}};

constexpr const ParticleKindInfo& particleKindInfo(ParticleKind kind) {
    return kParticleKinds[static_cast<std::size_t>(kind)];
}

/// The emitter of one kind: built from the kind's configuration and texture, taken by name
/// from the game's asset store (which owns them), with nearest-neighbour sampling.
class KindEmitter : public ParticleEmitter {
public:
    ParticleKind kind() const { return kind_; }

protected:
    KindEmitter(Game& G, ParticleKind kind);

private:
    ParticleKind kind_;
};

/// `<Kind>Particle`: nothing of its own but its constructor. Owned by its pool.
template <ParticleKind K> class KindParticle final : public KindEmitter {
public:
    explicit KindParticle(Game& G) : KindEmitter(G, K) {}
};

using ArmorParticle = KindParticle<ParticleKind::Armor>;
using BoneParticle = KindParticle<ParticleKind::Bone>;
using NinjaParticle = KindParticle<ParticleKind::Ninja>;
using GoblinParticle = KindParticle<ParticleKind::Goblin>;
using PlantParticle = KindParticle<ParticleKind::Plant>;
using WallBossParticle = KindParticle<ParticleKind::WallBoss>;
using HeartParticle = KindParticle<ParticleKind::Heart>;
using ShardParticle = KindParticle<ParticleKind::Shard>;
using ImpParticle = KindParticle<ParticleKind::Imp>;
using YellowImpParticle = KindParticle<ParticleKind::YellowImp>;
using PotParticle = KindParticle<ParticleKind::Pot>;
using ShotParticle = KindParticle<ParticleKind::Shot>;
using ShotWhiteParticle = KindParticle<ParticleKind::ShotWhite>;
using DragonParticle = KindParticle<ParticleKind::Dragon>;
using StoneParticle = KindParticle<ParticleKind::Stone>;
using BookParticle = KindParticle<ParticleKind::Book>;
using DoorParticle = KindParticle<ParticleKind::Door>;
using BlockParticle = KindParticle<ParticleKind::Block>;
using BombParticle = KindParticle<ParticleKind::Bomb>;
using BatParticle = KindParticle<ParticleKind::Bat>;
using DirtParticle = KindParticle<ParticleKind::Dirt>;

} // namespace skarnel
