#pragma once
// The sound options screen: two sliders from 0 to 100 percent for the music and effects
// levels, and BACK. The music follows its slider at once; the effects level is taken when a
// touch on its slider ends (or at each controller step), with a "button" sample at the new
// level. Both levels are written to storage when the screen is left.
#include <array>
#include <memory>
#include <string>

#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/Slider.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// Owned by Game while it is the current or the outgoing screen. Owns its title, groups,
/// labels, sliders and button; borrows the menu backdrop between its build and its destroy.
class SoundOptions final : public Container, public IState {
public:
    static constexpr double kTitleSize = 50;
    static constexpr double kLabelHeight = 30; ///< units; the labels are as wide as the stage
    static constexpr double kLabelSize = 22;
    static constexpr double kSliderX = -150;       ///< units from the group's origin (its middle)
    static constexpr double kSliderY = 30;         ///< units below the group's label
    static constexpr double kLevelPerValue = 0.01; ///< a slider value of v is the level v / 100
    static constexpr int kStops = 3;
    static constexpr int kInitialCooldown = 60; ///< updates
    static constexpr int kConfirmCooldown = 20; ///< updates

    // The label wording: as built, and after its slider has changed.
    static constexpr const char* kMusicBuilt = "Music Volume: ";
    static constexpr const char* kMusicChanged = "Music Voulme: ";
    static constexpr const char* kSfxBuilt = "Effects Volume: ";
    static constexpr const char* kSfxChanged = "Effects Voulme: ";

    explicit SoundOptions(Game& game);
    ~SoundOptions() override;

    void startState() override;
    void update() override;
    void destroy() override;

    /// The selected stop at scale 1, the other two at 0.8.
    void setSelectedButton();
    /// All three stops back to scale 1.
    void clearSelectedButton();

    Game& game;
    Container backgroundContainer;
    std::unique_ptr<TextField> titleText;
    Container musicContainer;
    std::unique_ptr<TextField> musicVolumeText;
    std::unique_ptr<Slider> musicVolumeSlider;
    Container sfxContainer;
    std::unique_ptr<TextField> sfxVolumeText;
    std::unique_ptr<Slider> sfxVolumeSlider;
    std::unique_ptr<Button> menuButton;

    bool controllerAdded = false;
    int buttonSelected = 1;
    int selectCooldown = kInitialCooldown;
    bool stateStarted = false;

private:
    void init();
    void pauseState();
    void musicVolumeChange();
    void sfxVolumeTextChange();
    void sfxVolumeChange();
    void menuTriggered();
    /// Disarms, flushes the save store and asks for the options screen, once per visit.
    void leave(bool withSound);
    /// A controller step of the selected slider by one value unit.
    void stepSlider(int direction);
    std::array<DisplayObject*, kStops> stops();

    bool built_ = false;
    bool leaving_ = false;
};

} // namespace skarnel
