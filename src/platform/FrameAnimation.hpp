#pragma once
// An image that steps through a list of textures at a frame rate while a clock advances it.
#include <functional>
#include <vector>

#include "platform/Image.hpp"
#include "platform/Lifetime.hpp"

namespace skarnel {

/// Refers to its textures (owned by the asset store). Playing from construction; it only
/// moves while something (a clock) calls advanceTime. Keeps the size of its first frame.
class FrameAnimation final : public Image, public IAnimatable {
public:
    /// frames: in display order; fps: frames per second (at most 0 holds the first frame).
    FrameAnimation(std::vector<const Texture*> frames, double fps);

    bool loop = true; ///< false: stops on the last frame and calls the completion handler

    void play(); ///< resumes; a finished non-looping animation starts over
    void stop(); ///< stays on the current frame
    bool playing() const { return playing_; }

    int frameCount() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    /// Shows frame `index` (clamped) and restarts its time.
    void setCurrentFrame(int index);
    double fps() const { return fps_; }
    /// Seconds the whole list takes once.
    double totalTime() const;

    /// Called once when a non-looping animation has shown its last frame for its full time.
    void onComplete(std::function<void()> handler) { onComplete_ = std::move(handler); }

    void advanceTime(double seconds) override;

private:
    void show(int index);

    std::vector<const Texture*> frames_;
    double fps_;
    double time_ = 0; ///< seconds into the list
    int current_ = 0;
    bool playing_ = true;
    bool finished_ = false;
    std::function<void()> onComplete_;
};

} // namespace skarnel
