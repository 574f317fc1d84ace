/*
 * Places the wall button in a room and, when it is struck, flips switchOn in the save record.
 * Nothing here notifies the blocks: they read the same record in their own update, so the save
 * file is the only link between the two.
 */
#include "objects/Switch.hpp"

#include <numbers>

#include "code/Game.hpp"
#include "states/Play.hpp"

namespace skarnel {

Switch::Switch(Game& G) : game(G) {
    image.setTexture(game.assets->texture("blueBlockButton"));
    image.readjustSize();
    image.smoothing = false;
    // Off centre by the wall offset, so the picture stays on the spot while the body moves.
    image.pivotX = image.width / 2 + kWallOffset;
    image.pivotY = image.height / 2;
    container.addChild(image);
    body.setRotationLocked(true);
    body.addType(game.collisionManager->switchCb);
    body.userData().parent = this;
    body.userData().graphic = &container;
    box.setSensor(true);
    body.attach(box);
}

void Switch::add(Play& P, int X, int Y, int Position) {
    play = &P;
    // The body shifts toward the wall and the pivot shifts the picture back: with X = 100, RIGHT
    // puts the body at 103 and the picture's centre at 100.
    PhysicsVec at{static_cast<double>(X), static_cast<double>(game.deviceHeight + Y)};
    double rotation = 0;
    double scaleX = 1;
    switch (Position) {
    case LEFT:
        at.x -= kWallOffset;
        scaleX = -1;
        break;
    case TOP:
        at.y -= kWallOffset;
        // The quarter turn makes the pivot's sideways offset a vertical one, matching the shift in
        // y.
        rotation = -std::numbers::pi / 2;
        break;
    default:
        at.x += kWallOffset;
        break; // RIGHT
    }
    body.setPosition(at);
    body.setRotation(rotation);
    body.setVelocity({0, 0});
    play->space.add(body);
    container.x = at.x;
    container.y = at.y;
    container.rotation = rotation;
    container.scaleX = scaleX;
    play->objectContainer.addChild(container);
}

void Switch::hit() {
    SaveRecord& save = *game.saveFile;
    save.setSwitchOn(!save.switchOn());
    save.flush();
}

void Switch::remove() {
    if (Space* space = body.space()) space->remove(body);
    container.removeFromParent();
}

} // namespace skarnel
