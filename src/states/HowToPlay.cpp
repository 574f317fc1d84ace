#include "states/HowToPlay.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "code/Game.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr double kTitleRise = 140;  ///< units above the stage's middle
constexpr double kButtonDrop = 100; ///< units below the stage's middle
constexpr double kButtonSize = 32;
constexpr double kIconScale = 0.3;
constexpr double kPauseScale = 0.5;
constexpr double kIconLeft = 25; ///< units left of the centre line: the icon inside each text
constexpr double kMoveArrowLeft = 50;

/// A row icon: placed by its centre, smoothed like the play buttons.
std::unique_ptr<Image> icon(Game& game, const char* texture, double scaleX, double scaleY, double x,
                            double y, double rotation = 0) {
    auto image = screenlook::makePicture(game, texture, x, y, /*smoothing=*/true);
    image->scaleX = scaleX;
    image->scaleY = scaleY;
    image->rotation = rotation;
    return image;
}

/// The x, in the field's parent, of the middle of the blanks that hold a row's icon: between
/// the last letter before them and the first after, as the font lays the text out, cut to a
/// whole unit. So the icon keeps the same room from the words on both sides, whatever the
/// font's widths. Without such blanks, or without a font, `fallback`.
double blanksMiddle(const TextField& field, double fallback) {
    const std::string& text = field.text();
    const std::size_t blanks = text.find("  ");
    if (blanks == std::string::npos) return fallback;
    // The glyph list holds the drawn letters only, not the blanks.
    const auto before = static_cast<std::size_t>(
        std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(blanks),
                      [](char c) { return c != ' '; }));
    const auto& glyphs = field.glyphs();
    if (before == 0 || before >= glyphs.size()) return fallback;
    const double left = glyphs[before - 1].rect.right();
    const double right = glyphs[before].rect.x;
    return std::round(field.x + (left + right) / 2);
}
} // namespace

HowToPlay::HowToPlay(Game& g) : game(g) {
    name = "HowToPlay";
    onAddedToStage([this] { init(); });
}

HowToPlay::~HowToPlay() = default;

void HowToPlay::init() {
    onAddedToStage({});
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    const double cx = w / 2;
    const double cy = h / 2;

    backgroundContainer.touchable = false;
    addChild(backgroundContainer);
    game.levelManager->createBackground(Game::HOWTOPLAY_STATE, backgroundContainer);

    titleText = screenlook::makeTitle(game, "HOW TO PLAY", kTitleSize, cy - kTitleRise);
    addChild(*titleText);

    buttonContainer.y = 0;
    addChild(buttonContainer);
    const bool firstPlay = game.saveFile->firstPlay();
    menuButton = screenlook::makeButton(game, firstPlay ? "PLAY" : "BACK", kButtonSize, cx,
                                        cy + kButtonDrop);
    menuButton->onPress([this] { menuTriggered(); });
    buttonContainer.addChild(*menuButton);

    const BitmapFont* font = &game.assets->font(screenlook::kFont);
    auto rowText = [&](const char* text, double x, double y) {
        auto field = std::make_unique<TextField>(w, kRowHeight, text, font, kRowFontSize,
                                                 screenlook::kTextColour);
        field->setHAlign(HAlign::Center);
        field->x = x;
        field->y = y;
        field->touchable = false;
        return field;
    };
    // Each icon's centre is 1 unit below the middle of its row's field.
    const double moveY = cy - 78, jumpY = cy - 53, aimY = cy - 28, shootY = cy - 3, bombY = cy + 22,
                 pauseY = cy + 47;
    leftArrow = icon(game, "virtualButtonArrow", kIconScale, kIconScale, cx - kMoveArrowLeft,
                     moveY + kIconBelowField);
    rightArrow = icon(game, "virtualButtonArrow", -kIconScale, kIconScale, cx - kIconLeft,
                      moveY + kIconBelowField);
    moveText = rowText("to Move", 31, moveY);
    upArrow = icon(game, "virtualButtonArrow", kIconScale, kIconScale, cx - kIconLeft,
                   jumpY + kIconBelowField, std::numbers::pi / 2);
    jumpText = rowText("Tap    to Jump", -3, jumpY);
    holdAttack = icon(game, "virtualButtonAttack", kIconScale, kIconScale, cx - kIconLeft,
                      aimY + kIconBelowField);
    releaseAttack = icon(game, "virtualButtonAttack", kIconScale, kIconScale, cx - kIconLeft,
                         shootY + kIconBelowField);
    holdAttackText = rowText("Hold    to Aim", -16, aimY);
    releaseAttackText = rowText("Release    to Shoot", -18, shootY);
    bomb = icon(game, "virtualButtonBomb", kIconScale, kIconScale, cx - kIconLeft,
                bombY + kIconBelowField);
    bombText = rowText("Use    for Bomb Arrows", 40, bombY);
    pause = icon(game, "pause", kPauseScale, kPauseScale, cx - kIconLeft, pauseY + kIconBelowField);
    pauseText = rowText("Map / Pause", 54, pauseY);
    // The icons that stand inside their texts sit in the middle of their blanks.
    for (auto [image, text] : {std::pair{upArrow.get(), jumpText.get()},
                               std::pair{holdAttack.get(), holdAttackText.get()},
                               std::pair{releaseAttack.get(), releaseAttackText.get()},
                               std::pair{bomb.get(), bombText.get()}}) {
        image->x = blanksMiddle(*text, image->x);
    }

    for (DisplayObject* node : std::initializer_list<DisplayObject*>{
             leftArrow.get(), rightArrow.get(), moveText.get(), upArrow.get(), jumpText.get(),
             holdAttack.get(), releaseAttack.get(), holdAttackText.get(), releaseAttackText.get(),
             bomb.get(), bombText.get(), pause.get(), pauseText.get()}) {
        addChild(*node);
    }
}

void HowToPlay::startState() {
    stateStarted = true;
    startButtons();
}

void HowToPlay::startButtons() {
    if (menuButton) menuButton->setEnabled(true);
}

void HowToPlay::pauseState() {
    if (menuButton) menuButton->setEnabled(false);
}

void HowToPlay::menuTriggered() { leaveForward(); }

bool HowToPlay::endFirstRun() {
    if (!game.saveFile->firstPlay()) return false;
    game.saveFile->setFirstPlay(false);
    game.saveFile->flush();
    return true;
}

void HowToPlay::leaveForward() {
    if (leaving_) return;
    leaving_ = true;
    game.playSound(screenlook::kButtonSound);
    pauseState();
    game.changeState(endFirstRun() ? Game::PLAY_STATE : Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
}

void HowToPlay::leaveBack() {
    if (leaving_) return;
    leaving_ = true;
    game.backPushed = false;
    pauseState();
    game.changeState(endFirstRun() ? Game::MENU_STATE : Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
}

void HowToPlay::update() {
    if (!stateStarted || leaving_) return;
    if (game.backPushed) {
        leaveBack();
        return;
    }
    const ControlManager* controls = game.controlManager.get();
    if (controls && (controls->b1Tap() || controls->b2Tap())) leaveForward();
}

void HowToPlay::destroy() {
    pauseState();
    titleText.reset();
    menuButton.reset();
    buttonContainer.removeFromParent();
    if (game.levelManager) game.levelManager->removeBackground();
    backgroundContainer.removeFromParent();
    removeChildren();
    removeFromParent();
}

} // namespace skarnel
