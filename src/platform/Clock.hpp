#pragma once
// An animation clock: runs tweens, delayed calls and animatables as its time advances.
// The game has two: the global clock (advanced by the runtime every tick) and `gameClock`
// (advanced by the game unless it is paused).
//
// One advance, advanceTime(dt):
//  1. Every object already on the clock when the advance began is visited in the order it
//     was added: animatables advance by dt, tweens set their values (and call onUpdate),
//     delayed calls count down. Objects added during the advance wait for the next one.
//  2. Then the completion callbacks of the tweens and delayed calls that ended in this
//     advance run, ordered by the time at which each ended within it, and by the order
//     they were added where that time is the same.
// An object whose owner's lifetime has ended is dropped and never applied or called; that
// is checked again right before each completion callback. Callbacks may add, remove and
// purge freely (removal takes effect at once; a removed object's callback is not called).
//
// Time is summed in doubles; an object counts as ended once its time is within
// kTimeEpsilon of its end, so 30 ticks of 1/60 s end a 0.5 s tween on tick 30.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Lifetime.hpp"
#include "platform/Tween.hpp"

namespace skarnel {

/// Identifies a tween or delayed call on its clock; 0 is never used.
using ClockId = std::uint64_t;

/// Owns the tweens and delayed calls added to it; animatables are referred to, not owned.
class Clock final {
public:
    static constexpr double kTimeEpsilon = 1e-9; // seconds

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    ~Clock() = default;

    /// Moves time forward (a negative or non-finite value counts as 0). Not reentrant: a
    /// call from inside one of this clock's callbacks is ignored with a trace.
    void advanceTime(double seconds);

    /// Takes over the tween; it starts with the next advance (after its delay).
    ClockId add(Tween tween);
    /// Calls callback once, `seconds` from now, unless owner has ended by then (a default
    /// LifetimeRef counts as ended).
    ClockId delayedCall(double seconds, std::function<void()> callback, LifetimeRef owner);
    /// Advances the object with this clock until it is removed or owner ends. Adding an
    /// object that is already on the clock does nothing.
    void add(IAnimatable& object, LifetimeRef owner);
    void remove(IAnimatable& object);
    /// Removes a tween or delayed call; true if it was still on the clock.
    bool remove(ClockId id);
    /// Removes every tween whose target is this key.
    void removeTweens(const void* target);
    /// Drops everything on the clock.
    void purge();

    bool contains(ClockId id) const;
    bool contains(const IAnimatable& object) const;
    bool hasTweens(const void* target) const;
    /// Objects on the clock that have not ended or been removed (an expired owner is only
    /// noticed at the next advance).
    std::size_t size() const;
    /// Total seconds advanced so far.
    double elapsed() const { return elapsed_; }

private:
    enum class Kind { Tween, Call, Animatable };

    struct Entry {
        Kind kind;
        ClockId id;
        LifetimeRef owner;
        std::optional<Tween> tween;        // Kind::Tween
        std::function<void()> callback;    // Kind::Call
        double endTime = 0;                // Kind::Call: seconds after it was added
        IAnimatable* animatable = nullptr; // Kind::Animatable, not owned
        double time = 0;                   // seconds this entry has been advanced
        bool started = false;              // Kind::Tween: start values read
        bool removed = false;
    };

    struct Ended {
        long long endKey; // end time within the advance, in units of kTimeEpsilon
        ClockId id;
        std::size_t index;
    };

    ClockId push(Entry entry);
    /// Runs phase 1 for one tween; returns the end time within this advance if it ended.
    std::optional<double> advanceTween(Entry& entry, double seconds);
    /// Marks matching entries removed, then drops them unless an advance is running.
    template <typename Match> void removeWhere(Match match);
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> added_; // added during an advance; joins entries_ after it
    std::vector<Ended> ended_; // scratch of one advance
    ClockId nextId_ = 1;
    double elapsed_ = 0;
    bool advancing_ = false;
};

} // namespace skarnel
