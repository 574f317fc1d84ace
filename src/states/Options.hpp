#pragma once
// The options screen: a column of five buttons that springs open, leading to the
// how-to-play, sound options, credits and data screens and back to the title screen.
// A game controller moves a marked selection over four of them (DATA is not reachable).
#include <array>
#include <memory>

#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// Owned by Game while it is the current or the outgoing screen. Owns its title, buttons
/// and containers; borrows the menu backdrop between its build and its destroy.
class Options final : public Container, public IState {
public:
    static constexpr double kTitleSize = 50;
    static constexpr double kButtonScale = 0.85; ///< every button's own scale at build
    static constexpr double kOpenDelay = 0.15;   ///< seconds after startState
    static constexpr double kOpenSeconds = 1.0;  ///< the column's elastic opening
    static constexpr int kStops = 4;
    static constexpr int kInitialCooldown = 60; ///< updates, until the build
    static constexpr int kBuildCooldown = 2000; ///< updates, from a build without a controller
    static constexpr int kConfirmCooldown = 20; ///< updates

    explicit Options(Game& game);
    ~Options() override;

    void startState() override;
    void update() override;
    void destroy() override;

    /// Arms the five buttons.
    void startButtons();
    /// The selected stop at scale 1, the other three at 0.8; DATA keeps its 0.85.
    void setSelectedButton();
    /// The four stops back to scale 1; DATA keeps its 0.85.
    void clearSelectedButton();

    Game& game;
    Container backgroundContainer;
    std::unique_ptr<TextField> titleText;
    Container rightButtonContainer;
    std::unique_ptr<Button> howToPlayButton;
    std::unique_ptr<Button> soundButton;
    std::unique_ptr<Button> creditsButton;
    std::unique_ptr<Button> dataButton;
    std::unique_ptr<Button> menuButton;

    bool controllerAdded = false;
    int buttonSelected = 1;
    int selectCooldown = kInitialCooldown;
    bool stateStarted = false;

private:
    void init();
    void pauseState();
    void howToPlayTriggered();
    void soundTriggered();
    void creditsTriggered();
    void dataTriggered();
    void menuTriggered();
    /// The "button" effect, the buttons disarmed, one change request per visit.
    void leave(int State);
    /// Opens the column: at once, or with its elastic tween after the delay.
    void openColumn(bool atOnce);
    /// The stops in their order 1..4.
    std::array<DisplayObject*, kStops> stops() const;

    bool built_ = false;
    bool leaving_ = false;
    ClockId openCall_ = 0;
};

} // namespace skarnel
