#pragma once
// Sound on SDL_mixer: 64 channels of overlapping effects and one music track.
//
// Positions and completions follow the ticks: the runtime calls tick(1/60) once per game
// tick, and a channel's position is the time its sound has been playing in ticks. Completions
// reach the game only inside tick(), on the main thread:
// - clock Mixer (a real audio device): the mixer's finished callbacks, which run on the audio
//   thread, only bump atomic counters; tick() sees them and raises the completions.
// - clock Ticks (headless runs on the dummy audio driver, or no audio at all): a sound
//   completes at the first tick at which its position reaches its length.
// Music streams through Mix_Music and starts at a position with Mix_FadeInMusicPos; only one
// track plays at a time, and starting one stops the previous one (without completion).
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Sound.hpp"
#include "platform/SoundChannel.hpp"

namespace skarnel {

enum class SoundClock {
    Auto,  ///< Ticks on the dummy audio driver or without audio, Mixer otherwise
    Ticks, ///< completions when the ticked position reaches the length
    Mixer, ///< completions from the mixer's finished callbacks
};

/// Opens the audio device and the mixer for its lifetime (one SoundSystem at a time). Must
/// outlive the asset store, whose sounds and tracks belong to the open mixer.
class SoundSystem final {
public:
    static constexpr int kEffectChannels = 64;
    static constexpr int kMixerFrequency = 44100;   ///< samples per second
    static constexpr int kMixerBufferFrames = 1024; ///< sample frames per audio callback

    explicit SoundSystem(SoundClock clock = SoundClock::Auto);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// Plays an effect once from position 0 at the transform's volume, on a free channel of
    /// 64. When all are busy the effect is dropped with a trace and the returned channel is
    /// already stopped. Never null.
    std::unique_ptr<SoundChannel> playEffect(const Sound& sound, const VolumeTransform& volume);

    /// Plays a track once from `startSeconds` (clamped to 0..length) at the transform's volume,
    /// stopping any track that plays. Never null.
    std::unique_ptr<SoundChannel> playMusic(const Music& music, double startSeconds,
                                            const VolumeTransform& volume);

    /// Advances every position by `seconds` and raises the completions that are due, in the
    /// order the sounds were started.
    void tick(double seconds);

    bool mixerOpen() const { return mixerOpen_; }
    SoundClock clock() const { return clock_; }
    /// How many of the 64 effect channels hold a sound that has not completed or stopped.
    int busyEffectChannels() const;

    /// 0..1 to the mixer's 0..128.
    static int mixerVolume(double volume);

private:
    friend class SoundChannel;
    enum class VoiceState { Free, Playing, Finished };
    struct Voice {
        VoiceState state = VoiceState::Free;
        SoundChannel* channel = nullptr; ///< the observer, if it still exists
        double startPosition = 0;        ///< seconds into the sound at the start
        double startTime = 0;            ///< now_ at the start
        double length = 0;
        bool mixerDriven = false;  ///< completion from the mixer's counter
        bool mixerPlaying = false; ///< the mixer was given the sound
        unsigned doneAtStart = 0;
        std::uint64_t sequence = 0;
    };
    static constexpr int kMusicVoice = kEffectChannels;

    std::unique_ptr<SoundChannel> start(int voice, double startPosition, double length,
                                        const VolumeTransform& volume);
    double positionOf(int voice) const;
    void stopVoice(int voice);
    void detach(int voice);
    void setVoiceVolume(int voice, double volume);
    void haltMixer(int voice);
    bool mixerFinished(int voice) const;

    std::array<Voice, kEffectChannels + 1> voices_{};
    double now_ = 0;
    std::uint64_t sequence_ = 0;
    bool audioInit_ = false;
    bool mixerOpen_ = false;
    SoundClock clock_ = SoundClock::Ticks;
};

} // namespace skarnel
