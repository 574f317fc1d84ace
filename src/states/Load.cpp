/*
 * Start-up runs as a chain of callbacks, with nothing done in update(): reaching the stage starts
 * init(), the end of the first queue builds the splash and calls loadAssets(), and the end of the
 * second calls loadingEnded(). A missing folder or level document is reported through
 * platform.fail and breaks the chain there, so no later step runs. The rooms are read before the
 * managers are created, and the change of screen comes last.
 */
#include "states/Load.hpp"

#include <filesystem>
#include <pugixml.hpp>

#include "code/AssetManifest.hpp"
#include "code/Game.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

namespace {
constexpr double kSplashHeightShare = 0.45; ///< the splash centre, as a share of the stage height
constexpr double kBarBelowSplash = 26;      ///< units from the splash centre to the bar
} // namespace

Load::Load(Game& g) : game(g) {
    name = "Load";
    onAddedToStage([this] { init(); });
}

Load::~Load() = default;

// The error_code form of is_directory does not throw, so a path that cannot be examined counts as
// missing too.
bool Load::requireFolder(const char* pack) {
    const std::filesystem::path folder = game.platform.assetRoot / pack;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    game.platform.fail("skarnel: the asset folder " + folder.string() + " is missing");
    return false;
}

void Load::init() {
    onAddedToStage({});
    const double w = game.deviceWidth;
    const double h = game.deviceHeight;
    // Half the bar's width left of the centre line: on a stage 480 wide both bars start at 240 -
    // 114 = 126. At 320 high they sit at 144 + 26 = 170.
    loadingBarBackground.x = loadingBar.x = w * 0.5 - kBarWidth / 2;
    loadingBarBackground.y = loadingBar.y = h * kSplashHeightShare + kBarBelowSplash;
    loadingBar.scaleX = 0;
    addChild(loadingBarBackground);
    addChild(loadingBar);

    if (!requireFolder("load")) return;
    game.assets->enqueue("assets/load");
    game.assets->loadQueue([this, w, h](double ratio) {
        if (ratio < 1) return;
        splashScreen = std::make_unique<Image>(game.assets->texture(assetNames::kSplash));
        splashScreen->pivotX = splashScreen->width / 2;
        splashScreen->pivotY = splashScreen->height / 2;
        splashScreen->x = w * 0.5;
        splashScreen->y = h * kSplashHeightShare;
        // Index 0 puts the splash behind the two bars, which were added before it.
        addChildAt(*splashScreen, 0);
        loadAssets();
    });
}

void Load::loadAssets() {
    game.black = std::make_unique<Quad>(game.deviceWidth, game.deviceHeight, 0x000000);
    game.black->touchable = false;
    if (!requireFolder("game")) return;
    game.assets->enqueue("assets/game");
    game.assets->loadQueue([this](double ratio) {
        loadingBar.scaleX = ratio;
        if (ratio >= 1) loadingEnded();
    });
}

void Load::loadingEnded() {
    loadingBar.scaleX = 1;
    if (game.ratingPrompt) game.ratingPrompt->launched();
    if (!game.assets->hasXml(assetNames::kLevels)) {
        game.platform.fail("skarnel: the level document " +
                           (game.platform.assetRoot / "game" / "levels.xml").string() +
                           " is missing or unreadable");
        return;
    }
    // Whatever is missing or broken plays on with stand-ins; the player hears of it once.
    assetNames::noteMissing(*game.assets);
    if (const std::string summary = game.assets->problemSummary(); !summary.empty())
        notice(summary);
    parseXML(game.assets->xml(assetNames::kLevels));
    game.startMusic(0);
    game.loadManagers();
    loadingBar.scaleX = 1;
    game.gameLoaded = true;
    trace("load: done, " + std::to_string(game.levelArray.size()) + " rooms");
    game.changeState(Game::MENU_STATE, Game::FADE_TO_BLACK);
}

void Load::parseXML(const pugi::xml_document& xml) {
    readLevelDocument(xml.document_element(), game);
}

// The children are taken off before the splash image is freed, so the display list is not left
// holding a dead picture.
void Load::destroy() {
    game.assets->removeTexture(assetNames::kSplash);
    removeChildren();
    splashScreen.reset();
    removeFromParent();
}

} // namespace skarnel
