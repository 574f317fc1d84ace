/*
 * Works on the same Boots upgrade as the high-jump chest but with level 2, so boots of level 1
 * leave this one closed.
 */
#include "objects/FloatJump.hpp"

#include "code/Game.hpp"

namespace skarnel {

FloatJump::FloatJump(Game& G) : Chest(G, G.collisionManager->itemCb, "boots1") {}

void FloatJump::add(Play& P, int X, int Y) { place(P, X, Y, below(Upgrade::Boots, kLevel)); }

void FloatJump::pay() {
    payUpgrade(Upgrade::Boots, kLevel, "Double Jump Boots! I can now jump in mid air!");
}

std::string_view FloatJump::emptyLine() {
    return "I was victorious in a great battle for the boots in this chest!";
}

} // namespace skarnel
