#pragma once
// Sound effects and music tracks as the asset store holds them, and the volume transform that
// every start of a sound takes. Playing them is the sound system's (SoundSystem.hpp).
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace skarnel {

/// A loudness from 0 (silent) to 1 (full). Copied into a channel when a sound starts; handing
/// it to a playing channel again (SoundChannel::setVolumeTransform) changes that channel.
struct VolumeTransform {
    double volume = 1.0;
};

/// A decoded sound effect. Owned by the asset store; channels never refer to it after the
/// start, so a sound may be released while it still plays (the mixer stops it then).
class Sound final {
public:
    /// An empty sound: no samples, length 0. Playing it completes at the next tick.
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Decodes a WAV file with the open mixer. Gives null (and the reason in `error`) when the
    /// file cannot be read or the mixer is not open.
    static std::unique_ptr<Sound> load(const std::filesystem::path& file, std::string name,
                                       std::string* error);

    const std::string& name() const { return name_; }
    /// Length in seconds, from the decoded sample count.
    double length() const { return length_; }
    bool empty() const { return chunk_ == nullptr; }
    /// The mixer's chunk (opaque to the game); null for an empty sound.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr; ///< owned
    double length_ = 0;
};

/// A music track, streamed by the mixer. Owned by the asset store.
class Music final {
public:
    /// An empty track: length 0, plays nothing and completes at the next tick.
    Music() = default;
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens a WAV or OGG track with the open mixer. Gives null (and the reason in `error`)
    /// when the file cannot be read, the mixer is not open or the length is unknown.
    static std::unique_ptr<Music> load(const std::filesystem::path& file, std::string name,
                                       std::string* error);

    const std::string& name() const { return name_; }
    /// Length in seconds.
    double length() const { return length_; }
    bool empty() const { return music_ == nullptr; }
    /// The mixer's music (opaque to the game); null for an empty track.
    _Mix_Music* music() const { return music_; }

private:
    std::string name_;
    _Mix_Music* music_ = nullptr; ///< owned
    double length_ = 0;
};

} // namespace skarnel
