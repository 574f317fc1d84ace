/*
 * Builds a doodad's display object from its table entry: named after its type, drawn unsmoothed.
 */
#include "graphics/StillGraphic.hpp"

#include "code/Game.hpp"

namespace skarnel {

StillGraphic::StillGraphic(Game& g, const DoodadInfo& info)
    : game(g), image(g.assets->texture(info.texture)) {
    name = std::string(info.type);
    image.smoothing = false;
    addChild(image);
}

} // namespace skarnel
