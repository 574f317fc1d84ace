/*
 * Tests the Boots upgrade against level 1, so a save that already holds level 2 finds this chest
 * open as well.
 */
#include "objects/HighJump.hpp"

#include "code/Game.hpp"

namespace skarnel {

HighJump::HighJump(Game& G) : Chest(G, G.collisionManager->itemCb, "boots1") {}

void HighJump::add(Play& P, int X, int Y) { place(P, X, Y, below(Upgrade::Boots, kLevel)); }

void HighJump::pay() {
    payUpgrade(Upgrade::Boots, kLevel, "These magical boots will make me jump higher!");
}

std::string_view HighJump::emptyLine() {
    return "Just an empty chest, but I still have the magic boots!";
}

} // namespace skarnel
