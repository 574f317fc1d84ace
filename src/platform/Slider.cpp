#include "platform/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace skarnel {

Slider::Slider(const Texture* track, const Texture* thumb) : track_(track), thumb_(thumb) {
    track_.smoothing = false;
    thumb_.smoothing = false;
    addChild(track_);
    addChild(thumb_);
    thumb_.y = (track_.height - thumb_.height) / 2;
    placeThumb();
}

void Slider::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
    placeThumb();
}

void Slider::setStep(double step) { step_ = std::max(0.0, step); }

void Slider::setPage(double page) { page_ = std::max(0.0, page); }

bool Slider::setValue(double value) {
    if (!std::isfinite(value)) return false;
    double v = std::clamp(value, minimum_, maximum_);
    if (step_ > 0) {
        v = minimum_ + std::round((v - minimum_) / step_) * step_;
        v = std::clamp(v, minimum_, maximum_);
    }
    if (v == value_) return false;
    value_ = v;
    placeThumb();
    if (onChange_) {
        const auto handler = onChange_; // the handler may replace itself
        handler();
    }
    return true;
}

void Slider::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        touchId_.reset();
        draggingThumb_ = false;
    }
}

double Slider::travel() const { return std::max(0.0, track_.width - thumb_.width); }

void Slider::placeThumb() {
    const double span = maximum_ - minimum_;
    const double ratio = span > 0 ? (value_ - minimum_) / span : 0;
    thumb_.x = travel() * ratio;
}

double Slider::valueAt(double localX) const {
    const double left = localX - thumb_.width / 2;
    const double t = travel();
    const double ratio = t > 0 ? std::clamp(left / t, 0.0, 1.0) : 0;
    return minimum_ + ratio * (maximum_ - minimum_);
}

void Slider::touched(const Touch& touch) {
    Container::touched(touch);
    if (!enabled_) return;
    Point local;
    const bool mapped = globalToLocal({touch.x, touch.y}, local);
    switch (touch.phase) {
    case TouchPhase::Began: {
        if (!mapped) return;
        touchId_ = touch.id;
        const double thumbLeft = thumb_.x;
        const double thumbRight = thumb_.x + thumb_.width;
        if (local.x >= thumbLeft && local.x <= thumbRight) {
            draggingThumb_ = true;
            grabOffset_ = local.x - (thumbLeft + thumb_.width / 2);
        } else {
            // A press on the track beside the thumb: one page toward the press.
            draggingThumb_ = false;
            const double direction = local.x < thumbLeft ? -1 : 1;
            setValue(value_ + direction * page_);
        }
        break;
    }
    case TouchPhase::Moved:
        if (touchId_ && *touchId_ == touch.id && draggingThumb_ && mapped) {
            setValue(valueAt(local.x - grabOffset_));
        }
        break;
    case TouchPhase::Ended:
        if (touchId_ && *touchId_ == touch.id) {
            if (draggingThumb_ && mapped) setValue(valueAt(local.x - grabOffset_));
            touchId_.reset();
            draggingThumb_ = false;
            if (onDragEnd_) {
                const auto handler = onDragEnd_;
                handler();
            }
        }
        break;
    case TouchPhase::Stationary:
        break;
    }
}

} // namespace skarnel
