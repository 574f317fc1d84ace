#include "states/ScreenLook.hpp"

#include "code/Game.hpp"

namespace skarnel::screenlook {

std::unique_ptr<TextField> makeTitle(Game& game, std::string text, double fontSize, double y) {
    auto title = std::make_unique<TextField>(game.deviceWidth, kTitleHeight, std::move(text),
                                             &game.assets->font(kFont), fontSize, kTextColour);
    title->setHAlign(HAlign::Center);
    title->x = 0;
    title->y = y;
    title->touchable = false;
    return title;
}

std::unique_ptr<Button> makeButton(Game& game, std::string text, double fontSize, double x,
                                   double y, double labelShiftY) {
    auto button = std::make_unique<Button>(game.assets->texture(kButtonTexture), std::move(text),
                                           &game.assets->font(kFont), fontSize, kTextColour);
    Image& picture = button->picture();
    picture.smoothing = false;
    button->setTextArea({kLabelShiftX, labelShiftY, picture.width, picture.height});
    button->pivotX = picture.width / 2;
    button->pivotY = picture.height / 2;
    button->x = x;
    button->y = y;
    button->setEnabled(false);
    return button;
}

std::unique_ptr<Image> makePicture(Game& game, const char* texture, double x, double y,
                                   bool smoothing) {
    auto image = std::make_unique<Image>(game.assets->texture(texture));
    image->smoothing = smoothing;
    image->pivotX = image->width / 2;
    image->pivotY = image->height / 2;
    image->x = x;
    image->y = y;
    image->touchable = false;
    return image;
}

} // namespace skarnel::screenlook
