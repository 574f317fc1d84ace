#pragma once
// A horizontal slider: a thumb picture on one track picture, over a range of whole steps.
// Dragging the thumb moves the value one step at a time with the finger; a touch on the
// track beside the thumb moves it one page toward the touch. The value changes raise the
// change event; the end of every touch interaction raises the drag-end event.
#include <functional>
#include <optional>

#include "platform/Container.hpp"
#include "platform/Image.hpp"

namespace skarnel {

/// Owns its track and thumb pictures as members (its two children). Refers to their
/// textures, which the asset store owns.
class Slider final : public Container {
public:
    static constexpr double kDefaultMinimum = 0;
    static constexpr double kDefaultMaximum = 100;
    static constexpr double kDefaultStep = 1;  ///< value units per step
    static constexpr double kDefaultPage = 10; ///< value units per track press

    /// The track sets the slider's size; the thumb stands centred on the track's middle
    /// line, its left edge at the track's left end for the minimum and its right edge at the
    /// track's right end for the maximum. Both pictures use nearest-neighbour sampling.
    Slider(const Texture* track, const Texture* thumb);

    Image& track() { return track_; }
    Image& thumb() { return thumb_; }
    const Image& thumb() const { return thumb_; }

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double step() const { return step_; }
    double page() const { return page_; }
    /// Sets the range (maximum below minimum counts as minimum) and keeps the value in it.
    /// A change of the value this causes raises no event.
    void setRange(double minimum, double maximum);
    /// Step and page of at least 0 (0 step: any value).
    void setStep(double step);
    void setPage(double page);

    double value() const { return value_; }
    /// Takes the value, clamped to the range and rounded to the nearest step. Raises the
    /// change event when the value differs from the one it had; returns whether it did.
    bool setValue(double value);

    /// Runs after every change of the value. An empty function removes it.
    void onChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    /// Runs when a touch interaction that began on the slider ends (whether or not the value
    /// changed). An empty function removes it.
    void onDragEnd(std::function<void()> handler) { onDragEnd_ = std::move(handler); }

    /// A disabled slider ignores touches and forgets an interaction under way without
    /// raising the drag-end event. Setting the value still works.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    /// True between a touch beginning on the enabled slider and its end.
    bool isDragging() const { return touchId_.has_value(); }

protected:
    void touched(const Touch& touch) override;

private:
    /// The value whose thumb would have its middle at local x.
    double valueAt(double localX) const;
    void placeThumb();
    double travel() const; ///< local units the thumb's left edge can move

    Image track_;
    Image thumb_;
    double minimum_ = kDefaultMinimum;
    double maximum_ = kDefaultMaximum;
    double step_ = kDefaultStep;
    double page_ = kDefaultPage;
    double value_ = kDefaultMinimum;
    bool enabled_ = true;
    std::optional<long long> touchId_;
    bool draggingThumb_ = false;
    double grabOffset_ = 0; ///< local x of the finger minus the thumb's middle, at the grab
    std::function<void()> onChange_;
    std::function<void()> onDragEnd_;
};

} // namespace skarnel
