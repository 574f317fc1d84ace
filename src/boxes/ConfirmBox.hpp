#pragma once
// The yes/no confirmation box of the data screen: a panel with a question, YES and NO. It
// slides up from below the screen, and once YES has done its save write, or NO was pressed,
// it slides out over the top. It reports to its host only through its public flags, which
// the host polls once per frame; it never calls its host.
#include <memory>
#include <string>

#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// The form both boxes share; each kind gives its message layout, its texts and its write.
/// Owned by its host screen, which builds it once and re-opens it with init(). Owns its
/// panel, message and buttons.
class ConfirmBox : public Container {
public:
    static constexpr double kButtonSize = 32;
    static constexpr double kYesY = 5; ///< YES's centre, units below the panel's middle
    static constexpr double kNoY = 60; ///< NO's centre
    static constexpr double kSlideSeconds = 0.5;

    /// Where the box is in one opening.
    enum class Phase { Hidden, SlidingIn, Asking, Confirmed, SlidingOut };

    /// The message field's place and size in the box (its origin is the panel's middle).
    struct MessageLayout {
        double x, y, width, height, fontSize;
    };

    ~ConfirmBox() override;

    /// Opens the box: the question again, the flags cleared, below the screen, sliding up;
    /// YES and NO are armed when the slide has ended. The host adds the box as its top child
    /// right after the call.
    void init();
    /// Disarms YES and NO and slides the box out; `done` is set at the end. Does nothing
    /// while the box is hidden or already sliding out.
    void closeBox();
    /// Takes the box apart; nothing it scheduled acts afterwards.
    void destroy();
    /// YES at scale 1, NO at 0.8 (a controller was attached at an opening).
    void setSelectedButton();

    Phase phase() const { return phase_; }

    Game& game;
    std::unique_ptr<Image> box;
    std::unique_ptr<TextField> t;
    std::unique_ptr<Button> resetButton; ///< YES
    std::unique_ptr<Button> menuButton;  ///< NO
    bool done = false;                   ///< set when the box has slid out of sight
    bool resetData = false;              ///< set when YES has written the save store
    bool buttonsStarted = false;         ///< true while YES and NO are armed
    bool controllerAdded = false;

protected:
    ConfirmBox(Game& game, MessageLayout layout, std::string question, std::string confirmed);
    /// YES's write to the save store, flushed.
    virtual void writeSave() = 0;

private:
    void resumeButtons();
    void stopButtons();
    void resetTriggered();
    void menuTriggered();
    void slideOut();

    std::string question_;
    std::string confirmed_;
    Phase phase_ = Phase::Hidden;
};

} // namespace skarnel
