#pragma once
// The animated form of a doodad (Fireplace, Torch, SmallTorch, Eyes): an optional picture
// and a looping frame animation over it, which runs on gameClock while the doodad is lent out.
#include <optional>

#include "graphics/DoodadTable.hpp"
#include "platform/Container.hpp"
#include "platform/FrameAnimation.hpp"
#include "platform/Image.hpp"

namespace skarnel {

class Game;

/// Owns its image and animation; the textures stay the asset store's. Owned by a pool of the
/// doodad manager for the whole run.
class AnimatedGraphic : public Container {
public:
    AnimatedGraphic(Game& game, const DoodadInfo& info);

    /// Puts the animation on gameClock (it goes on from the frame it shows). Neither places
    /// the doodad nor touches a layer.
    void add();
    /// Takes the animation off gameClock; it stays on its current frame.
    void remove();
    bool onClock() const;

    Game& game;
    std::optional<Image> image; ///< the still part under the animation, if the type has one
    FrameAnimation mc;          ///< the topmost child

protected:
    ~AnimatedGraphic() override = default; ///< destroyed only as one of the named doodad classes
};

} // namespace skarnel
