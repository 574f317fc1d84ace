#include "particles/ParticleKinds.hpp"

#include "code/Game.hpp"

namespace skarnel {

// The enumeration and the table go in the same order.
static_assert(particleKindInfo(ParticleKind::Armor).name == "Armor");
static_assert(particleKindInfo(ParticleKind::Heart).name == "Heart");
static_assert(particleKindInfo(ParticleKind::Door).name == "Door");
static_assert(particleKindInfo(ParticleKind::Dirt).name == "Dirt");

// The particle manager seeds every burst from the game's random source.
KindEmitter::KindEmitter(Game& G, ParticleKind kind)
    : ParticleEmitter(G.assets->xml(particleKindInfo(kind).config),
                      G.assets->texture(particleKindInfo(kind).texture)),
      kind_(kind) {
    smoothing = false;
}

} // namespace skarnel
