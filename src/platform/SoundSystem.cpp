#include "platform/SoundSystem.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/Trace.hpp"

namespace skarnel {
namespace {

// The mixer's finished callbacks carry no user data, so their counters live here. The audio
// thread only increments them; the main thread compares them with the value at each start.
std::atomic<unsigned> channelDone[SoundSystem::kEffectChannels];
std::atomic<unsigned> musicDone{0};
bool systemExists = false;

constexpr double kPositionEpsilon = 1e-9; // seconds; absorbs the sum of 1/60 steps

void SDLCALL onChannelFinished(int channel) {
    if (channel >= 0 && channel < SoundSystem::kEffectChannels) {
        channelDone[channel].fetch_add(1, std::memory_order_release);
    }
}

void SDLCALL onMusicFinished() { musicDone.fetch_add(1, std::memory_order_release); }

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace

int SoundSystem::mixerVolume(double volume) {
    return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME));
}

SoundSystem::SoundSystem(SoundClock clock) {
    if (systemExists) throw std::logic_error("only one SoundSystem may exist at a time");
    systemExists = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audioInit_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, 2, kMixerBufferFrames) == 0) {
            mixerOpen_ = true;
            Mix_AllocateChannels(kEffectChannels);
            Mix_ChannelFinished(onChannelFinished);
            Mix_HookMusicFinished(onMusicFinished);
        } else {
            trace(std::string("sound: the mixer did not open: ") + Mix_GetError());
        }
    } else {
        trace(std::string("sound: no audio: ") + SDL_GetError());
    }
    const char* driver = audioInit_ ? SDL_GetCurrentAudioDriver() : nullptr;
    const bool dummy = driver == nullptr || std::strcmp(driver, "dummy") == 0;
    if (clock == SoundClock::Auto) {
        clock_ = (mixerOpen_ && !dummy) ? SoundClock::Mixer : SoundClock::Ticks;
    } else if (clock == SoundClock::Mixer && !mixerOpen_) {
        trace("sound: no mixer, completions follow the ticks");
        clock_ = SoundClock::Ticks;
    } else {
        clock_ = clock;
    }
}

SoundSystem::~SoundSystem() {
    for (int i = 0; i <= kMusicVoice; ++i) {
        if (voices_[i].channel) {
            voices_[i].channel->position_ = positionOf(i);
            voices_[i].channel->system_ = nullptr;
            voices_[i].channel->voice_ = -1;
        }
    }
    if (mixerOpen_) {
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    if (audioInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    systemExists = false;
}

std::unique_ptr<SoundChannel> SoundSystem::playEffect(const Sound& sound,
                                                      const VolumeTransform& volume) {
    int free = -1;
    for (int i = 0; i < kEffectChannels; ++i) {
        if (voices_[i].state == VoiceState::Free) {
            free = i;
            break;
        }
    }
    if (free < 0) {
        trace("sound: all " + std::to_string(kEffectChannels) + " effect channels are busy, \"" +
              sound.name() + "\" dropped");
        auto dropped = std::make_unique<SoundChannel>();
        dropped->volume_ = clamp01(volume.volume);
        return dropped;
    }
    auto channel = start(free, 0, sound.length(), volume);
    Voice& v = voices_[free];
    if (mixerOpen_ && sound.chunk()) {
        Mix_HaltChannel(free); // settles the counter of whatever played here before
        v.doneAtStart = channelDone[free].load(std::memory_order_acquire);
        Mix_Volume(free, mixerVolume(volume.volume));
        if (Mix_PlayChannel(free, sound.chunk(), 0) >= 0) {
            v.mixerPlaying = true;
            v.mixerDriven = clock_ == SoundClock::Mixer;
        } else {
            trace(std::string("sound: \"") + sound.name() + "\" did not start: " + Mix_GetError());
        }
    }
    return channel;
}

std::unique_ptr<SoundChannel> SoundSystem::playMusic(const Music& music, double startSeconds,
                                                     const VolumeTransform& volume) {
    if (voices_[kMusicVoice].state != VoiceState::Free) stopVoice(kMusicVoice);
    const double from =
        startSeconds < 0 ? 0 : (startSeconds > music.length() ? music.length() : startSeconds);
    auto channel = start(kMusicVoice, from, music.length(), volume);
    Voice& v = voices_[kMusicVoice];
    if (mixerOpen_ && music.music()) {
        Mix_HaltMusic();
        v.doneAtStart = musicDone.load(std::memory_order_acquire);
        Mix_VolumeMusic(mixerVolume(volume.volume));
        // Loop count 0: the track plays once.
        if (Mix_FadeInMusicPos(music.music(), 0, 0, from) == 0) {
            v.mixerPlaying = true;
            v.mixerDriven = clock_ == SoundClock::Mixer;
        } else {
            trace(std::string("sound: music \"") + music.name() +
                  "\" did not start: " + Mix_GetError());
        }
    }
    return channel;
}

std::unique_ptr<SoundChannel> SoundSystem::start(int voice, double startPosition, double length,
                                                 const VolumeTransform& volume) {
    auto channel = std::make_unique<SoundChannel>();
    channel->system_ = this;
    channel->voice_ = voice;
    channel->volume_ = clamp01(volume.volume);
    Voice& v = voices_[voice];
    v = Voice{};
    v.state = VoiceState::Playing;
    v.channel = channel.get();
    v.startPosition = startPosition;
    v.startTime = now_;
    v.length = length;
    v.sequence = ++sequence_;
    return channel;
}

double SoundSystem::positionOf(int voice) const {
    const Voice& v = voices_[voice];
    const double p = v.startPosition + (now_ - v.startTime);
    return p > v.length ? v.length : p;
}

bool SoundSystem::mixerFinished(int voice) const {
    const Voice& v = voices_[voice];
    const unsigned now = voice == kMusicVoice ? musicDone.load(std::memory_order_acquire)
                                              : channelDone[voice].load(std::memory_order_acquire);
    return now != v.doneAtStart;
}

void SoundSystem::haltMixer(int voice) {
    Voice& v = voices_[voice];
    if (!v.mixerPlaying) return;
    v.mixerPlaying = false;
    if (voice == kMusicVoice) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(voice);
    }
}

void SoundSystem::tick(double seconds) {
    now_ += seconds;
    for (int i = 0; i <= kMusicVoice; ++i) {
        Voice& v = voices_[i];
        if (v.state != VoiceState::Playing) continue;
        const bool done =
            v.mixerDriven ? mixerFinished(i)
                          : v.startPosition + (now_ - v.startTime) >= v.length - kPositionEpsilon;
        if (!done) continue;
        v.state = VoiceState::Finished;
        if (v.mixerDriven) {
            v.mixerPlaying = false;
        } else {
            haltMixer(i); // keeps a headless mixer in step with the ticks
        }
    }
    // Completions in start order. A listener may start, stop or drop any channel, so the
    // next finished voice is searched afresh each time.
    for (;;) {
        int next = -1;
        for (int i = 0; i <= kMusicVoice; ++i) {
            if (voices_[i].state == VoiceState::Finished &&
                (next < 0 || voices_[i].sequence < voices_[next].sequence)) {
                next = i;
            }
        }
        if (next < 0) break;
        Voice& v = voices_[next];
        v.state = VoiceState::Free;
        SoundChannel* channel = v.channel;
        v.channel = nullptr;
        if (!channel) continue;
        channel->position_ = v.length;
        channel->system_ = nullptr;
        channel->voice_ = -1;
        std::function<void()> listener = channel->onComplete_; // the channel may die inside
        if (listener) listener();
    }
}

void SoundSystem::stopVoice(int voice) {
    Voice& v = voices_[voice];
    if (v.state == VoiceState::Free) return;
    if (v.channel) {
        v.channel->position_ = positionOf(voice);
        v.channel->system_ = nullptr;
        v.channel->voice_ = -1;
        v.channel = nullptr;
    }
    haltMixer(voice);
    v.state = VoiceState::Free;
}

void SoundSystem::detach(int voice) { voices_[voice].channel = nullptr; }

void SoundSystem::setVoiceVolume(int voice, double volume) {
    if (!mixerOpen_ || !voices_[voice].mixerPlaying) return;
    if (voice == kMusicVoice) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else {
        Mix_Volume(voice, mixerVolume(volume));
    }
}

int SoundSystem::busyEffectChannels() const {
    int n = 0;
    for (int i = 0; i < kEffectChannels; ++i)
        n += voices_[i].state != VoiceState::Free ? 1 : 0;
    return n;
}

} // namespace skarnel
