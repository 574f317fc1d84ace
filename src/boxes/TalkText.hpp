#pragma once
// The dialogue banner of the play screen: a strip near the top of the stage with the
// speaker's portrait and one page of text, up to three pages per talk. It grows in, turns
// a page on a touch or a tap of button 1 or 2 (each page takes input from its 46th update
// on), shrinks away after the last page and then raises `done`. It knows nothing of the
// game's pause; the play screen pauses, steps and removes it.
#include <memory>
#include <optional>
#include <string>

#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

class Game;

/// Owned by the play screen, built once per play screen and re-opened with init(). Owns its
/// banner picture, text field and portrait.
class TalkText final : public Container {
public:
    static constexpr int kArcher = 0;       ///< speaker types: portrait on the left
    static constexpr int kYellowKnight = 1; ///< portrait on the right, as for the next two
    static constexpr int kDragon = 2;
    static constexpr int kWizard = 3;
    static constexpr int kPageGuard = 45;       ///< updates a page ignores input for
    static constexpr int kClosingCount = -6000; ///< the count while shrinking: no input
    static constexpr double kZoomSeconds = 0.75;
    static constexpr double kBannerY = 55; ///< units from the top of the stage
    static constexpr double kTextWidth = 270;
    static constexpr double kTextHeight = 80;
    static constexpr double kTextY = -40;
    static constexpr double kTextSize = 24;

    explicit TalkText(Game& G);
    ~TalkText() override;

    /// Opens the banner on page 1 of Text by speaker Type. Page 2 is Text2 by Type2 when it is
    /// given; page 3 is Text3 by Type again when Text2 and Text3 are both given.
    void init(int Type, std::string Text, int Type2 = 0, std::optional<std::string> Text2 = {},
              std::optional<std::string> Text3 = {});
    /// One frame of the open banner: counts, turns pages and starts the close.
    void update();
    /// Shrinks the banner away; `done` is set at the end. Once per talk.
    void closeBox();
    /// Takes the banner apart and off its parent; nothing it scheduled acts afterwards.
    void destroy();

    Game& game;
    std::unique_ptr<Image> box; ///< "textBanner"
    std::unique_ptr<TextField> t;
    std::unique_ptr<Image> pic; ///< the portrait; keeps the size of "icon1"
    int type = 0;               ///< speaker of pages 1 and 3
    int type2 = 0;              ///< speaker of page 2
    int count = 0;              ///< updates since the page was shown
    bool done = false;
    int textNumber = 0; ///< the page shown: 1, 2 or 3
    std::optional<std::string> textString2;
    std::optional<std::string> textString3;

private:
    /// The portrait, its place and the text's place of a speaker type; other types keep them.
    void setSpeaker(int Type);

    bool closing_ = false; ///< from closeBox until the next init
};

} // namespace skarnel
