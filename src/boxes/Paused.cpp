#include "boxes/Paused.hpp"

#include <algorithm>
#include <cmath>

#include "code/Game.hpp"
#include "code/LevelTables.hpp"
#include "managers/ControlManager.hpp"
#include "managers/LevelManager.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
// The box's y, in stage heights: below the stage, in its middle, above it.
constexpr double kBelowStage = 1.5;
constexpr double kOnStage = 0.5;
constexpr double kAboveStage = -0.5;

constexpr double kTitleWidth = 400;
constexpr double kTitleHeight = 60;
constexpr double kTitleLeft = -200;
constexpr double kTitleTop = -120;
constexpr double kTitleSize = 56;
constexpr double kButtonSize = 32;
constexpr double kResumeX = 120;
constexpr double kMenuX = -120;
constexpr double kButtonY = 100;
constexpr double kResetY = 17;
constexpr double kMapButtonGap = 3; ///< units kept free between the map and the buttons
constexpr double kHeartX = -180;
constexpr double kHeartY = -90;
constexpr double kHeartScale = 2.5;

constexpr double kRoomInset =
    2; ///< map units taken off each room's width and height (of its half size)
constexpr double kDoorWidth = 1; ///< map units
constexpr double kDoorHeight = 3;
constexpr double kDoorPivotY = 1;

/// The rooms of the bosses, with the scale of their skull.
struct BossRoom {
    int room;
    double scale;
};
constexpr BossRoom kBossRooms[] = {
    {23, 0.5}, // the spider boss
    {42, 0.5}, // the scorpion
    {13, 0.5}, // the black knight
    {36, 0.5}, // the dragon
    {43, 1.0}, // the final boss
};
constexpr const char* kSkullTexture = "skullIcon";
} // namespace

Paused::Paused(Game& g) : game(g) {
    plain_.name = "plain";
    plain_.region = {0, 0, 1, 1};
    buildMap();
    addChild(map);

    t = std::make_unique<TextField>(kTitleWidth, kTitleHeight, "PAUSED",
                                    &game.assets->font(screenlook::kFont), kTitleSize,
                                    screenlook::kTextColour);
    t->setHAlign(HAlign::Center);
    t->x = kTitleLeft;
    t->y = kTitleTop;
    t->touchable = false;
    addChild(*t);

    auto boxButton = [&](const char* text, double x, double y) {
        auto button = screenlook::makeButton(game, text, kButtonSize, x, y);
        const Image& picture = button->picture();
        button->setTextArea({0, 0, picture.width, picture.height}); // the label is not moved
        return button;
    };
    resumeButton = boxButton("Resume", kResumeX, kButtonY);
    resumeButton->onPress([this] { resumeTriggered(); });
    addChild(*resumeButton);
    menuButton = boxButton("Menu", kMenuX, kButtonY);
    menuButton->onPress([this] { menuTriggered(); });
    addChild(*menuButton);
    fitMap();
    // Only a controller reaches Reset, so its button stays off the display.
    resetButton = boxButton("Reset", 0, kResetY);
    resetButton->onPress([this] { resetTriggered(); });

    const auto heartImage = [&](Image& image, const char* texture, bool shown) {
        image.setTexture(game.assets->texture(texture));
        image.readjustSize();
        image.smoothing = false;
        image.pivotX = image.width / 2;
        image.pivotY = image.height / 2;
        image.x = kHeartX;
        image.y = kHeartY;
        image.scaleX = image.scaleY = kHeartScale;
        image.touchable = false;
        image.visible = shown;
        addChild(image);
    };
    heartImage(heartOutline, "heartEmpty", true);
    heartImage(halfHeart, "halfHeart", false);
    heartImage(wholeHeart, "heart", false);
}

Paused::~Paused() { game.platform.juggler.removeTweens(this); }

void Paused::buildMap() {
    map.touchable = false;
    map.x = 0;
    map.y = kMapY;
    const auto piece = [this](double w, double h, std::uint32_t colour) {
        auto image = std::make_unique<Image>(&plain_);
        image->width = w;
        image->height = h;
        image->colour = colour;
        Image* raw = image.get();
        pieces_.push_back(std::move(image));
        return raw;
    };
    const std::size_t rooms = game.levelArray.size();
    roomArray.reserve(rooms);
    for (std::size_t i = 0; i < rooms; ++i) {
        const std::vector<LevelRow>& rows = game.levelArray[i];
        const LevelRow empty;
        const LevelRow& header = rows.empty() ? empty : rows.front();
        const auto field = [&header](std::size_t n) {
            return n < header.size() ? levelNumber(header[n]) : 0.0;
        };
        const double roomX = field(0);
        const double roomY = field(1);
        // Each room one map unit in from its place, so neighbours keep a gap of two.
        const double w = std::max(0.0, std::trunc(field(2) / 2 - kRoomInset));
        const double h = std::max(0.0, std::trunc(field(3) / 2 - kRoomInset));
        Image* room = piece(w, h, kOtherRoomColour);
        room->pivotY = h; // placed by its bottom-left corner
        room->x = std::trunc(roomX / kMapUnit + 1);
        room->y = std::trunc(roomY / kMapUnit + 1);
        roomArray.push_back(room);

        // One marker per door link row of the room.
        for (const std::array<int, 6>& link : game.doorArray) {
            if (link[0] != static_cast<int>(i)) continue;
            Image* door = piece(kDoorWidth, kDoorHeight, kDoorColour);
            door->pivotY = kDoorPivotY;
            door->x = std::trunc(roomX / kMapUnit) + std::trunc(link[1] / kMapUnit);
            door->y = std::trunc(roomY / kMapUnit) + std::trunc(link[2] / kMapUnit);
        }

        for (const BossRoom& boss : kBossRooms) {
            if (boss.room != static_cast<int>(i)) continue;
            auto skull = std::make_unique<Image>(game.assets->texture(kSkullTexture));
            skull->smoothing = false;
            skull->pivotX = skull->width / 2;
            skull->pivotY = skull->height / 2;
            skull->scaleX = skull->scaleY = boss.scale;
            skull->x = room->x + w / 2;
            skull->y = room->y - h / 2;
            pieces_.push_back(std::move(skull));
        }
    }
    restampMap();
    // The map stands centred on its place, wherever in the world its rooms lie.
    mapExtent_ = map.localBounds();
    map.pivotX = mapExtent_.x + mapExtent_.w / 2;
    map.pivotY = mapExtent_.y + mapExtent_.h / 2;
}

void Paused::fitMap() {
    // The room the map has: the stage's width, and the height between the title and the
    // buttons.
    const double buttonsTop = kButtonY - resumeButton->picture().height / 2;
    const double titleBottom = kTitleTop + kTitleHeight;
    const double roomW = std::max(1.0, game.deviceWidth - 2 * kMapSideMargin);
    const double roomH = std::max(1.0, buttonsTop - titleBottom - 2 * kMapButtonGap);
    double scale = 1;
    if (mapExtent_.w > roomW) scale = std::min(scale, roomW / mapExtent_.w);
    if (mapExtent_.h > roomH) scale = std::min(scale, roomH / mapExtent_.h);
    map.scaleX = map.scaleY = scale;
    // Below the title; a map too tall for the room above the buttons is raised to clear them.
    map.y = std::min(kMapY, buttonsTop - kMapButtonGap - mapExtent_.h * scale / 2);
}

void Paused::restampMap() {
    map.clear();
    map.reserve(pieces_.size());
    for (const std::unique_ptr<Image>& p : pieces_) {
        if (p->width > 0 && p->height > 0) map.stamp(*p);
    }
    // Baked: the whole map draws as one cached picture until the next recolouring.
    map.bake();
}

void Paused::init() {
    game.platform.juggler.removeTweens(this);
    done = false;
    resetLevel = false;
    goToMenu = false;
    stopButtons();
    y = kBelowStage * game.deviceHeight;

    // The map: the current room, the visited rooms and the rest. The whole map shows, so it
    // does not scroll to the current room.
    const SaveRecord& save = *game.saveFile;
    const double current = save.levelNumber();
    for (std::size_t i = 0; i < roomArray.size(); ++i) {
        Image& room = *roomArray[i];
        if (static_cast<double>(i) == current) {
            room.colour = kCurrentRoomColour;
        } else if (save.roomExplored(i)) {
            room.colour = kVisitedRoomColour;
        } else {
            room.colour = kOtherRoomColour;
        }
    }
    restampMap();

    // The heart pieces toward the next heart.
    const double life = save.playerLife();
    const double pieces = save.heartPieces();
    wholeHeart.visible = life == kFullLife;
    halfHeart.visible = life != kFullLife && pieces != 0;

    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    buttonSelected = 1;
    selectCooldown = kInitialCooldown;
    if (controllerAdded) {
        setSelectedButton();
    } else {
        clearSelectedButton(); // a marking of an earlier opening does not linger
    }

    phase_ = Phase::SlidingIn;
    Tween in(this, lifetime(), kSlideSeconds, easing::easeInOut);
    in.animate(&y, kOnStage * game.deviceHeight).onComplete([this] {
        if (phase_ != Phase::SlidingIn) return;
        phase_ = Phase::Armed;
        resumeButtons();
    });
    game.platform.juggler.add(std::move(in));
}

void Paused::update() {
    if (phase_ == Phase::Hidden) return;
    screenlook::SelectionRule rule{kStops, kConfirmCooldown, false};
    rule.readBeforeStart = true; // only the cooldown holds the controller back, not the slide
    const auto step = screenlook::updateSelection(
        game.controlManager.get(), rule, buttonsStarted,
        {controllerAdded, buttonSelected, selectCooldown}, [this] { setSelectedButton(); },
        [this] { clearSelectedButton(); });
    if (step != screenlook::SelectionStep::Confirm) return;
    switch (buttonSelected) {
    case 1:
        resumeTriggered();
        break;
    case 2:
        resetTriggered();
        break;
    case 3:
        menuTriggered();
        break;
    default:
        break;
    }
}

void Paused::setSelectedButton() {
    DisplayObject* const stops[] = {resumeButton.get(), resetButton.get(), menuButton.get()};
    screenlook::markStops(stops, buttonSelected);
    selectCooldown = screenlook::kMarkCooldown;
}

void Paused::clearSelectedButton() {
    DisplayObject* const stops[] = {resumeButton.get(), resetButton.get(), menuButton.get()};
    screenlook::unmarkStops(stops);
}

void Paused::resumeButtons() {
    resumeButton->setEnabled(true);
    menuButton->setEnabled(true);
    buttonsStarted = true;
}

void Paused::stopButtons() {
    if (resumeButton) resumeButton->setEnabled(false);
    if (menuButton) menuButton->setEnabled(false);
    if (resetButton) resetButton->setEnabled(false);
    buttonsStarted = false;
}

void Paused::resumeTriggered() {
    if (!acting()) return;
    game.playSound(screenlook::kButtonSound);
    closeBox();
}

void Paused::closeBox() {
    if (!acting()) return;
    if (game.levelManager) game.levelManager->pauseFadeIn();
    stopButtons();
    slideOut(false, false);
}

void Paused::resetTriggered() {
    if (!acting()) return;
    game.playSound(screenlook::kButtonSound);
    stopButtons();
    // The dimming stays until the room change's cover takes over.
    slideOut(true, false);
}

void Paused::menuTriggered() {
    if (!acting()) return;
    game.playSound(screenlook::kButtonSound);
    stopButtons();
    slideOut(false, true);
}

void Paused::slideOut(bool reset, bool menu) {
    game.platform.juggler.removeTweens(this); // a slide-in under way ends here, unarmed
    phase_ = Phase::SlidingOut;
    Tween out(this, lifetime(), kSlideSeconds, easing::easeInOut);
    out.animate(&y, kAboveStage * game.deviceHeight).onComplete([this, reset, menu] {
        phase_ = Phase::Ended;
        if (menu) {
            goToMenu = true;
        } else {
            done = true;
            resetLevel = reset;
        }
    });
    game.platform.juggler.add(std::move(out));
}

void Paused::destroy() {
    game.platform.juggler.removeTweens(this);
    stopButtons();
    phase_ = Phase::Hidden;
    t.reset();
    resumeButton.reset();
    resetButton.reset();
    menuButton.reset();
    removeChildren();
    removeFromParent();
}

} // namespace skarnel
