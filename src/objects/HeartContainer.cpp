/*
 * Pays out heart pieces and remembers each opened chest by its slot in the save record, not by an
 * upgrade level as the item chests do.
 */
#include "objects/HeartContainer.hpp"

#include "code/Game.hpp"

namespace skarnel {

HeartContainer::HeartContainer(Game& G)
    : Chest(G, G.collisionManager->heartContainerCb, "halfHeart") {}

void HeartContainer::add(Play& P, int X, int Y, int Position) {
    // Kept because pay later marks this same slot as opened.
    position = Position;
    place(P, X, Y, !game.saveFile->heartChestOpened(Position));
}

void HeartContainer::pay() {
    SaveRecord& save = *game.saveFile;
    const int pieces = save.heartPieces() + 1;
    save.setHeartPieces(pieces);
    showOpen();
    burstAround([this](int x, int y) { game.particleManager->spawnHeartParticle(x, y); });
    save.setHeartChestOpened(position);
    // Written once the piece count and the opened slot are both set, so the stored save holds the
    // two together.
    save.flush();
    // The piece that completes the sixth heart goes without a word.
    const int life = save.playerLife();
    if (pieces == 1)
        line = "I must find another piece to complete this heart.";
    else if (pieces == 2 && life != 5)
        line = "I grow stronger as my health increases!";
    else
        line = {};
}

std::string_view HeartContainer::emptyLine() {
    return pick("Hmm... it's empty.", "It's still an empty chest...", "Nothing is left in there.");
}

} // namespace skarnel
