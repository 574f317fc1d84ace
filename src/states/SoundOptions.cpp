/*
 * Builds the screen once it reaches the stage and arms it in startState. Input then arrives by two
 * routes: touch through the slider and button listeners, and the controller through update, which
 * takes one step of the shared selection rule per call. Both end in the same change methods, which
 * put a level into the save record and the live sound transform. Leaving by input goes through
 * leave, whose flag also stops update. init must have run before startState, which uses the button
 * and sliders without null checks.
 */
#include "states/SoundOptions.hpp"

#include <cmath>

#include "code/AssetManifest.hpp"
#include "code/Game.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr double kTitleRise = 140;  ///< units above the stage's middle
constexpr double kMusicRise = 70;   ///< the music group's origin, units above the middle
constexpr double kSfxDrop = 10;     ///< the effects group's origin, units below the middle
constexpr double kButtonDrop = 100; ///< BACK's centre, units below the middle
constexpr double kButtonSize = 32;
constexpr const char* kTrackTexture = "slider";
constexpr const char* kThumbTexture = "sliderButton";

std::string percentText(const char* wording, double value) {
    return wording + std::to_string(std::lround(value)) + "%";
}
} // namespace

SoundOptions::SoundOptions(Game& g) : game(g) {
    name = "SoundOptions";
    onAddedToStage([this] { init(); });
}

SoundOptions::~SoundOptions() = default;

void SoundOptions::init() {
    // Drops the callback, so a later adding to the stage does not build the screen twice.
    onAddedToStage({});
    const double w = game.deviceWidth;
    const double cy = game.deviceHeight / 2.0;

    backgroundContainer.touchable = false;
    musicContainer.x = w / 2;
    musicContainer.y = cy - kMusicRise;
    sfxContainer.x = w / 2;
    sfxContainer.y = cy + kSfxDrop;
    addChild(backgroundContainer);
    game.levelManager->createBackground(Game::SOUND_STATE, backgroundContainer);

    titleText = screenlook::makeTitle(game, "SOUND OPTIONS", kTitleSize, cy - kTitleRise);
    addChild(*titleText);
    menuButton = screenlook::makeButton(game, "BACK", kButtonSize, w / 2, cy + kButtonDrop);
    menuButton->onPress([this] { menuTriggered(); });
    addChild(*menuButton);

    const BitmapFont* font = &game.assets->font(assetNames::kLabelFont);
    auto group = [&](Container& box, std::unique_ptr<TextField>& label,
                     std::unique_ptr<Slider>& slider, const char* wording, double saved) {
        // Dividing by 0.01 can land just beside a whole number; rounding brings a saved level of
        // 0.35 to the value 35.
        const double value = std::round(saved / kLevelPerValue);
        label = std::make_unique<TextField>(w, kLabelHeight, percentText(wording, value), font,
                                            kLabelSize, screenlook::kTextColour);
        label->setHAlign(HAlign::Center);
        // The box's origin is the stage's middle, so a label w wide starting at -w / 2 spans the
        // stage at scale 1.
        label->x = -w / 2;
        label->y = 0;
        label->touchable = false;
        box.addChild(*label);
        slider = std::make_unique<Slider>(game.assets->texture(kTrackTexture),
                                          game.assets->texture(kThumbTexture));
        slider->setRange(Slider::kDefaultMinimum, Slider::kDefaultMaximum);
        slider->setStep(Slider::kDefaultStep);
        slider->setPage(Slider::kDefaultPage);
        slider->setValue(value); // no listener yet
        slider->setEnabled(false);
        slider->x = kSliderX;
        slider->y = kSliderY;
        box.addChild(*slider);
        addChild(box);
    };
    group(musicContainer, musicVolumeText, musicVolumeSlider, kMusicBuilt,
          game.saveFile->musicLevel());
    group(sfxContainer, sfxVolumeText, sfxVolumeSlider, kSfxBuilt, game.saveFile->sfxLevel());
    // Must come before the marking below, since setSelectedButton returns early while this is
    // false.
    built_ = true;

    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    buttonSelected = 1;
    // With a controller present, the marking that follows replaces this 60 with kMarkCooldown, 20.
    selectCooldown = kInitialCooldown;
    if (controllerAdded) setSelectedButton();
}

// The order fixes the numbers in buttonSelected: 1 music, 2 effects, 3 BACK. stepSlider and update
// compare against those numbers, so reordering here means changing them too.
std::array<DisplayObject*, SoundOptions::kStops> SoundOptions::stops() {
    return {&musicContainer, &sfxContainer, menuButton.get()};
}

void SoundOptions::setSelectedButton() {
    if (!built_) return; // nothing to mark before the screen is built
    screenlook::markStops(stops(), buttonSelected);
    selectCooldown = screenlook::kMarkCooldown;
}

void SoundOptions::clearSelectedButton() {
    if (built_) screenlook::unmarkStops(stops());
}

void SoundOptions::startState() {
    stateStarted = true;
    menuButton->setEnabled(true);
    musicVolumeSlider->onChange([this] { musicVolumeChange(); });
    sfxVolumeSlider->onChange([this] { sfxVolumeTextChange(); });
    sfxVolumeSlider->onDragEnd([this] { sfxVolumeChange(); });
    musicVolumeSlider->setEnabled(true);
    sfxVolumeSlider->setEnabled(true);
}

// Also called by destroy, where the button and sliders may not have been built, hence the null
// checks.
void SoundOptions::pauseState() {
    if (menuButton) menuButton->setEnabled(false);
    for (Slider* slider : {musicVolumeSlider.get(), sfxVolumeSlider.get()}) {
        if (!slider) continue;
        slider->onChange({});
        slider->onDragEnd({});
        slider->setEnabled(false);
    }
}

// A slider value of 40 becomes the level 0.4. With a null music channel, the save record and the
// transform still take it.
void SoundOptions::musicVolumeChange() {
    const double value = musicVolumeSlider->value();
    const double level = value * kLevelPerValue;
    game.saveFile->setMusicLevel(level);
    game.musicVolumeTransform.volume = level;
    if (game.musicChannel) game.musicChannel->setVolumeTransform(game.musicVolumeTransform);
    musicVolumeText->setText(percentText(kMusicChanged, value));
}

void SoundOptions::sfxVolumeTextChange() {
    sfxVolumeText->setText(percentText(kSfxChanged, sfxVolumeSlider->value()));
}

void SoundOptions::sfxVolumeChange() {
    const double value = sfxVolumeSlider->value();
    const double level = value * kLevelPerValue;
    game.saveFile->setSfxLevel(level);
    game.sfxVolumeTransform.volume = level;
    game.playSound(screenlook::kButtonSound); // heard at the new level
    sfxVolumeText->setText(percentText(kSfxChanged, value));
}

void SoundOptions::menuTriggered() { leave(true); }

// The flag is set first, so a second request during the fade does nothing. The sliders are
// disarmed before the flush, so no slider change comes after the levels are written.
void SoundOptions::leave(bool withSound) {
    if (leaving_) return;
    leaving_ = true;
    if (withSound) game.playSound(screenlook::kButtonSound);
    pauseState();
    game.saveFile->flush();
    game.changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
}

// For music, setValue reaches musicVolumeChange through the change listener. The effects listener
// updates just the label, so the level is applied here, and only when setValue returns true.
void SoundOptions::stepSlider(int direction) {
    if (buttonSelected == 1) {
        musicVolumeSlider->setValue(musicVolumeSlider->value() + direction);
    } else if (buttonSelected == 2) {
        if (sfxVolumeSlider->setValue(sfxVolumeSlider->value() + direction)) sfxVolumeChange();
    }
}

void SoundOptions::update() {
    if (leaving_) return;
    const screenlook::SelectionRule rule{kStops, kConfirmCooldown, true};
    const auto step = screenlook::updateScreenSelection(*this, rule);
    switch (step) {
    case screenlook::SelectionStep::Left:
        stepSlider(-1);
        break;
    case screenlook::SelectionStep::Right:
        stepSlider(1);
        break;
    case screenlook::SelectionStep::Confirm:
        // On a slider stop a confirm has no effect beyond the cooldown the rule has already set.
        if (buttonSelected == 3) {
            leave(true);
            return;
        }
        break;
    case screenlook::SelectionStep::None:
        break;
    }
    if (stateStarted && game.backPushed) {
        game.backPushed = false;
        leave(false);
    }
}

void SoundOptions::destroy() {
    // Comes first, while the sliders still exist to have their listeners cleared.
    pauseState();
    titleText.reset();
    menuButton.reset();
    musicVolumeText.reset();
    musicVolumeSlider.reset();
    sfxVolumeText.reset();
    sfxVolumeSlider.reset();
    musicContainer.removeFromParent();
    sfxContainer.removeFromParent();
    if (game.levelManager) game.levelManager->removeBackground();
    backgroundContainer.removeFromParent();
    removeFromParent();
}

} // namespace skarnel
