/*
 * Keeps tweens, delayed calls and animatables in one list of entries and moves them through time
 * together. An advance first visits the entries and collects those that ended, then sorts these
 * and runs their completion callbacks. Since callbacks may change the clock, removal only sets a
 * flag while an advance runs, and new entries wait in a second list. compact() then drops the
 * flagged entries and joins the two lists.
 */
#include "platform/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/Trace.hpp"

namespace skarnel {

// Ids rise in the order of adding, which lets phase 2 use them to break ties. Appending to
// entries_ during an advance could reallocate it and leave the references held there dangling.
ClockId Clock::push(Entry entry) {
    entry.id = nextId_++;
    const ClockId id = entry.id;
    (advancing_ ? added_ : entries_).push_back(std::move(entry));
    return id;
}

ClockId Clock::add(Tween tween) {
    Entry entry{Kind::Tween, 0, tween.owner_, std::nullopt, {}, 0, nullptr, 0, false, false};
    entry.tween.emplace(std::move(tween));
    return push(std::move(entry));
}

// A negative or non-finite delay becomes 0. Such a call ends on the next advance, even one of 0
// seconds; added from a callback, it waits for the advance after the current one.
ClockId Clock::delayedCall(double seconds, std::function<void()> callback, LifetimeRef owner) {
    const double delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    return push(Entry{Kind::Call, 0, std::move(owner), std::nullopt, std::move(callback), delay,
                      nullptr, 0, false, false});
}

// An entry already flagged as removed does not count as present, so an object removed during an
// advance can be added again in that same advance.
void Clock::add(IAnimatable& object, LifetimeRef owner) {
    if (contains(object)) {
        return;
    }
    push(Entry{
        Kind::Animatable, 0, std::move(owner), std::nullopt, {}, 0, &object, 0, false, false});
}

// Both lists are searched, so something added earlier in the same advance can be removed before
// its first visit. During an advance the flagged entries keep their places, because ended_ refers
// to them by index.
template <typename Match> void Clock::removeWhere(Match match) {
    for (auto* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (!e.removed && match(e)) {
                e.removed = true;
            }
        }
    }
    if (!advancing_) {
        compact();
    }
}

void Clock::remove(IAnimatable& object) {
    removeWhere([&](const Entry& e) { return e.animatable == &object; });
}

// Animatables use up ids too, but add() does not hand them out, so they are excluded here and in
// contains(). Presence is read first because the flag would hide the entry.
bool Clock::remove(ClockId id) {
    const bool present = contains(id);
    removeWhere([&](const Entry& e) { return e.id == id && e.kind != Kind::Animatable; });
    return present;
}

void Clock::removeTweens(const void* target) {
    removeWhere(
        [&](const Entry& e) { return e.kind == Kind::Tween && e.tween->target() == target; });
}

void Clock::purge() {
    removeWhere([](const Entry&) { return true; });
}

bool Clock::contains(ClockId id) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const Entry& e : *list) {
            if (!e.removed && e.id == id && e.kind != Kind::Animatable) {
                return true;
            }
        }
    }
    return false;
}

bool Clock::contains(const IAnimatable& object) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const Entry& e : *list) {
            if (!e.removed && e.animatable == &object) {
                return true;
            }
        }
    }
    return false;
}

bool Clock::hasTweens(const void* target) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const Entry& e : *list) {
            if (!e.removed && e.kind == Kind::Tween && e.tween->target() == target) {
                return true;
            }
        }
    }
    return false;
}

std::size_t Clock::size() const {
    std::size_t n = 0;
    for (const auto* list : {&entries_, &added_}) {
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Entry& e) { return !e.removed; }));
    }
    return n;
}

// Entry time includes the delay. With a delay of 0.2 s and a duration of 0.4 s, an entry time of
// 0.4 s gives a local time of 0.2 s and a progress of 0.5 before easing.
std::optional<double> Clock::advanceTween(Entry& entry, double seconds) {
    Tween& tw = *entry.tween;
    const double before = entry.time;
    entry.time += seconds;
    if (entry.time + kTimeEpsilon < tw.delay_) {
        return std::nullopt;
    }
    // Start values are read once, when the delay has passed, so changes made to the target during
    // the delay are taken into account.
    if (!entry.started) {
        entry.started = true;
        for (auto& p : tw.properties_) {
            p.start = p.get();
        }
    }
    const double local = entry.time - tw.delay_;
    // A duration of 0 is finished at once, which keeps the division below from running with it.
    // The clamp covers a local time just under 0, which the epsilon in the delay test lets
    // through.
    const bool finished = local + kTimeEpsilon >= tw.duration_;
    const double progress = finished ? 1.0 : tw.easing_(std::clamp(local / tw.duration_, 0.0, 1.0));
    for (auto& p : tw.properties_) {
        if (!entry.owner.alive()) { // a setter ended its own target
            entry.removed = true;
            return std::nullopt;
        }
        // The last step writes the exact end value, free of rounding and of whatever the easing
        // gives at 1.
        p.set(finished ? p.end : p.start + (p.end - p.start) * progress);
    }
    if (tw.onUpdate_) {
        tw.onUpdate_();
    }
    if (!finished) {
        return std::nullopt;
    }
    // Seconds from the start of this advance to the end of the tween: with no delay, a duration of
    // 0.5 s and 0.45 s already passed, an advance of 0.1 s returns 0.05.
    return tw.delay_ + tw.duration_ - before;
}

void Clock::advanceTime(double seconds) {
    if (advancing_) {
        trace("clock: advanceTime called during its own advance; ignored");
        return;
    }
    // The advance still runs with 0 seconds, so calls without a delay complete and entries with
    // expired owners are dropped.
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    advancing_ = true;
    elapsed_ += seconds;
    ended_.clear();

    // Phase 1, in the order the objects were added. entries_ does not grow or move during
    // the advance (new objects go to added_), so indices stay valid.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.removed) {
            continue;
        }
        if (!e.owner.alive()) {
            e.removed = true;
            continue;
        }
        std::optional<double> endedAt;
        switch (e.kind) {
        case Kind::Animatable:
            e.animatable->advanceTime(seconds);
            break;
        case Kind::Call: {
            const double before = e.time;
            e.time += seconds;
            if (e.time + kTimeEpsilon >= e.endTime) {
                endedAt = e.endTime - before;
            }
            break;
        }
        case Kind::Tween:
            endedAt = advanceTween(entries_[i], seconds);
            break;
        }
        // Rounding to whole epsilons makes ends that differ only by floating-point noise equal:
        // 0.3 - 0.2 and 0.1 both give 100000000, so their ids decide. Comparing with a tolerance
        // instead would not give std::sort a consistent order.
        if (endedAt) {
            ended_.push_back(Ended{std::llround(*endedAt / kTimeEpsilon), entries_[i].id, i});
        }
    }

    // Phase 2: completions by end time, then by the order they were added.
    std::sort(ended_.begin(), ended_.end(), [](const Ended& a, const Ended& b) {
        return a.endKey != b.endKey ? a.endKey < b.endKey : a.id < b.id;
    });
    for (const Ended& done : ended_) {
        Entry& e = entries_[done.index];
        if (e.removed) {
            continue;
        }
        // Flagged before the callback runs, so the clock no longer reports the entry from inside
        // it. The owner is tested again because an earlier callback may have ended it.
        e.removed = true;
        if (!e.owner.alive()) {
            continue;
        }
        // Moved out first: the callback may purge this clock or drop what it captured.
        std::function<void()> callback =
            e.kind == Kind::Tween ? std::move(e.tween->onComplete_) : std::move(e.callback);
        if (callback) {
            callback();
        }
    }

    // Cleared before compacting, so that destructors run by compact() can add and remove entries
    // directly.
    advancing_ = false;
    compact();
}

// Survivors slide down over the gaps in their old order: with A, B and C where B is removed, C
// moves to index 1 and the tail is erased. Entries from added_ follow, which keeps the whole list
// in order of id. dropped is destroyed on return, when both lists are settled.
void Clock::compact() {
    // Removed entries are moved out before they are destroyed, so a destructor of something
    // a callback captured may use this clock again.
    std::vector<Entry> dropped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) {
            dropped.push_back(std::move(entries_[i]));
        } else {
            // Skips moving an entry onto itself while nothing has been dropped yet.
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    for (Entry& e : added_) {
        if (e.removed) {
            dropped.push_back(std::move(e));
        } else {
            entries_.push_back(std::move(e));
        }
    }
    added_.clear();
}

} // namespace skarnel
