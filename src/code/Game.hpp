#pragma once
// The root display container and the service hub of the game: every screen and world object
// receives it and reaches everything else through its public fields.
#include <functional>
#include <memory>
#include <string_view>

#include "code/LevelTables.hpp"
#include "code/SaveRecord.hpp"
#include "interfaces/IState.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/ControlManager.hpp"
#include "managers/GraphicManager.hpp"
#include "managers/LevelManager.hpp"
#include "managers/ParticleManager.hpp"
#include "platform/AssetStore.hpp"
#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/Platform.hpp"
#include "platform/Quad.hpp"
#include "platform/Random.hpp"
#include "platform/RatingPrompt.hpp"
#include "platform/SoundChannel.hpp"
#include "platform/StageSize.hpp"

namespace skarnel {

/// Owns the asset store, the save store, gameClock, the managers and the current and the
/// outgoing screen for the whole run. The level tables are its own fields (LevelTables).
class Game final : public Container, public LevelTables {
public:
    // Screen state ids.
    static constexpr int LOAD_STATE = 0;
    static constexpr int MENU_STATE = 1;
    static constexpr int PLAY_STATE = 2;
    static constexpr int GAMEOVER_STATE = 3;   // no screen
    static constexpr int HIGHSCORES_STATE = 4; // no screen
    static constexpr int OPTIONS_STATE = 5;
    static constexpr int SOUND_STATE = 6;
    static constexpr int CREDITS_STATE = 7;
    static constexpr int HOWTOPLAY_STATE = 8;
    static constexpr int CHARSELECT_STATE = 9; // no screen
    static constexpr int DATA_STATE = 10;
    // Transition ids.
    static constexpr int NO_TRANSITION = 0;
    static constexpr int SLIDE_FROM_RIGHT = 1;  // reserved
    static constexpr int SLIDE_FROM_LEFT = 2;   // reserved
    static constexpr int SLIDE_FROM_TOP = 3;    // reserved
    static constexpr int SLIDE_FROM_BOTTOM = 4; // reserved
    static constexpr int FADE_TO_BLACK = 5;

    static constexpr double kFadeSeconds = 0.5; ///< each half of FADE_TO_BLACK

    /// A new screen of a state id, or none for an id without a screen.
    using ScreenFactory = std::function<std::unique_ptr<IState>(Game&, int state)>;

    /// Opens the save store; everything else happens when the root joins the stage.
    explicit Game(Platform& platform);
    ~Game() override;

    Platform& platform;
    std::unique_ptr<AssetStore> assets;
    std::unique_ptr<SaveRecord> saveFile;
    Clock gameClock;
    /// The one random source of the run: every random draw of the game comes from it, in
    /// the order the game runs. Seeded from platform.seed.
    Random random;
    IState* current_state = nullptr; ///< the screen that gets update (owned below)
    std::unique_ptr<Quad> black; ///< the cover of the fade transitions; made by the loading screen
    bool backPushed = false;
    bool gameLoaded = false;
    bool gamePaused = true;
    const double defaultAspectRatio = kDefaultAspectRatio;
    double deviceAspectRatio = 0;
    int deviceWidth = 0;
    int deviceHeight = 0;
    int camMaxX = 960;
    int camMaxY = 540;
    double life = 0;
    std::unique_ptr<SoundChannel> musicChannel;
    VolumeTransform musicVolumeTransform;
    VolumeTransform sfxVolumeTransform;
    std::unique_ptr<SoundChannel> sfxChannel;
    double musicPosition = 0;
    std::unique_ptr<IRatingPrompt> ratingPrompt;
    std::unique_ptr<GraphicManager> graphicManager;
    std::unique_ptr<CollisionManager> collisionManager;
    std::unique_ptr<ControlManager> controlManager;
    std::unique_ptr<ParticleManager> particleManager;
    std::unique_ptr<LevelManager> levelManager;

    /// Called once by the loading screen when every asset is in.
    void loadManagers();
    /// Switches to a new screen of the id. A change requested while another runs, or for an
    /// id without a screen, is ignored with a trace.
    void changeState(int State, int TransitionType);
    void destroyPreviousState();
    void addBackListener() { backEnabled_ = true; }
    void removeBackListener() { backEnabled_ = false; }
    /// The music finished: it starts again from the beginning.
    void musicComplete();
    /// Starts "music1" at a position (seconds), listening for its end.
    void startMusic(double position);
    /// Plays a sound effect the one way every effect is played.
    void playSound(std::string_view name);
    /// The enter-frame handler: one tick of `passedSeconds`.
    void update(double passedSeconds);
    /// The app went to the background or came back.
    void handleDeactivate();
    void handleActivate();
    /// The key-down handler of the back key.
    void onKey(int keyCode);

    /// True from a FADE_TO_BLACK request until its fade in ends.
    bool transitionRunning() const { return transitioning_; }
    /// Replaces the screen constructor (tests use probe screens).
    void setScreenFactory(ScreenFactory factory) { screenFactory_ = std::move(factory); }
    /// The screens the game has.
    static std::unique_ptr<IState> makeScreen(Game& game, int state);

private:
    void init();
    void transitionOut(int State);
    void transitionIn();

    std::unique_ptr<IState> currentOwned_;
    std::unique_ptr<IState> previousOwned_;
    IState* previous_state = nullptr;
    bool backEnabled_ = false;
    bool activated_ = true;
    bool transitioning_ = false;
    ScreenFactory screenFactory_;
    std::uint64_t keyListener_ = 0;
};

/// The display container of a screen (every screen is one).
Container* screenView(IState* screen);

} // namespace skarnel
