#pragma once
// The loading screen: loads both asset folders behind the splash picture and a loading bar,
// reads the level document, starts the music, has the root create its managers and fades
// to the title screen.
#include <memory>

#include "interfaces/IState.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/Quad.hpp"

namespace pugi {
class xml_document;
}

namespace skarnel {

class Game;

/// Owns its bar, its bar background and the splash picture.
class Load final : public Container, public IState {
public:
    static constexpr double kBarWidth = 228; ///< units
    static constexpr double kBarHeight = 3;
    static constexpr std::uint32_t kBarBackgroundColour = 0x002D4F;
    static constexpr std::uint32_t kBarColour = 0x6DBFFD;

    explicit Load(Game& game);
    ~Load() override;

    void startState() override {}
    void update() override {}
    void destroy() override;

    /// Reads the level document into the root's level tables.
    void parseXML(const pugi::xml_document& xml);

    Game& game;
    Quad loadingBarBackground{kBarWidth, kBarHeight, kBarBackgroundColour};
    Quad loadingBar{kBarWidth, kBarHeight, kBarColour};
    std::unique_ptr<Image> splashScreen;

private:
    void init();
    void loadAssets();
    void loadingEnded();
    /// A pack folder that is missing ends start-up with a message naming it.
    bool requireFolder(const char* pack);
};

} // namespace skarnel
