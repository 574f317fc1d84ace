#pragma once
// The screen interface: the game shows one screen at a time and switches between them with
// Game::changeState.

namespace skarnel {

class IState {
public:
    virtual ~IState() = default;
    /// Once, when the transition into the screen has ended: arm buttons, start animations.
    virtual void startState() = 0;
    /// Every tick while the app is active, from construction until the next change; the
    /// screen's display tree may not exist yet (it is built when the screen joins the stage).
    virtual void update() = 0;
    /// Once, when the transition out has covered the screen: drop listeners, take the
    /// display tree down, leave the root.
    virtual void destroy() = 0;
};

} // namespace skarnel
