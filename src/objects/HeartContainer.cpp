#include "objects/HeartContainer.hpp"

#include "code/Game.hpp"
#include "objects/ChestSlots.hpp"

namespace skarnel {

HeartContainer::HeartContainer(Game& G) : Chest(G, G.collisionManager->heartContainerCb, "halfHeart") {}

void HeartContainer::add(Play& P, int X, int Y, int Position) {
    position = Position;
    place(P, X, Y, chestSlots::closed(*game.saveFile, "heartData", Position));
}

void HeartContainer::pay() {
    SaveStore& save = *game.saveFile;
    const int pieces = static_cast<int>(save.number("heartPieces").value_or(0)) + 1;
    save.setNumber("heartPieces", pieces);
    showOpen();
    burstAround([this](int x, int y) { game.particleManager->spawnHeartParticle(x, y); });
    chestSlots::close(save, "heartData", position);
    save.flush();
    // The piece that completes the sixth heart goes without a word.
    const int life = static_cast<int>(save.number("playerLife").value_or(0));
    if (pieces == 1) line = "I must find another piece to complete this heart.";
    else if (pieces == 2 && life != 5) line = "I grow stronger as my health increases!";
    else line = {};
}

std::string_view HeartContainer::emptyLine() {
    return pick("Hmm... it's empty.", "It's still an empty chest...", "Nothing is left in there.");
}

} // namespace skarnel
