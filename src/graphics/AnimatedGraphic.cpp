#include "graphics/AnimatedGraphic.hpp"

#include "code/Game.hpp"

namespace skarnel {

namespace {

/// Sets the pivot so that the anchor point of the picture lies on the origin. An odd width
/// gives a half-unit pivot, measured once (an animation keeps its first frame's size).
void anchor(Image& picture, DoodadAnchor where) {
    switch (where) {
    case DoodadAnchor::TopLeft:
        break;
    case DoodadAnchor::TopCentre:
        picture.pivotX = picture.width / 2;
        break;
    case DoodadAnchor::BottomCentre:
        picture.pivotX = picture.width / 2;
        picture.pivotY = picture.height;
        break;
    }
}

} // namespace

AnimatedGraphic::AnimatedGraphic(Game& g, const DoodadInfo& info)
    : game(g), mc(g.assets->textures(info.frames), info.fps) {
    name = std::string(info.type);
    if (!info.texture.empty()) {
        image.emplace(g.assets->texture(info.texture));
        image->smoothing = false;
        anchor(*image, info.imageAnchor);
        addChild(*image);
    }
    mc.smoothing = false;
    mc.loop = true;
    anchor(mc, info.framesAnchor);
    addChild(mc);
}

void AnimatedGraphic::add() { game.gameClock.add(mc, mc.lifetime()); }

void AnimatedGraphic::remove() { game.gameClock.remove(mc); }

bool AnimatedGraphic::onClock() const { return game.gameClock.contains(mc); }

} // namespace skarnel
