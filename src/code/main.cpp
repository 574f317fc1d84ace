/*
 * Connects the application's services to the game and passes frames, drawing and device events on
 * to it. The constructor sets up the stage, the optional renderer and the platform bundle before
 * the game that uses them. Ticking does not depend on the renderer, so a run without one still
 * advances.
 */
#include "code/main.hpp"

#include "platform/SoundSystem.hpp"
#include "platform/physics/DebugDraw.hpp"
#include "states/Play.hpp"

namespace skarnel {

main::main(Services s)
    : stageSize_(logicalStageSize(s.screenWidth, s.screenHeight)),
      displayFramework_(std::make_unique<Stage>(stageSize_.width, stageSize_.height)),
      renderer_(s.renderer ? std::make_unique<Renderer>(s.renderer) : nullptr),
      platform_{*displayFramework_,
                juggler_,
                s.renderer,
                s.sound,
                s.input,
                s.gameInput,
                s.webLinks,
                s.analytics,
                s.assetRoot,
                s.saveFolder,
                s.screenWidth,
                s.screenHeight,
                s.headless,
                std::move(s.quit),
                std::move(s.fail),
                s.seed} {
    root_ = std::make_unique<Game>(platform_);
    // Joining the stage runs the root's start-up.
    displayFramework_->addChild(*root_);
}

main::~main() {
    // The game goes first, while the renderer, stage and platform bundle it was built on still
    // exist.
    root_.reset();
    renderer_.reset();
}

void main::tick(double seconds) {
    if (root_->assets) root_->assets->tick();
    juggler_.advanceTime(seconds);
    platform_.sound.tick(seconds);
    root_->update(seconds);
}

void main::render() {
    if (renderer_) renderer_->render(*displayFramework_);
}

void main::renderPhysicsDebug() {
    auto* play = dynamic_cast<Play*>(root_->current_state);
    // A play screen without a parent is not on the stage, so no outlines are drawn for it.
    if (!renderer_ || !play || !play->parent()) return;
    // The world layer's offset is the camera.
    drawPhysicsDebug(play->space, renderer_->sdl(), {-play->world.x, -play->world.y});
}

void main::activation(bool active) {
    if (active) {
        root_->handleActivate();
    } else {
        root_->handleDeactivate();
    }
}

void main::targetsReset(bool deviceLost) {
    if (!renderer_) return;
    if (deviceLost) {
        // A lost device takes the textures too, so the asset pages are restored before the
        // renderer handles its own reset.
        if (root_->assets) root_->assets->restorePages();
        renderer_->onRenderDeviceReset();
    } else {
        renderer_->onRenderTargetsReset();
    }
}

} // namespace skarnel
