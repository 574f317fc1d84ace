#include "objects/Background.hpp"

#include <cmath>

#include "code/Game.hpp"

namespace skarnel {

namespace {
constexpr const char* kTitleSky = "skyBakcgroundBlue";
constexpr const char* kMenuSky = "skyBackgroundTile";
constexpr const char* kTent = "tent";
constexpr const char* kTree = "treeOfLife";
} // namespace

Background::Background(Game& G) : game(G) {
    name = "Background";
    backgroundContainer.name = "backgroundContainer";
    backgroundContainer.y = game.deviceHeight;
    quadBatch.name = "backdrop";
    quadBatch.smoothing = false;
    backgroundContainer.addChild(quadBatch);
}

Background::~Background() = default;

void Background::add(int State, skarnel::Container& Container) {
    container = &Container;
    quadBatch.clear();
    const bool title = State == Game::MENU_STATE;
    stampSky(title ? kTitleSky : kMenuSky);
    if (title) stampTitleScene();
    Container.addChild(backgroundContainer);
}

void Background::remove() {
    backgroundContainer.removeFromParent();
    container = nullptr;
}

void Background::stampSky(const char* textureName) {
    s = std::make_unique<Image>(game.assets->texture(textureName));
    s->smoothing = false;
    s->pivotX = 0;
    s->pivotY = s->height;
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    for (double y = 0; y < h; y += kSkyTileHeight) {
        for (double x = 0; x < w; x += kSkyTileWidth) {
            s->x = x;
            s->y = -y;
            quadBatch.stamp(*s);
        }
    }
}

void Background::stampTitleScene() {
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    const double half = kTileSize / 2;

    // Earth, top row: its top edge on the stage's middle line.
    Image& top = game.levelManager->oneSide2Dirt;
    top.rotation = 0; // the room builder leaves its own rotation on the shared stamps
    top.y = -(h * 0.5 - half);
    for (double x = half; x < w + half; x += kTileSize) {
        top.x = x;
        quadBatch.stamp(top);
    }

    // Earth, fill: rows under the top row down past the stage's bottom edge.
    Image& fill = game.levelManager->center1Dirt;
    fill.rotation = 0;
    for (double j = std::trunc(h * 0.5 - 30); j > -half; j -= kTileSize) {
        fill.y = -j;
        for (double x = half; x < w + half; x += kTileSize) {
            fill.x = x;
            quadBatch.stamp(fill);
        }
    }

    makeStandingImage(kTent);
    s->x = w * 0.5 + kTentFromCentre;
    s->y = -h * 0.5;
    quadBatch.stamp(*s);

    makeStandingImage(kTree);
    s->x = w * 0.5 + kTreeFromCentre;
    s->y = -h * 0.5;
    quadBatch.stamp(*s);
}

void Background::makeStandingImage(const char* textureName) {
    s = std::make_unique<Image>(game.assets->texture(textureName));
    s->smoothing = false;
    s->pivotX = s->width / 2;
    s->pivotY = s->height;
}

} // namespace skarnel
