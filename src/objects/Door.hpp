#pragma once
// A room exit in the left or the right wall: an open door with a dark doorway on the wall
// side, and a sensor that starts the room change when the player's sensor box touches it.
#include "particles/ParticleKinds.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/Quad.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"

namespace skarnel {

class Game;
class Play;

/// Pooled: built once by LevelManager's pool. Owns its body, shape and pictures; refers to
/// the play screen it is placed in.
class Door final : public BodyParent {
public:
    static constexpr int kLeftWallX = 30;   ///< a door at this x stands in the left wall
    static constexpr double kDoorwayX = 20; ///< units from the door to the doorway's centre

    explicit Door(Game& G);
    Door(const Door&) = delete;
    Door& operator=(const Door&) = delete;

    /// Puts the door into room Level at level coordinates (X, Y).
    void add(Play& P, int Level, int X, int Y);
    void remove();

    Body body{BodyType::Kinematic};
    Shape box{Shape::Box{10, 60}};
    Container container;
    Container doorContainer;
    Image image{nullptr};
    Quad black{20, 60, 0x000000};
    int level = 0;
    int posY = 0;
    /// The door glow, lent by the particle manager from add to remove (none when its pool
    /// was empty).
    DoorParticle* doorParticle = nullptr;

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
