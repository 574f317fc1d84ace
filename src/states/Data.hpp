#pragma once
// The data screen: CLEAR DATA and RESET CHARACTER, each behind a yes/no box that slides over
// the screen, and BACK to the options screen. It is worked by touch and the back key; a
// controller attached at its build only shows the first button marked.
#include <memory>

#include "boxes/CharReset.hpp"
#include "boxes/DeleteData.hpp"
#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Clock.hpp"
#include "platform/Container.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// Owned by Game while it is the current or the outgoing screen. Owns its title, buttons,
/// containers and both boxes; borrows the menu backdrop between its build and its destroy.
class Data final : public Container, public IState {
public:
    static constexpr double kTitleSize = 50;
    static constexpr double kOpenDelay = 0.15;  ///< seconds after startState
    static constexpr double kOpenSeconds = 1.0; ///< the column's elastic opening
    static constexpr double kCloseDelay = 2.0;  ///< seconds a box shows its result after YES

    explicit Data(Game& game);
    ~Data() override;

    void startState() override;
    void update() override;
    void destroy() override;

    /// Arms the three buttons.
    void startButtons();
    /// The marking at build: CLEAR DATA at scale 1, BACK at 0.8 (RESET CHARACTER keeps 1).
    void setSelectedButton();

    Game& game;
    Container backgroundContainer;
    std::unique_ptr<TextField> titleText;
    Container rightButtonContainer;
    std::unique_ptr<Button> clearButton;
    std::unique_ptr<Button> charResetButton;
    std::unique_ptr<Button> menuButton;
    std::unique_ptr<DeleteData> deleteData;
    std::unique_ptr<CharReset> charReset;
    bool deleteDataOpen = false;
    bool charResetOpen = false;
    bool controllerAdded = false;
    bool stateStarted = false;

private:
    void init();
    void pauseState();
    void clearTriggered();
    void charResetTriggered();
    void menuTriggered();
    void openBox(ConfirmBox& box, bool& open);
    /// Polls an open box: schedules its close after YES, takes it off once it is done.
    void pollBox(ConfirmBox& box, bool& open, ClockId& closeCall);
    void leave();

    bool leaving_ = false;
    ClockId openCall_ = 0;
    ClockId deleteCloseCall_ = 0;
    ClockId resetCloseCall_ = 0;
};

} // namespace skarnel
