/*
 * Keeps a chest in step with its slot of the save record: placing it reads whether the slot is
 * already opened, and paying out writes that it is.
 */
#include "objects/QuiverContainer.hpp"

#include "code/Game.hpp"

namespace skarnel {

QuiverContainer::QuiverContainer(Game& G)
    : Chest(G, G.collisionManager->quiverContainerCb, "quiver") {}

void QuiverContainer::add(Play& P, int X, int Y, int Position) {
    position = Position;
    // The flag is true while the save has this slot unopened.
    place(P, X, Y, !game.saveFile->quiverChestOpened(Position));
}

void QuiverContainer::pay() {
    SaveRecord& save = *game.saveFile;
    showOpen();
    burstAround([this](int x, int y) { game.particleManager->spawnShardParticle(x, y); });
    // position was set by the last add, so add must come before pay.
    save.setQuiverChestOpened(position);
    save.flush();
    // The capacity grows only afterwards, in the archer's grant.
    if (save.maxBombArrows() == 0)
        line = "Bomb arrows can break cracked bricks!";
    else
        line = pick("I can carry more bomb arrows.", "My carrying capacity increases.",
                    "More bomb arrows to destroy my enemies.");
}

std::string_view QuiverContainer::emptyLine() {
    return pick("Hmm... it's empty.", "It's still an empty chest...", "Nothing is left in there.");
}

} // namespace skarnel
