#pragma once
// One playing sound, as the game sees it: its position, stop, loudness and completion.
#include <functional>

#include "platform/Sound.hpp"

namespace skarnel {

class SoundSystem;

/// Owned by whoever started the sound (SoundSystem::playEffect / playMusic hand it over).
/// Destroying the channel does not stop the sound: it plays on unobserved. The sound system
/// must outlive its channels or, when it goes first, it leaves them stopped.
class SoundChannel final {
public:
    /// A channel that plays nothing (stopped, position 0).
    SoundChannel() = default;
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    /// Seconds from the start of the sound (the start position included). Advances with the
    /// sound system's ticks; stays where it was after a stop and at the length after the end.
    double position() const;
    /// True from the start until the completion or a stop.
    bool playing() const { return system_ != nullptr; }
    /// Stops the sound at once. No completion follows.
    void stop();
    /// Takes the transform's volume now, also while the sound plays.
    void setVolumeTransform(const VolumeTransform& transform);
    double volume() const { return volume_; }
    /// The one completion listener, called on the main thread from SoundSystem::tick when the
    /// sound has played to its end. It may destroy this channel and start other sounds.
    void onComplete(std::function<void()> listener) { onComplete_ = std::move(listener); }

private:
    friend class SoundSystem;

    SoundSystem* system_ = nullptr; ///< set while playing
    int voice_ = -1;
    double position_ = 0; ///< kept once the channel stops playing
    double volume_ = 1;
    std::function<void()> onComplete_;
};

} // namespace skarnel
