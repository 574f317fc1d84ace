#pragma once
// The how-to-play screen: six rows, each a short text with the picture of the matching
// on-screen play button in it, and one button. On the first run it reads PLAY and leads into
// play; afterwards it reads BACK and leads back to the options.
#include <memory>

#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// Owned by Game while it is the current or the outgoing screen. Owns its title, rows,
/// button and containers; borrows the menu backdrop between its build and its destroy.
class HowToPlay final : public Container, public IState {
public:
    static constexpr double kTitleSize = 60;
    static constexpr double kRowHeight = 24; ///< units; the row fields are as wide as the stage
    static constexpr double kRowFontSize = 20;
    static constexpr double kIconBelowField =
        13; ///< units from a row field's top to its icon's centre

    explicit HowToPlay(Game& game);
    ~HowToPlay() override;

    void startState() override;
    void update() override;
    void destroy() override;

    Game& game;
    bool stateStarted = false;
    Container backgroundContainer;
    std::unique_ptr<TextField> titleText;
    Container buttonContainer;
    std::unique_ptr<Image> leftArrow, rightArrow, upArrow, holdAttack, releaseAttack, bomb, pause;
    std::unique_ptr<TextField> moveText, jumpText, holdAttackText, releaseAttackText, bombText,
        pauseText;
    std::unique_ptr<Button> menuButton;

private:
    void init();
    void startButtons();
    void pauseState();
    void menuTriggered();
    /// The button or a tap: into play on the first run, else back to the options.
    void leaveForward();
    /// The back key: to the title screen on the first run, else back to the options.
    void leaveBack();
    /// On the first run: clears firstPlay and flushes; true if it was the first run.
    bool endFirstRun();

    bool leaving_ = false; ///< a way out was taken; one change per visit
};

} // namespace skarnel
