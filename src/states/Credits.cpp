/*
 * Builds the screen once it reaches a stage and turns presses, by pointer or controller, into
 * opening a link or going back to the options. The constructor just reads the two link addresses;
 * init creates the visible parts, and startState then arms the buttons and lets the back key
 * count. Pointer presses arrive through the onPress callbacks and controller confirms through
 * update, and both end in the same handlers. Once leave has set leaving_, further presses and
 * updates do nothing.
 */
#include "states/Credits.hpp"

#include <cstdlib>

#include "code/AssetManifest.hpp"
#include "code/Game.hpp"
#include "platform/JsonFile.hpp"
#include "platform/Trace.hpp"
#include "platform/WebLinks.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr double kTitleRise = 140;  ///< units above the stage's middle
constexpr double kBodyLeft = 200;   ///< the text's left edge, units left of the centre line
constexpr double kBodyRise = 98;    ///< its top, units above the middle
constexpr double kIconsRight = 100; ///< the icons' centres, units right of the centre line
constexpr double kFirstIconRise = 40;
constexpr double kSecondIconDrop = 25;
constexpr double kButtonDrop = 100;
constexpr double kButtonSize = 40;
constexpr const char* kFirstIcon = "facebookSkar";
constexpr const char* kSecondIcon = "twitterSkar";
constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024; // bytes
constexpr int kMaxConfigDepth = 8;                    // nesting levels

/// An icon button: no label, pivot at its centre, nearest-neighbour picture, disarmed.
std::unique_ptr<Button> iconButton(Game& game, const char* texture, double x, double y) {
    // With the pivot at the picture's centre, x and y name the icon's middle, and marking or
    // unmarking it as a stop scales it in place. It stays disarmed until startState.
    auto button = std::make_unique<Button>(game.assets->texture(texture));
    button->picture().smoothing = false;
    button->pivotX = button->picture().width / 2;
    button->pivotY = button->picture().height / 2;
    button->x = x;
    button->y = y;
    button->setEnabled(false);
    return button;
}
} // namespace

// Each slot is settled on its own. With SKARNEL_LINK_1 set, SKARNEL_LINK_2 unset and a file giving
// both link1 and link2, slot 0 keeps the variable's value and slot 1 takes link2. A variable that
// is set but empty counts as not given.
std::array<std::string, 2> Credits::configuredLinks(const std::filesystem::path& configFile) {
    std::array<std::string, 2> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char* value = std::getenv(kLinkVariables[i]);
        if (value != nullptr) out[i] = value;
    }
    // The file is not read at all when both variables gave an address.
    if ((out[0].empty() || out[1].empty()) && !configFile.empty()) {
        const JsonReadResult read = readJsonFile(configFile, kMaxConfigBytes, kMaxConfigDepth);
        if (read.status == JsonReadStatus::Ok && read.value.is_object()) {
            for (std::size_t i = 0; i < out.size(); ++i) {
                const auto it = read.value.find(kLinkFields[i]);
                // The slot is tested again because the file may have been read just for the other
                // one. A field that is absent or not a string leaves its slot empty.
                if (out[i].empty() && it != read.value.end() && it->is_string()) {
                    out[i] = it->get<std::string>();
                }
            }
        } else if (read.status != JsonReadStatus::Missing) {
            // A missing file is normal and stays silent. Status Ok gets here just when the parsed
            // value is not an object, hence the separate wording.
            trace("credits: config file " + configFile.string() + " ignored: " +
                  (read.status == JsonReadStatus::Ok ? std::string("not an object") : read.reason));
        }
    }
    return out;
}

Credits::Credits(Game& g) : game(g) {
    name = "Credits";
    // Without a save folder the path must stay empty: joining an empty folder with the name would
    // give a relative "config.json", looked up in the working directory.
    links = configuredLinks(game.platform.saveFolder.empty()
                                ? std::filesystem::path{}
                                : game.platform.saveFolder / "config.json");
    onAddedToStage([this] { init(); });
}

Credits::~Credits() = default;

void Credits::init() {
    // Empties the hook, so that adding the screen to a stage again does not build it twice.
    onAddedToStage({});
    const double cx = game.deviceWidth / 2.0;
    const double cy = game.deviceHeight / 2.0;

    backgroundContainer.touchable = false;
    addChild(backgroundContainer);
    game.levelManager->createBackground(Game::CREDITS_STATE, backgroundContainer);

    titleText = screenlook::makeTitle(game, kStudio, kTitleSize, cy - kTitleRise);
    addChild(*titleText);

    const std::string lines = std::string("Art & Animation by\n") + kArtist +
                              "\n\nProgramming by\n" + kProgrammer + "\n\nMusic by\n" + kComposer;
    bodyText = std::make_unique<TextField>(kBodyWidth, kBodyHeight, lines,
                                           &game.assets->font(assetNames::kLabelFont), kBodySize,
                                           screenlook::kTextColour);
    bodyText->setHAlign(HAlign::Center);
    // The text box spans cx - 200 to cx - 20 and cy - 98 to cy + 82, which keeps it left of the
    // icons centred at cx + 100 and above BACK's centre at cy + 100.
    bodyText->x = cx - kBodyLeft;
    bodyText->y = cy - kBodyRise;
    bodyText->touchable = false;
    addChild(*bodyText);

    buttonContainer.x = 0;
    buttonContainer.y = 0;
    addChild(buttonContainer);
    facebookButton = iconButton(game, kFirstIcon, cx + kIconsRight, cy - kFirstIconRise);
    facebookButton->onPress([this] { facebookTriggered(); });
    buttonContainer.addChild(*facebookButton);
    twitterButton = iconButton(game, kSecondIcon, cx + kIconsRight, cy + kSecondIconDrop);
    twitterButton->onPress([this] { twitterTriggered(); });
    buttonContainer.addChild(*twitterButton);
    menuButton = screenlook::makeButton(game, "BACK", kButtonSize, cx, cy + kButtonDrop);
    menuButton->onPress([this] { menuTriggered(); });
    buttonContainer.addChild(*menuButton);
    // Must come before the selection below, as setSelectedButton returns early while this is
    // false.
    built_ = true;

    controllerAdded = game.controlManager && game.controlManager->controllerAdded;
    buttonSelected = kFirstStop;
    selectCooldown = kInitialCooldown;
    // With a controller present, marking the stop also replaces the cooldown just set by
    // kMarkCooldown.
    if (controllerAdded) setSelectedButton();
}

std::array<DisplayObject*, Credits::kStops> Credits::stops() {
    // The order must match the stop numbers in update's switch: buttonSelected 1 is the first
    // icon, 2 the second, 3 BACK.
    return {facebookButton.get(), twitterButton.get(), menuButton.get()};
}

void Credits::setSelectedButton() {
    if (!built_) return; // nothing to mark before the screen is built
    screenlook::markStops(stops(), buttonSelected);
    selectCooldown = screenlook::kMarkCooldown;
}

void Credits::clearSelectedButton() {
    if (built_) screenlook::unmarkStops(stops());
}

void Credits::startState() {
    stateStarted = true;
    startButtons();
}

void Credits::startButtons() {
    screenlook::setButtonsEnabled({facebookButton.get(), twitterButton.get(), menuButton.get()},
                                  true);
}

void Credits::pauseState() {
    screenlook::setButtonsEnabled({facebookButton.get(), twitterButton.get(), menuButton.get()},
                                  false);
}

void Credits::facebookTriggered() { openLink(0); }
void Credits::twitterTriggered() { openLink(1); }

// The index counts from 0, the trace from 1 like the variable names: index 1 with no address
// reports link 2, the one SKARNEL_LINK_2 sets. The button sound plays in either case.
void Credits::openLink(int index) {
    if (leaving_) return;
    game.playSound(screenlook::kButtonSound);
    const std::string& url = links[static_cast<std::size_t>(index)];
    if (url.empty()) {
        trace("credits: no address configured for link " + std::to_string(index + 1));
        return;
    }
    game.platform.webLinks.open(url);
}

void Credits::menuTriggered() { leave(true); }

void Credits::leave(bool withSound) {
    if (leaving_) return;
    // Set before anything else happens, so a second press or a back key in the same fade cannot
    // request another state change.
    leaving_ = true;
    if (withSound) game.playSound(screenlook::kButtonSound);
    pauseState();
    game.changeState(Game::OPTIONS_STATE, Game::FADE_TO_BLACK);
}

void Credits::update() {
    if (leaving_) return;
    const screenlook::SelectionRule rule{kStops, kConfirmCooldown, false};
    const auto step = screenlook::updateScreenSelection(*this, rule);
    if (step == screenlook::SelectionStep::Confirm) {
        switch (buttonSelected) {
        case 1:
            facebookTriggered();
            break;
        case 2:
            twitterTriggered();
            break;
        case 3:
            menuTriggered();
            // Returns at once because the screen is already leaving; a pending back push stays
            // set. After a link is opened, the back key is still checked below.
            return;
        default:
            break;
        }
    }
    if (stateStarted && game.backPushed) {
        // Consumes the push so that it is acted on once. A push made before startState is not
        // consumed here and stays set until then.
        game.backPushed = false;
        leave(false);
    }
}

void Credits::destroy() {
    // Has to run while the buttons still exist, so it precedes the resets. The backdrop is handed
    // back before its container is taken off.
    pauseState();
    titleText.reset();
    bodyText.reset();
    facebookButton.reset();
    twitterButton.reset();
    menuButton.reset();
    buttonContainer.removeFromParent();
    if (game.levelManager) game.levelManager->removeBackground();
    backgroundContainer.removeFromParent();
    removeFromParent();
}

} // namespace skarnel
