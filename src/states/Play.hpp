#pragma once
// The world part of the play screen that the archer, his arrows and the doors use: the
// physics space, the world layers, the HUD layer with the hearts and the bomb button, and
// the after-step copy of a body's place to its picture. The play screen itself (its frame
// loop, HUD building, camera, boxes and screen state) lands with the play core and takes
// this file's place; until then these members are all there is of it.
#include "platform/Container.hpp"
#include "platform/DisplayObject.hpp"
#include "platform/Image.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Space.hpp"

namespace skarnel {

class Game;

/// Owns its space and layers; the objects placed in them are owned elsewhere.
class Play final : public Container {
public:
    static constexpr double kGravity = 500; ///< units/s², downward

    explicit Play(Game& G) : game(G) {
        addChild(world);
        for (Container* layer : {&farBackgroundContainer, &doodadContainer, &animatedBackgroundContainer,
                                 &projectileContainer, &backgroundContainer, &backObjectContainer,
                                 &objectContainer, &enemyContainer, &particleContainer, &playerContainer}) {
            world.addChild(*layer);
        }
        addChild(uiContainer);
        for (Image* heart : {&heart1, &heart2, &heart3, &heart4, &heart5, &heart6}) uiContainer.addChild(*heart);
        uiContainer.addChild(bombArrowImage);
    }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    Game& game;
    Space space{{0, kGravity}};
    Container world;
    Container farBackgroundContainer, doodadContainer, animatedBackgroundContainer, projectileContainer,
        backgroundContainer, backObjectContainer, objectContainer, enemyContainer, particleContainer,
        playerContainer;
    Container uiContainer;
    Image heart1{nullptr}, heart2{nullptr}, heart3{nullptr}, heart4{nullptr}, heart5{nullptr}, heart6{nullptr};
    Image bombArrowImage{nullptr};

    /// Copies the body's position and rotation to its picture.
    static void updateGraphics(Body& body) {
        DisplayObject* graphic = body.userData().graphic;
        if (graphic == nullptr) return;
        const PhysicsVec p = body.position();
        graphic->x = p.x;
        graphic->y = p.y;
        graphic->rotation = body.rotation();
    }
    /// Every body's graphicUpdate, as the frame does after its physics step.
    void updateAllGraphics() {
        space.forEachBody([](Body& body) {
            if (body.userData().graphicUpdate) body.userData().graphicUpdate(body);
        });
    }
    /// The camera belongs to the play core.
    void setCamera() {}
};

} // namespace skarnel
