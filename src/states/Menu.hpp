#pragma once
// The title screen: the two words of the game's title slide in from both sides, the title
// picture follows, and the PLAY and OPTIONS buttons spring open. PLAY leads to the
// how-to-play screen on the first run and into play afterwards; the back key quits.
#include <memory>

#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"

namespace skarnel {

class Game;

/// Owned by Game while it is the current or the outgoing screen. Owns its pictures, buttons
/// and containers; borrows the menu backdrop from the level manager between its build and
/// its destroy.
class Menu final : public Container, public IState {
public:
    static constexpr double kWordsDelay = 0.15;    ///< seconds after startState
    static constexpr double kWordsSeconds = 0.5;   ///< the title words' slide
    static constexpr double kButtonsSeconds = 1.0; ///< the buttons' elastic opening
    static constexpr double kPictureSeconds = 0.3; ///< the title picture's slide
    static constexpr double kPictureShift = 4;     ///< units right of the centre line, at rest
    static constexpr double kMarkedScale = 1.0;    ///< the marked button
    static constexpr double kUnmarkedScale = 0.8;  ///< the other one
    static constexpr int kMarkCooldown = 20;       ///< updates
    static constexpr int kInitialCooldown = 60;    ///< updates

    explicit Menu(Game& game);
    ~Menu() override;

    void startState() override;
    void update() override;
    void destroy() override;

    Game& game;
    Container backgroundContainer;
    std::unique_ptr<Image> skarTitle;
    std::unique_ptr<Image> wizardTitle;
    std::unique_ptr<Image> staffImage;
    Container buttonContainer;
    std::unique_ptr<Button> startButton;
    std::unique_ptr<Button> optionsButton;

    bool controllerAdded = false;
    int buttonSelected = 1;
    int selectCooldown = kInitialCooldown;
    bool stateStarted = false;

    /// Marks the selected button (scale 1) against the other (0.8); the title screen does
    /// it only when it is built with a controller attached.
    void setSelectedButton();
    void clearSelectedButton();

private:
    void init();
    void startButtons();
    void pauseState();
    void startTriggered();
    void optionsTriggered();
    void wordsArrived();
    void leave(int State);
    /// Controller selection over the two buttons, as on the other menu screens.
    void controllerSelection();
    bool leaving_ = false;

    ClockId wordsCall_ = 0;
};

} // namespace skarnel
