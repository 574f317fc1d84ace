/*
 * Runs one talk as a small page machine stepped by update(): init stores the pages and starts the
 * growth, input moves textNumber from 1 to 2 to 3, and closeBox shrinks the banner and raises done
 * when its tween ends. The count gates the input throughout: it restarts at 0 for each page and
 * drops far below the guard while closing. The tweens run in the platform juggler under this
 * object, so init, closeBox, destroy and the destructor remove whatever is still running.
 */
#include "boxes/TalkText.hpp"

#include "code/Game.hpp"
#include "managers/ControlManager.hpp"
#include "platform/Easing.hpp"
#include "platform/Tween.hpp"
#include "states/ScreenLook.hpp"

namespace skarnel {

namespace {
constexpr const char* kBannerTexture = "textBanner";
constexpr const char* kPortraitBase = "icon1"; ///< the portrait is built on it and keeps its size

/// Where a speaker's portrait and the text stand, in units from the banner's centre.
struct Speaker {
    const char* portrait;
    double portraitX;
    double textX;
};
// Indexed by the speaker type, so the order must match the type constants of the class. The text
// field is 270 units wide: for the archer it runs from -94 to 176, for the others from -166 to
// 104.
constexpr Speaker kSpeakers[] = {
    {"iconArcher", -140, -94},       // the archer, on the left
    {"iconYellowKnight", 142, -166}, // the knight
    {"icon3", 142, -166},            // the dragon
    {"icon1", 142, -166},            // the final boss
};
} // namespace

TalkText::TalkText(Game& g) : game(g) {
    box = std::make_unique<Image>(game.assets->texture(kBannerTexture));
    box->smoothing = false;
    box->pivotX = box->width / 2;
    box->pivotY = box->height / 2;
    box->touchable = false;
    addChild(*box);

    t = std::make_unique<TextField>(kTextWidth, kTextHeight, "",
                                    &game.assets->font(screenlook::kFont), kTextSize,
                                    screenlook::kTextColour);
    t->setHAlign(HAlign::Left);
    t->setVAlign(VAlign::Center);
    t->y = kTextY;
    t->touchable = false;
    addChild(*t);

    pic = std::make_unique<Image>(game.assets->texture(kPortraitBase));
    pic->smoothing = false;
    pic->pivotX = pic->width / 2;
    pic->pivotY = pic->height / 2;
    pic->touchable = false;
    addChild(*pic);
    touchable = false;
}

TalkText::~TalkText() { game.platform.juggler.removeTweens(this); }

void TalkText::setSpeaker(int Type) {
    if (Type < 0 || Type >= static_cast<int>(std::size(kSpeakers))) return;
    const Speaker& s = kSpeakers[Type];
    pic->setTexture(game.assets->texture(s.portrait));
    pic->x = s.portraitX;
    t->x = s.textX;
}

void TalkText::init(int Type, std::string Text, int Type2, std::optional<std::string> Text2,
                    std::optional<std::string> Text3) {
    // Without this, a shrink left over from an earlier talk could still scale the banner down and
    // set done during the new one.
    game.platform.juggler.removeTweens(this);
    type = Type;
    setSpeaker(Type);
    t->setText(std::move(Text));
    textNumber = 1;
    type2 = Type2;
    textString2 = std::move(Text2);
    textString3 = std::move(Text3);
    count = 0;
    done = false;
    closing_ = false;

    x = game.deviceWidth * 0.5;
    y = kBannerY;
    scaleX = scaleY = 0;
    Tween grow(this, lifetime(), kZoomSeconds, easing::easeInOut);
    grow.animate(&scaleX, 1.0).animate(&scaleY, 1.0);
    game.platform.juggler.add(std::move(grow));
}

void TalkText::update() {
    ++count;
    const ControlManager* controls = game.controlManager.get();
    // The first 45 updates of a page end here, so the touch that turned one page cannot turn the
    // next at once; if touching stays true, the next turn comes on the 46th update.
    if (count <= kPageGuard || !controls) return;
    if (!controls->touching && !controls->b1Tap() && !controls->b2Tap()) return;
    switch (textNumber) {
    case 1:
        if (!textString2) {
            closeBox();
            return;
        }
        count = 0;
        textNumber = 2;
        t->setText(*textString2);
        setSpeaker(type2);
        return;
    case 2:
        if (!textString3) {
            closeBox();
            return;
        }
        count = 0;
        textNumber = 3;
        t->setText(*textString3);
        setSpeaker(type);
        return;
    default:
        closeBox();
        return;
    }
}

void TalkText::closeBox() {
    if (closing_) return;
    closing_ = true;
    // update() goes on counting up from -6000, so input stays shut for 6045 updates unless init
    // resets the count.
    count = kClosingCount;
    game.platform.juggler.removeTweens(this); // a growth still under way ends here
    Tween shrink(this, lifetime(), kZoomSeconds, easing::easeInOut);
    shrink.animate(&scaleX, 0.0).animate(&scaleY, 0.0).onComplete([this] { done = true; });
    game.platform.juggler.add(std::move(shrink));
}

// box, t and pic are null afterwards, so neither init nor a page turn may follow.
void TalkText::destroy() {
    game.platform.juggler.removeTweens(this);
    box.reset();
    t.reset();
    pic.reset();
    removeChildren();
    removeFromParent();
}

} // namespace skarnel
