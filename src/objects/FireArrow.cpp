/*
 * The same upgrade and level decide in add whether the chest stands closed and in pay what is
 * granted, so once that level is saved the chest is placed open.
 */
#include "objects/FireArrow.hpp"

#include <numbers>

#include "code/Game.hpp"

namespace skarnel {

FireArrow::FireArrow(Game& G) : Chest(G, G.collisionManager->itemCb, "arrowFire") {
    heart.rotation = -3 * std::numbers::pi / 4; // counter-clockwise on screen
}

void FireArrow::add(Play& P, int X, int Y) { place(P, X, Y, below(Upgrade::FireArrows, kLevel)); }

void FireArrow::pay() {
    payUpgrade(Upgrade::FireArrows, kLevel, "Incredible, the legendary fire arrows!");
}

std::string_view FireArrow::emptyLine() { return "A Dragon once guarded this chest..."; }

} // namespace skarnel
