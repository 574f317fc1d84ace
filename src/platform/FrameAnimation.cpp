/*
 * Turns elapsed seconds into a frame index and swaps the image's texture when that index changes.
 * advanceTime drives it: time_ grows, then wraps or ends at totalTime, while show keeps current_
 * and the texture in step. A finished run also stops playing; play rewinds it, whereas
 * setCurrentFrame clears the finished state without resuming.
 */
#include "platform/FrameAnimation.hpp"

#include <algorithm>
#include <cmath>

namespace skarnel {

namespace {
// Seconds of rounding forgiven at frame and loop boundaries, so that 5 ticks of 1/60 s at
// 12 fps land exactly on the next frame.
constexpr double kTimeSlack = 1e-9;
} // namespace

// The base is initialised before frames_ takes over the vector, so frames.front() still reads the
// full list.
FrameAnimation::FrameAnimation(std::vector<const Texture*> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps) {}

double FrameAnimation::totalTime() const {
    return fps_ > 0 ? static_cast<double>(frames_.size()) / fps_ : 0;
}

void FrameAnimation::play() {
    if (finished_) {
        finished_ = false;
        time_ = 0;
        show(0);
    }
    playing_ = true;
}

void FrameAnimation::stop() { playing_ = false; }

void FrameAnimation::setCurrentFrame(int index) {
    if (frames_.empty()) {
        return;
    }
    index = std::clamp(index, 0, frameCount() - 1);
    finished_ = false;
    time_ = fps_ > 0 ? index / fps_ : 0;
    show(index);
}

void FrameAnimation::show(int index) {
    current_ = index;
    setTexture(frames_[static_cast<std::size_t>(index)]);
}

void FrameAnimation::advanceTime(double seconds) {
    if (!playing_ || finished_ || frames_.empty() || fps_ <= 0 || seconds <= 0) {
        return;
    }
    const double total = totalTime();
    time_ += seconds;
    if (time_ + kTimeSlack >= total) {
        if (loop) {
            // Keeps the overshoot: with 4 frames at 8 fps, 0.55 s wraps to 0.05 s.
            time_ = std::fmod(time_, total);
            if (total - time_ < kTimeSlack) {
                time_ = 0;
            }
        } else {
            time_ = total;
            show(frameCount() - 1);
            finished_ = true;
            playing_ = false;
            if (onComplete_) {
                // Runs a copy, so the handler may replace onComplete_ or call play again.
                const auto handler = onComplete_;
                handler();
            }
            return;
        }
    }
    const int index =
        std::min(frameCount() - 1, static_cast<int>(std::floor((time_ + kTimeSlack) * fps_)));
    if (index != current_) {
        show(index);
    }
}

} // namespace skarnel
