#include "platform/Sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace skarnel {

namespace {
struct MixerSpec {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

/// The open mixer's format; false (with the reason in `error`) when it is not open.
bool queryMixer(MixerSpec& spec, std::string* error) {
    if (Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels) != 0) return true;
    if (error) *error = "the mixer is not open";
    return false;
}
} // namespace

Sound::~Sound() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<Sound> Sound::load(const std::filesystem::path& file, std::string name,
                                   std::string* error) {
    MixerSpec spec;
    if (!queryMixer(spec, error)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    sound->name_ = std::move(name);
    sound->chunk_ = chunk;
    // The chunk holds samples already converted to the mixer's format.
    const double bytesPerSecond =
        static_cast<double>(spec.frequency) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    sound->length_ = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    return sound;
}

Music::~Music() {
    if (music_) Mix_FreeMusic(music_);
}

std::unique_ptr<Music> Music::load(const std::filesystem::path& file, std::string name,
                                   std::string* error) {
    MixerSpec spec;
    if (!queryMixer(spec, error)) return nullptr;
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    const double length = Mix_MusicDuration(music);
    if (length <= 0) {
        Mix_FreeMusic(music);
        if (error) *error = "the track's length is unknown";
        return nullptr;
    }
    auto track = std::make_unique<Music>();
    track->name_ = std::move(name);
    track->music_ = music;
    track->length_ = length;
    return track;
}

} // namespace skarnel
