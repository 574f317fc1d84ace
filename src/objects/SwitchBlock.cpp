/*
 * Keeps a tile in step with the saved switch by attaching or detaching its box, while the body
 * itself stays in the space. The state is polled in update, so a block added while the switch is
 * on turns solid at its first update.
 */
#include "objects/SwitchBlock.hpp"

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

SwitchBlock::SwitchBlock(Game& G) : game(G) {
    image.setTexture(game.assets->texture("blueBlockOutline"));
    image.readjustSize();
    image.smoothing = false;
    image.pivotX = image.width / 2;
    image.pivotY = image.height / 2;
    container.addChild(image);
    body.setRotationLocked(true);
    body.addType(game.collisionManager->floorCb);
    body.userData().parent = this;
    box.setFilter({groups::WORLD, groups::ALL});
}

void SwitchBlock::add(Play& P, int X, int Y) {
    play = &P;
    // Body and picture sit at the tile's centre: column 2, row 0 gives x = 50 and y = deviceHeight
    // - 10.
    const double x = kSize * X + kSize / 2;
    const double y = game.deviceHeight - kSize * Y - kSize / 2;
    body.setPosition({x, y});
    body.setVelocity({0, 0});
    // A pooled block can return still on from its last use, so it is reset before its body enters
    // the space.
    turnOff();
    play->space.add(body);
    container.x = x;
    container.y = y;
    play->backObjectContainer.addChild(container);
}

void SwitchBlock::update() {
    const bool on = game.saveFile->switchOn();
    if (on && !blockOn)
        turnOn();
    else if (!on && blockOn)
        turnOff();
}

void SwitchBlock::turnOn() {
    blockOn = true;
    image.setTexture(game.assets->texture("blueBlock"));
    body.attach(box);
}

void SwitchBlock::turnOff() {
    blockOn = false;
    image.setTexture(game.assets->texture("blueBlockOutline"));
    body.detach(box);
}

void SwitchBlock::remove() {
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
