/*
 * Checks how sounds start, advance, end and report their end, reading SDL_mixer's own levels where
 * volume matters. Each test builds its own system, plays a sound or a track through it and
 * inspects the channel it gets back. Apart from the last test they run on the tick clock, where
 * time moves by the seconds given to tick(), so lengths and ends can be counted exactly.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Sound.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(SKARNEL_TEST_FIXTURES) / "assets" / "pack";
// The fixture lengths come out as whole ticks: 0.05 s is 3, 0.1 s is 6 and 0.25 s is 15.
constexpr double kTick = 1.0 / 60.0; // seconds

// The file's stem becomes the name, so "jump.wav" is loaded as "jump". A failed load is recorded
// with EXPECT, because the ASSERT macros return without a value and cannot stand in a function
// that returns a pointer.
std::unique_ptr<Sound> loadSound(const char* file) {
    std::string error;
    auto s = Sound::load(kPack / "sounds" / file, fs::path(file).stem().string(), &error);
    EXPECT_NE(s, nullptr) << error;
    return s;
}

std::unique_ptr<Music> loadMusic(const char* file) {
    std::string error;
    auto m = Music::load(kPack / "music" / file, fs::path(file).stem().string(), &error);
    EXPECT_NE(m, nullptr) << error;
    return m;
}

/// Ticks until `done` holds, at most `limit` ticks; gives the ticks taken.
template <class Done> int tickUntil(SoundSystem& sound, Done done, int limit = 600) {
    // The condition is tested before each tick, so one that already holds gives 0, while a result
    // equal to `limit` can mean that it never came true.
    int n = 0;
    while (!done() && n < limit) {
        sound.tick(kTick);
        ++n;
    }
    return n;
}

TEST(SoundSystem, TwoEffectsStartedInTheSameTickBothPlayToTheirEnd) {
    SoundSystem sound(SoundClock::Ticks);
    ASSERT_TRUE(sound.mixerOpen());
    auto jump = loadSound("jump.wav"); // 0.1 s
    int completedA = 0;
    int completedB = 0;
    auto a = sound.playEffect(*jump, VolumeTransform{0.8});
    auto b = sound.playEffect(*jump, VolumeTransform{0.8});
    a->onComplete([&] { ++completedA; });
    b->onComplete([&] { ++completedB; });
    EXPECT_EQ(sound.busyEffectChannels(), 2);
    EXPECT_DOUBLE_EQ(a->position(), 0.0);

    for (int i = 0; i < 3; ++i)
        sound.tick(kTick);
    EXPECT_NEAR(a->position(), 0.05, 1e-9);
    EXPECT_NEAR(b->position(), 0.05, 1e-9);
    EXPECT_TRUE(a->playing() && b->playing()) << "the second effect does not cut the first";

    // 0.1 s is six ticks.
    for (int i = 0; i < 2; ++i)
        sound.tick(kTick);
    // Five ticks make about 0.083 s, so neither end is due yet; the sixth reaches 0.1 s and raises
    // both.
    EXPECT_EQ(completedA + completedB, 0);
    sound.tick(kTick);
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(completedB, 1);
    EXPECT_FALSE(a->playing());
    // A finished effect keeps its full length as its position and does not fall back to 0.
    EXPECT_NEAR(a->position(), jump->length(), 1e-9);
    EXPECT_EQ(sound.busyEffectChannels(), 0);
    for (int i = 0; i < 10; ++i)
        sound.tick(kTick);
    EXPECT_EQ(completedA, 1) << "a completion comes once";
}

TEST(SoundSystem, MusicCompletionComesOnTheMainThreadAndRestartsTheTrack) {
    SoundSystem sound(SoundClock::Ticks);
    auto music = loadMusic("music1.wav"); // 0.25 s
    const VolumeTransform volume{0.5};
    std::unique_ptr<SoundChannel> channel;
    std::vector<std::thread::id> threads;
    // A std::function rather than a plain lambda, because the listener has to call `start` again
    // by name. On a restart the assignment to `channel` destroys the very channel whose completion
    // is being raised, so the system has to cope with losing it in the middle of the callback.
    std::function<void()> start = [&] {
        // As the game does: the completion starts the track again and drops the old channel.
        channel = sound.playMusic(*music, 0, volume);
        channel->onComplete([&] {
            threads.push_back(std::this_thread::get_id());
            start();
        });
    };
    start();
    const int firstTicks = tickUntil(sound, [&] { return threads.size() == 1; });
    EXPECT_EQ(firstTicks, 15); // 0.25 s
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->playing()) << "the completion started the track again";
    // The tick that ended the old run adds none of its time to the new one.
    EXPECT_DOUBLE_EQ(channel->position(), 0.0);
    tickUntil(sound, [&] { return threads.size() == 2; });
    ASSERT_EQ(threads.size(), 2u);
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(channel->playing());
}

TEST(SoundSystem, MusicStartsAtAPositionAndOnlyOneTrackPlays) {
    SoundSystem sound(SoundClock::Ticks);
    auto music = loadMusic("music1.wav");
    int completedFirst = 0;
    int completedSecond = 0;
    auto first = sound.playMusic(*music, 0, VolumeTransform{});
    first->onComplete([&] { ++completedFirst; });
    sound.tick(kTick);
    auto second = sound.playMusic(*music, 0.2, VolumeTransform{});
    second->onComplete([&] { ++completedSecond; });
    EXPECT_FALSE(first->playing()) << "a new track stops the old one";
    EXPECT_NEAR(first->position(), kTick, 1e-9);
    EXPECT_NEAR(second->position(), 0.2, 1e-9);
    EXPECT_EQ(tickUntil(sound, [&] { return completedSecond == 1; }), 3); // 0.05 s left
    // Being replaced counts as a stop, not as an end, so the first track's listener stays silent.
    EXPECT_EQ(completedFirst, 0);

    auto past = sound.playMusic(*music, 9.0, VolumeTransform{});
    EXPECT_NEAR(past->position(), music->length(), 1e-9) << "the start is clamped to the length";
}

TEST(SoundSystem, ANewVolumeTransformAppliesToThePlayingMusicAtOnce) {
    SoundSystem sound(SoundClock::Ticks);
    auto music = loadMusic("music1.wav");
    VolumeTransform volume{0.5};
    auto channel = sound.playMusic(*music, 0, volume);
    // Passing -1 makes SDL_mixer report the level without changing it. Its scale runs to 128, so
    // 0.5 reads as 64 and 0.25 as 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    sound.tick(kTick);
    volume.volume = 0.25;
    channel->setVolumeTransform(volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
    EXPECT_TRUE(channel->playing());
    struct Case {
        double volume;
        int mixer;
    };
    // Out-of-range levels are clamped, so -1 gives 0 and 2 gives 128; in between the fraction is
    // lost, as 0.8 * 128 = 102.4 becomes 102.
    for (const Case c : {Case{0, 0}, Case{1, 128}, Case{0.8, 102}, Case{-1, 0}, Case{2, 128}}) {
        EXPECT_EQ(SoundSystem::mixerVolume(c.volume), c.mixer) << c.volume;
    }
}

TEST(SoundSystem, EachEffectKeepsTheVolumeItStartedWith) {
    SoundSystem sound(SoundClock::Ticks);
    auto jump = loadSound("jump.wav");
    VolumeTransform effects{0.8};
    auto first = sound.playEffect(*jump, effects); // the lowest free channel: 0
    effects.volume = 0.25;                         // a new effects level...
    auto second = sound.playEffect(*jump, effects);
    EXPECT_EQ(Mix_Volume(0, -1), 102) << "...leaves the playing effect alone";
    EXPECT_EQ(Mix_Volume(1, -1), 32);
    EXPECT_DOUBLE_EQ(first->volume(), 0.8);
    // A channel's transform reaches just its own mixer channel: number 1 goes from 32 to 128 while
    // number 0 stays at 102.
    second->setVolumeTransform(VolumeTransform{1.0});
    EXPECT_EQ(Mix_Volume(1, -1), 128);
    EXPECT_EQ(Mix_Volume(0, -1), 102);
}

TEST(SoundSystem, StopEndsASoundWithoutCompletionAndDroppingAChannelDoesNot) {
    SoundSystem sound(SoundClock::Ticks);
    auto jump = loadSound("jump.wav");
    int completed = 0;
    auto stopped = sound.playEffect(*jump, VolumeTransform{});
    stopped->onComplete([&] { ++completed; });
    sound.tick(kTick);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    EXPECT_NEAR(stopped->position(), kTick, 1e-9);
    // Nobody watches this one any more; it plays on and frees its channel at its end.
    sound.playEffect(*jump, VolumeTransform{}).reset();
    EXPECT_EQ(sound.busyEffectChannels(), 1);
    for (int i = 0; i < 10; ++i)
        sound.tick(kTick);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(stopped->position(), kTick, 1e-9);
    EXPECT_EQ(sound.busyEffectChannels(), 0);

    // An empty sound (a missing name) completes at the next tick.
    const Sound empty;
    auto nothing = sound.playEffect(empty, VolumeTransform{});
    // The listener can be attached after the play call because even an empty sound waits for a
    // tick before it completes.
    nothing->onComplete([&] { ++completed; });
    sound.tick(kTick);
    EXPECT_EQ(completed, 1);
}

TEST(SoundSystem, WhenAllChannelsAreBusyTheEffectIsDroppedWithATrace) {
    SoundSystem sound(SoundClock::Ticks);
    auto hit = loadSound("hit.wav");
    std::vector<std::unique_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundSystem::kEffectChannels; ++i) {
        channels.push_back(sound.playEffect(*hit, VolumeTransform{}));
    }
    // No tick runs while the channels fill up, so none of these short effects can end and free a
    // place early.
    EXPECT_EQ(sound.busyEffectChannels(), SoundSystem::kEffectChannels);
    TraceCapture traces;
    auto dropped = sound.playEffect(*hit, VolumeTransform{});
    // A dropped effect still gives a channel object, just one that is not playing.
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->playing());
    EXPECT_EQ(traces.count("dropped"), 1);
    for (const auto& c : channels)
        EXPECT_TRUE(c->playing());
    // The handles are still held here: a mixer channel is freed by the end of its sound, not by
    // dropping the handle.
    tickUntil(sound, [&] { return sound.busyEffectChannels() == 0; });
    EXPECT_TRUE(sound.playEffect(*hit, VolumeTransform{})->playing());
}

TEST(SoundSystem, ChannelsOutlivingTheSystemAreLeftStopped) {
    auto system = std::make_unique<SoundSystem>(SoundClock::Ticks);
    auto jump = loadSound("jump.wav");
    auto channel = system->playEffect(*jump, VolumeTransform{});
    system->tick(kTick);
    jump.reset(); // sounds go before the system, as the asset store does
    system.reset();
    // The effect was one tick in when the system went; its channel now reads as stopped and keeps
    // that position. The stop() below is then called with no system behind it.
    EXPECT_FALSE(channel->playing());
    EXPECT_NEAR(channel->position(), kTick, 1e-9);
    channel->stop();
}

// The mixer clock: completions come from the audio thread's callback, which runs in real time
// on the dummy driver, and reach the listener only inside tick() on the main thread.
TEST(SoundSystem, MixerCompletionsArePostedFromTheAudioThreadAndRaisedInTick) {
    SoundSystem sound(SoundClock::Mixer);
    ASSERT_EQ(sound.clock(), SoundClock::Mixer);
    auto hit = loadSound("hit.wav");      // 0.05 s
    auto music = loadMusic("music1.wav"); // 0.25 s
    // No lock guards this vector, since both listeners run inside tick() on this thread; pushing
    // from the audio callback would be a data race.
    std::vector<std::thread::id> threads;
    auto effect = sound.playEffect(*hit, VolumeTransform{0.5});
    effect->onComplete([&] { threads.push_back(std::this_thread::get_id()); });
    auto track = sound.playMusic(*music, 0.15, VolumeTransform{0.5});
    track->onComplete([&] { threads.push_back(std::this_thread::get_id()); });
    // The limit keeps a completion that never arrives from hanging the run; the size check after
    // the loop then fails the test.
    const Uint64 deadline = SDL_GetTicks64() + 5000; // milliseconds
    while (threads.size() < 2 && SDL_GetTicks64() < deadline) {
        SDL_Delay(5);
        sound.tick(0.005);
    }
    ASSERT_EQ(threads.size(), 2u);
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(effect->playing());
    EXPECT_FALSE(track->playing());
}

} // namespace
} // namespace skarnel
