/*
 * Joins a picture and a label in one container and turns touches into presses. The touch that
 * began last is remembered by its id, and the press handler runs when that same touch ends inside
 * the picture with the button still enabled.
 */
#include "platform/Button.hpp"

namespace skarnel {

Button::Button(const Texture* picture, std::string text, const BitmapFont* font, double fontSize,
               std::uint32_t textColour)
    : picture_(picture),
      label_(picture_.width, picture_.height, std::move(text), font, fontSize, textColour) {
    // Hit testing passes over the label, so a touch on the text reaches the picture beneath it.
    label_.touchable = false;
    addChild(picture_);
    addChild(label_);
}

void Button::setTexture(const Texture* texture) {
    picture_.setTexture(texture);
    picture_.readjustSize();
}

void Button::setTextArea(const Rect& area) {
    label_.x = area.x;
    label_.y = area.y;
    label_.setSize(area.w, area.h);
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        down_ = false;
    }
}

// Coordinates can be converted in a detached tree too, hence the separate stage test.
bool Button::inside(const Touch& touch) const {
    Point local;
    if (!onStage() || !globalToLocal({touch.x, touch.y}, local)) {
        return false;
    }
    return Rect{0, 0, picture_.width, picture_.height}.contains(local);
}

void Button::touched(const Touch& touch) {
    Container::touched(touch);
    if (!enabled_) {
        return;
    }
    switch (touch.phase) {
    case TouchPhase::Began:
        down_ = true;
        touchId_ = touch.id;
        break;
    case TouchPhase::Ended:
        // A second touch beginning during a press takes over touchId_, so the first one's end is
        // ignored.
        if (down_ && touch.id == touchId_) {
            down_ = false;
            if (inside(touch) && onPress_) {
                const auto handler = onPress_; // the handler may replace itself or end the button
                handler();
            }
        }
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        break;
    }
}

} // namespace skarnel
