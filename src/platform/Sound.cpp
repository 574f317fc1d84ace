#include "platform/Sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace skarnel {

Sound::~Sound() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<Sound> Sound::load(const std::filesystem::path& file, std::string name,
                                   std::string* error) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        if (error) *error = "the mixer is not open";
        return nullptr;
    }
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
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    sound->length_ = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    return sound;
}

Music::~Music() {
    if (music_) Mix_FreeMusic(music_);
}

std::unique_ptr<Music> Music::load(const std::filesystem::path& file, std::string name,
                                   std::string* error) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        if (error) *error = "the mixer is not open";
        return nullptr;
    }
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
