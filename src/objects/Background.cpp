#include "objects/Background.hpp"

#include <algorithm>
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
    const Texture* tile = game.assets->texture(textureName);
    s = std::make_unique<Image>(tile);
    s->smoothing = false;
    s->pivotX = 0;
    s->pivotY = s->height;
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    for (double x = 0; x < w; x += kSkyTileWidth) {
        s->x = x;
        s->y = 0;
        quadBatch.stamp(*s);
    }
    if (h <= kSkyTileHeight || tile == nullptr) return;

    // A stage taller than one tile: the tile's top row of pixels, stretched, fills the height
    // above it, so no second band of the tile's horizon shows and no seam crosses the sky.
    Texture topRow = *tile;
    topRow.region.h = std::min(topRow.region.h, 1);
    Image fill(&topRow);
    fill.smoothing = false;
    fill.width = s->width;
    fill.height = h - kSkyTileHeight;
    fill.pivotY = fill.height;
    fill.y = -kSkyTileHeight;
    for (double x = 0; x < w; x += kSkyTileWidth) {
        fill.x = x;
        quadBatch.stamp(fill);
    }
}

void Background::stampTitleScene() {
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    const double half = kTileSize / 2;

    // The ground line: the stage's middle, cut to a whole unit so that on an odd stage
    // height the earth rows meet without a line of sky between them.
    const double ground = std::trunc(h * 0.5);

    // Earth, top row: its top edge on the ground line.
    Image& top = game.levelManager->oneSide2Dirt;
    top.rotation = 0; // the room builder leaves its own rotation on the shared stamps
    top.y = -(ground - half);
    for (double x = half; x < w + half; x += kTileSize) {
        top.x = x;
        quadBatch.stamp(top);
    }

    // Earth, fill: rows under the top row down past the stage's bottom edge.
    Image& fill = game.levelManager->center1Dirt;
    fill.rotation = 0;
    for (double j = ground - 30; j > -half; j -= kTileSize) {
        fill.y = -j;
        for (double x = half; x < w + half; x += kTileSize) {
            fill.x = x;
            quadBatch.stamp(fill);
        }
    }

    makeStandingImage(kTent);
    s->x = w * 0.5 + kTentFromCentre;
    s->y = -ground;
    quadBatch.stamp(*s);

    makeStandingImage(kTree);
    s->x = w * 0.5 + kTreeFromCentre;
    s->y = -ground;
    quadBatch.stamp(*s);
}

void Background::makeStandingImage(const char* textureName) {
    s = std::make_unique<Image>(game.assets->texture(textureName));
    s->smoothing = false;
    s->pivotX = s->width / 2;
    s->pivotY = s->height;
}

} // namespace skarnel
