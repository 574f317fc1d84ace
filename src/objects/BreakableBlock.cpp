/*
 * Places a pooled block on the room grid as a solid floor and, when hit, replaces it with
 * particles until add puts it back.
 */
#include "objects/BreakableBlock.hpp"

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

BreakableBlock::BreakableBlock(Game& G) : game(G) {
    image.setTexture(game.assets->texture("breakableBrick"));
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
    container.addChild(image);
    body.setRotationLocked(true);
    body.addType(game.collisionManager->floorCb);
    body.addType(game.collisionManager->breakableBlockCb);
    // Leads from the body back to its block.
    body.userData().parent = this;
    box.setFilter({groups::WORLD, groups::ALL});
    body.attach(box);
}

void BreakableBlock::add(Play& P, int X, int Y) {
    play = &P;
    broken = false;
    // Cells count from the bottom left, while y grows downward: cell (2, 0) is centred 2.5 blocks
    // from the left and half a block above the bottom.
    const double x = kSize * X + kSize / 2;
    const double y = game.deviceHeight - kSize * Y - kSize / 2;
    body.setPosition({x, y});
    body.setVelocity({0, 0});
    play->space.add(body);
    container.x = x;
    container.y = y;
    play->backObjectContainer.addChild(container);
}

void BreakableBlock::hit() {
    // Further hits on a broken block spawn no second burst.
    if (broken) return;
    broken = true;
    const PhysicsVec p = body.position();
    game.particleManager->spawnBlockParticle(static_cast<int>(p.x), static_cast<int>(p.y));
    remove();
}

void BreakableBlock::remove() {
    // A body already out of its space is skipped, so remove can be repeated.
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
