#pragma once
// A pressable picture with an optional text label: a press is a touch that ends inside the
// picture after it began on the button.
#include <functional>
#include <string>

#include "platform/Container.hpp"
#include "platform/Image.hpp"
#include "platform/TextField.hpp"

namespace skarnel {

/// Owns its picture and label as members (its two children). Refers to its texture and
/// font, which the asset store owns.
class Button final : public Container {
public:
    /// The label fills the whole picture, centred, until setTextArea says otherwise.
    explicit Button(const Texture* picture, std::string text = {}, const BitmapFont* font = nullptr,
                    double fontSize = 0, std::uint32_t textColour = 0xFFFFFF);

    Image& picture() { return picture_; }
    const Image& picture() const { return picture_; }
    TextField& label() { return label_; }
    const TextField& label() const { return label_; }

    /// Shows another picture and takes its size.
    void setTexture(const Texture* texture);
    /// Places the label in a rectangle of the picture's coordinates.
    void setTextArea(const Rect& area);
    Rect textArea() const { return {label_.x, label_.y, label_.width(), label_.height()}; }

    /// Runs on a touch that ends inside the picture after it began on the button while armed.
    void onPress(std::function<void()> handler) { onPress_ = std::move(handler); }
    /// Armed buttons take touches; a disarmed one ignores them and forgets a press under way.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    /// True between a touch beginning on the armed button and its end.
    bool isDown() const { return down_; }

protected:
    void touched(const Touch& touch) override;

private:
    bool inside(const Touch& touch) const;

    Image picture_;
    TextField label_;
    std::function<void()> onPress_;
    bool enabled_ = true;
    bool down_ = false;
    long long touchId_ = 0;
};

} // namespace skarnel
