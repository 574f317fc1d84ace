#include "particles/ParticleKinds.hpp"

#include "code/Game.hpp"

namespace skarnel {

// The enumeration and the table go in the same order.
static_assert(particleKindInfo(ParticleKind::Armor).name == "Armor");
static_assert(particleKindInfo(ParticleKind::Heart).name == "Heart");
static_assert(particleKindInfo(ParticleKind::Door).name == "Door");
static_assert(particleKindInfo(ParticleKind::Dirt).name == "Dirt");

namespace {

/// A seed of its own per kind, so that kinds sharing a configuration do not scatter alike.
std::uint32_t kindSeed(ParticleKind kind) {
    return ParticleEmitter::kDefaultSeed + 0x9E3779B9u * (static_cast<std::uint32_t>(kind) + 1);
}

} // namespace

KindEmitter::KindEmitter(Game& G, ParticleKind kind)
    : ParticleEmitter(G.assets->xml(particleKindInfo(kind).config),
                      G.assets->texture(particleKindInfo(kind).texture), kindSeed(kind)),
      kind_(kind) {
    smoothing = false;
}

} // namespace skarnel
