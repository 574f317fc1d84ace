#pragma once
// The credits screen: the studio's name, the people behind the game, two link icons that
// open the studio's pages in the system browser, and BACK to the options screen (also
// when the end of the game led here).
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "interfaces/IState.hpp"
#include "platform/Button.hpp"
#include "platform/Container.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// Owned by Game while it is the current or the outgoing screen. Owns its title, text,
/// buttons and containers; borrows the menu backdrop between its build and its destroy.
class Credits final : public Container, public IState {
public:
    static constexpr double kTitleSize = 50;
    static constexpr double kBodyWidth = 180; ///< units
    static constexpr double kBodyHeight = 180;
    static constexpr double kBodySize = 16;
    static constexpr int kStops = 3;
    static constexpr int kFirstStop = 3;        ///< BACK
    static constexpr int kInitialCooldown = 60; ///< updates
    static constexpr int kConfirmCooldown = 20; ///< updates

    static constexpr const char* kStudio = "VARNHOLD ARTS";
    static constexpr const char* kArtist = "Mira Holt";
    static constexpr const char* kProgrammer = "Jonas Varn";
    static constexpr const char* kComposer = "Elin Strand";

    /// Environment variables holding the two link addresses; each wins over the config file.
    static constexpr const char* kLinkVariables[2] = {"SKARNEL_LINK_1", "SKARNEL_LINK_2"};
    /// Their fields in the config file.
    static constexpr const char* kLinkFields[2] = {"link1", "link2"};

    /// The two addresses, each from its environment variable when set and not empty, else
    /// from the config file "<saveFolder>/config.json" (which may be absent); empty when
    /// neither gives one.
    static std::array<std::string, 2> configuredLinks(const std::filesystem::path& configFile);

    explicit Credits(Game& game);
    ~Credits() override;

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
    std::unique_ptr<TextField> bodyText;
    Container buttonContainer;
    std::unique_ptr<Button> facebookButton; ///< the first link icon
    std::unique_ptr<Button> twitterButton;  ///< the second link icon
    std::unique_ptr<Button> menuButton;

    bool controllerAdded = false;
    int buttonSelected = kFirstStop;
    int selectCooldown = kInitialCooldown;
    bool stateStarted = false;
    /// The addresses the icons open (read when the screen is made).
    std::array<std::string, 2> links;

private:
    void init();
    void startButtons();
    void pauseState();
    void menuTriggered();
    void facebookTriggered();
    void twitterTriggered();
    void openLink(int index);
    void leave(bool withSound);
    std::array<DisplayObject*, kStops> stops();

    bool built_ = false;
    bool leaving_ = false;
};

} // namespace skarnel
