/*
 * Tests the easing curves, the tweens and the clock that drives them in simulated time: each test
 * hands seconds to advanceTime, then compares values, tick numbers and callback counts. A tween or
 * delayed call is given to a Clock together with a reference to a Lifetime, and its callback runs
 * from inside a later advanceTime. Taken together, the tests fix the order of one advance: values
 * and animatables move first, then the due completions run one by one in end time order. A purge,
 * a removal or the end of an owner in one callback still stops the callbacks after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/Easing.hpp"
#include "platform/Trace.hpp"
#include "platform/Tween.hpp"

namespace skarnel {
namespace {

// 1/60 has no exact binary form, so thirty of these need not add up to exactly 0.5. Tests that
// count ticks depend on the clock absorbing that rounding.
constexpr double kTick = 1.0 / 60.0; // seconds

struct NamedEasing {
    const char* name;
    // Compared with easing::elasticOut below, so the table must hold the functions themselves; a
    // wrapper around one would not match.
    EasingFunction f;
};

// The tween timing test loops over this table too, so a curve added here also gets its ticks
// checked. One that overshoots needs the same exemption as elasticOut in the never-go-back check.
const NamedEasing kEasings[] = {
    {"linear", easing::linear},         {"easeIn", easing::easeIn},
    {"easeOut", easing::easeOut},       {"easeInOut", easing::easeInOut},
    {"elasticOut", easing::elasticOut},
};

TEST(Easing, CurvesHaveTheirShape) {
    for (const auto& e : kEasings) {
        // Both ends are compared without tolerance because the tween tests expect a value to land
        // on its end value exactly.
        EXPECT_EQ(e.f(0.0), 0.0) << e.name;
        EXPECT_EQ(e.f(1.0), 1.0) << e.name;
        EXPECT_EQ(e.f(-0.5), 0.0) << e.name << " clamps below";
        EXPECT_EQ(e.f(1.5), 1.0) << e.name << " clamps above";
    }
    EXPECT_DOUBLE_EQ(easing::linear(0.3), 0.3);
    // The curves are cubic: easeIn is 0.5^3 = 0.125 and easeOut mirrors it as 1 - 0.125. easeInOut
    // joins two half-size copies, so 0.25 gives 0.125 / 2 = 0.0625 and 0.75 gives 0.5 + 0.875 / 2
    // = 0.9375.
    EXPECT_DOUBLE_EQ(easing::easeIn(0.5), 0.125);
    EXPECT_DOUBLE_EQ(easing::easeOut(0.5), 0.875);
    EXPECT_DOUBLE_EQ(easing::easeInOut(0.25), 0.0625);
    EXPECT_DOUBLE_EQ(easing::easeInOut(0.5), 0.5);
    EXPECT_DOUBLE_EQ(easing::easeInOut(0.75), 0.9375);
    // Non-elastic curves never leave 0..1 and never go back.
    for (const auto& e : kEasings) {
        if (e.f == easing::elasticOut) {
            continue;
        }
        double last = 0;
        for (int i = 1; i <= 1000; ++i) {
            const double v = e.f(i / 1000.0);
            EXPECT_GE(v, last) << e.name << " at " << i;
            EXPECT_LE(v, 1.0) << e.name << " at " << i;
            last = v;
        }
    }
}

TEST(Easing, ElasticOutOvershootsAndSettlesOnOne) {
    double highest = 0;
    // Starts above the 1.4 allowed for the peak, so the first sample taken replaces it.
    double lowestAfterPeak = 2;
    for (int i = 1; i < 1000; ++i) {
        const double v = easing::elasticOut(i / 1000.0);
        highest = std::max(highest, v);
        // Samples on the first climb from 0 are below 1 as well and would pass the check without
        // any swing back, so they are left out.
        if (i > 200) {
            lowestAfterPeak = std::min(lowestAfterPeak, v);
        }
    }
    EXPECT_GT(highest, 1.3);
    EXPECT_LT(highest, 1.4);
    EXPECT_LT(lowestAfterPeak, 1.0) << "swings back below 1";
    // Just before the end the curve must already be close to 1, or the exact 1.0 at the end would
    // show as a jump.
    EXPECT_NEAR(easing::elasticOut(0.999), 1.0, 0.01);
    EXPECT_EQ(easing::elasticOut(1.0), 1.0);
}

// Runs whole ticks of 1/60 s and reports the tick on which the tween completed.
struct TickRun {
    Clock clock;
    int tick = 0;
    int completedOn = 0;
    int completions = 0;

    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Counted before the advance, so a callback that runs inside it reads the number of
            // the current tick, starting at 1.
            ++tick;
            clock.advanceTime(kTick);
        }
    }
    // The callback keeps a pointer to this object, so a TickRun must stay where it is, neither
    // copied nor moved, while a recorder is pending in a clock.
    std::function<void()> recorder() {
        return [this] {
            completedOn = tick;
            ++completions;
        };
    }
};

TEST(Tween, EndsExactlyOnItsTickForEveryEasing) {
    struct Case {
        double delay, duration;
        int endTick;
    };
    // endTick is (delay + duration) * 60, so 0.25 + 0.5 gives 45. A duration of zero still waits
    // for an advance and ends on tick 1.
    const Case cases[] = {{0, 0.5, 30},    {0, 0.75, 45},   {0, 1.0, 60},
                          {0, 1.5, 90},    {0, 0.1, 6},     {0, 5.0, 300},
                          {0.25, 0.5, 45}, {1.0, 1.0, 120}, {0, 0.0, 1}};
    Lifetime owner;
    for (const auto& e : kEasings) {
        for (const auto& c : cases) {
            TickRun r;
            double value = 10;
            r.clock.add(Tween(&value, owner.ref(), c.duration, e.f)
                            .delay(c.delay)
                            .animate(&value, 20)
                            .onComplete(r.recorder()));
            // Stops one tick short of the end, so rounding that completes a tween early is caught
            // here and rounding that delays it is caught after the next tick.
            r.run(c.endTick - 1);
            EXPECT_EQ(r.completions, 0) << e.name << " " << c.duration;
            if (c.duration > 0) {
                EXPECT_NE(value, 20.0) << e.name << " " << c.duration << " ends early";
            }
            r.run(1);
            EXPECT_EQ(r.completedOn, c.endTick) << e.name << " " << c.duration;
            EXPECT_EQ(value, 20.0) << e.name << " " << c.duration << " ends exactly";
            // Extra ticks show that the completion does not repeat and that the clock has let go
            // of the finished tween.
            r.run(5);
            EXPECT_EQ(r.completions, 1) << e.name;
            EXPECT_EQ(r.clock.size(), 0u) << e.name;
        }
    }
}

TEST(Tween, ReadsStartValuesWhenItStartsAndMovesEveryKindOfProperty) {
    Lifetime owner;
    Clock clock;
    double field = 0;
    int whole = 0;
    double hidden = 100;
    int updates = 0;
    // One tween drives three properties: a double, an int and a getter and setter pair. The first
    // argument is the target that hasTweens and removeTweens look for, and it does not limit what
    // is animated.
    clock.add(Tween(&field, owner.ref(), 1.0, easing::linear)
                  .delay(0.5)
                  .animate(&field, 10)
                  .animate(&whole, 7)
                  .animate([&] { return hidden; }, [&](double v) { hidden = v; }, 0)
                  .onUpdate([&] { ++updates; }));
    clock.advanceTime(0.25);
    field = 4; // changed during the delay: the tween starts from here
    clock.advanceTime(0.25);
    EXPECT_EQ(field, 4.0);
    EXPECT_EQ(updates, 1) << "the start counts as an update";
    // One second has passed, half of it delay, so the tween is halfway: field is 4 + (10 - 4) *
    // 0.5 = 7.
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(field, 7.0);
    EXPECT_EQ(whole, 4) << "3.5 rounds to the nearest whole number";
    EXPECT_DOUBLE_EQ(hidden, 50.0);
    clock.advanceTime(0.5);
    EXPECT_EQ(field, 10.0);
    EXPECT_EQ(whole, 7);
    EXPECT_EQ(hidden, 0.0);
    EXPECT_EQ(updates, 3);
}

TEST(Clock, CompletionsRunInEndTimeOrderThenCreationOrder) {
    Lifetime owner;
    Clock clock;
    std::vector<std::string> order;
    double a = 0, b = 0, c = 0, d = 0;
    // The name is captured by value because the callback runs long after log has returned; order
    // is shared by reference.
    auto log = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
    clock.add(Tween(&a, owner.ref(), 0.3).animate(&a, 1).onComplete(log("a 0.3")));
    clock.add(Tween(&b, owner.ref(), 0.1).animate(&b, 1).onComplete(log("b 0.1")));
    clock.delayedCall(0.2, log("call 0.2"), owner.ref());
    clock.add(Tween(&c, owner.ref(), 0.1).animate(&c, 1).onComplete(log("c 0.1")));
    clock.add(Tween(&d, owner.ref(), 0.1).delay(0.1).animate(&d, 1).onComplete(log("d 0.2")));
    // One large advance makes all five due at once. "call 0.2" goes before "d 0.2" because it was
    // added first, while "a 0.3" was added first of all and still comes last.
    clock.advanceTime(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"b 0.1", "c 0.1", "call 0.2", "d 0.2", "a 0.3"}));

    // Within whole ticks, objects ending on the same tick complete in creation order even
    // when their end times differ by rounding.
    order.clear();
    clock.advanceTime(1.0 / 3.0); // misaligns the clock's own total
    clock.add(Tween(&a, owner.ref(), 0.5).animate(&a, 0).onComplete(log("first")));
    for (int i = 0; i < 10; ++i) {
        clock.advanceTime(kTick);
    }
    // Ten of the first tween's 30 ticks are gone and 1/3 s is 20 ticks, so both are due on the
    // same tick, though their end times are sums of different fractions.
    clock.delayedCall(1.0 / 3.0, log("second"), owner.ref());
    for (int i = 0; i < 20; ++i) {
        clock.advanceTime(kTick);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(Clock, DelayedCallsFireOnceOnTheirTickUnlessCancelled) {
    Lifetime owner;
    TickRun r;
    int cancelled = 0;
    int orphaned = 0;
    r.clock.delayedCall(1.0, r.recorder(), owner.ref());
    const ClockId id = r.clock.delayedCall(
        0.5, [&] { ++cancelled; }, owner.ref());
    {
        // This owner ends with the block, before any time passes, so its call must never run.
        Lifetime shortLived;
        r.clock.delayedCall(
            0.5, [&] { ++orphaned; }, shortLived.ref());
    }
    // An empty reference counts as an owner that has already ended, not as a call without an
    // owner.
    r.clock.delayedCall(
        0.5, [&] { ++orphaned; }, LifetimeRef{});
    EXPECT_TRUE(r.clock.contains(id));
    EXPECT_TRUE(r.clock.remove(id));
    EXPECT_FALSE(r.clock.remove(id));
    r.run(59);
    EXPECT_EQ(r.completions, 0);
    r.run(1);
    EXPECT_EQ(r.completedOn, 60);
    r.run(60);
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphaned, 0);
    // The cancelled call and the two without a live owner must be gone as well, not just silent.
    EXPECT_EQ(r.clock.size(), 0u);
}

struct CountingAnimatable final : IAnimatable {
    double time = 0;
    int calls = 0;
    std::function<void()> during;
    void advanceTime(double seconds) override {
        time += seconds;
        ++calls;
        // Runs after the counters are updated, so an object that removes itself here has still
        // counted the call.
        if (during) {
            during();
        }
    }
};

TEST(Clock, AdvancesAnimatablesUntilRemovedOrTheirOwnerEnds) {
    Clock clock;
    Lifetime owner;
    CountingAnimatable kept, removed, selfRemoving;
    // Held by pointer so that the owner can end in mid-test while the orphan object itself stays
    // alive to be inspected.
    auto orphanOwner = std::make_unique<Lifetime>();
    CountingAnimatable orphan;
    clock.add(kept, owner.ref());
    clock.add(kept, owner.ref()); // already there: still advanced once per tick
    clock.add(removed, owner.ref());
    clock.add(orphan, orphanOwner->ref());
    clock.add(selfRemoving, owner.ref());
    selfRemoving.during = [&] { clock.remove(selfRemoving); };
    clock.advanceTime(0.25);
    clock.remove(removed);
    orphanOwner.reset();
    clock.advanceTime(0.25);
    EXPECT_EQ(kept.calls, 2);
    EXPECT_DOUBLE_EQ(kept.time, 0.5);
    EXPECT_EQ(removed.calls, 1);
    EXPECT_EQ(orphan.calls, 1);
    EXPECT_EQ(selfRemoving.calls, 1);
    EXPECT_TRUE(clock.contains(kept));
    EXPECT_FALSE(clock.contains(orphan));
    EXPECT_EQ(clock.size(), 1u);
}

TEST(Clock, PurgeDropsEverythingEvenFromACallback) {
    Lifetime owner;
    Clock clock;
    double x = 0;
    int calls = 0;
    CountingAnimatable anim;
    clock.add(anim, owner.ref());
    clock.add(Tween(&x, owner.ref(), 1.0).animate(&x, 10));
    clock.delayedCall(
        0.5, [&] { ++calls; }, owner.ref());
    clock.purge();
    EXPECT_EQ(clock.size(), 0u);
    // Goes past both the 1.0 s tween and the 0.5 s call, so anything left after the purge would
    // show.
    clock.advanceTime(2.0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(anim.calls, 0);

    // A callback that purges: the other completions of the same advance do not run, and
    // what it adds after the purge survives.
    std::vector<int> ran;
    clock.delayedCall(
        0.1,
        [&] {
            ran.push_back(1);
            clock.purge();
            // Waits for the next advance: the 0.4 s that remain of the current one are not applied
            // to it, although its delay is only 0.1.
            clock.delayedCall(
                0.1, [&] { ran.push_back(3); }, owner.ref());
        },
        owner.ref());
    clock.delayedCall(
        0.2, [&] { ran.push_back(2); }, owner.ref());
    clock.add(anim, owner.ref());
    clock.advanceTime(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // The animatable was added last and still got its one call, because animatables advance before
    // the first completion runs and purges them.
    EXPECT_EQ(anim.calls, 1);
    clock.advanceTime(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(anim.calls, 1);
}

TEST(Clock, ATweenWhoseOwnerEndedDoesNothing) {
    Clock clock;
    double value = 0; // storage outlives the owner token so a stray write would show
    int completed = 0;
    auto owner = std::make_unique<Lifetime>();
    clock.add(
        Tween(&value, owner->ref(), 0.5).animate(&value, 10).onComplete([&] { ++completed; }));
    clock.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(value, 5.0);
    owner.reset();
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(value, 5.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(clock.size(), 0u);

    // The owner ends in an earlier completion of the same advance: the later callback is
    // not called.
    Lifetime keeper;
    auto victim = std::make_unique<Lifetime>();
    // Due at 0.1, before the tween's end at 0.2, so the owner is gone by the time the tween's
    // completion comes up in the same advance.
    clock.delayedCall(
        0.1, [&] { victim.reset(); }, keeper.ref());
    clock.add(
        Tween(&value, victim->ref(), 0.2).animate(&value, 0).onComplete([&] { ++completed; }));
    clock.advanceTime(1.0);
    EXPECT_EQ(value, 0.0) << "its values were set before the first completion ran";
    EXPECT_EQ(completed, 0);
}

TEST(Clock, CallbacksChainAndRemoveTweensWhileItAdvances) {
    // A fade to black and back: the second half is added by the first one's completion
    // and starts on the next tick.
    Lifetime owner;
    TickRun r;
    double alpha = 0;
    int midpointTick = 0;
    r.clock.add(
        Tween(&alpha, owner.ref(), 0.5, easing::easeInOut).animate(&alpha, 1).onComplete([&] {
            midpointTick = r.tick;
            // Added during tick 30 and first advanced on tick 31, so its 30 ticks end on 60. If it
            // also received the time of tick 30, it would end on 59.
            r.clock.add(Tween(&alpha, owner.ref(), 0.5, easing::easeInOut)
                            .animate(&alpha, 0)
                            .onComplete(r.recorder()));
        }));
    r.run(30);
    EXPECT_EQ(midpointTick, 30);
    EXPECT_EQ(alpha, 1.0);
    EXPECT_TRUE(r.clock.hasTweens(&alpha));
    r.run(30);
    EXPECT_EQ(r.completedOn, 60);
    EXPECT_EQ(alpha, 0.0);

    // removeTweens from a callback: only that target's tweens go, the removed one's
    // completion (due in the same advance) is not called.
    double x = 0, y = 0;
    int xDone = 0, yDone = 0;
    r.clock.delayedCall(
        0.1, [&] { r.clock.removeTweens(&x); }, owner.ref());
    r.clock.add(Tween(&x, owner.ref(), 0.2).animate(&x, 5).onComplete([&] { ++xDone; }));
    // Would still be running after the 0.5 s advance, so hasTweens(&x) is false below only if the
    // removal takes unfinished tweens as well as the due one.
    r.clock.add(Tween(&x, owner.ref(), 2.0).animate(&x, 5));
    const ClockId yId =
        r.clock.add(Tween(&y, owner.ref(), 0.2).animate(&y, 5).onComplete([&] { ++yDone; }));
    r.clock.advanceTime(0.5);
    EXPECT_EQ(xDone, 0);
    EXPECT_EQ(yDone, 1);
    EXPECT_FALSE(r.clock.hasTweens(&x));
    EXPECT_FALSE(r.clock.contains(yId));
    EXPECT_EQ(r.clock.size(), 0u);
}

TEST(Clock, AdvancingFromItsOwnCallbackIsRefused) {
    Lifetime owner;
    Clock clock;
    TraceCapture traces;
    int inner = 0;
    // The inner call must return without moving time. If its 5 s were accepted, the call due at
    // 1.0 would run and elapsed would pass 0.2.
    clock.delayedCall(
        0.1, [&] { clock.advanceTime(5.0); }, owner.ref());
    clock.delayedCall(
        1.0, [&] { ++inner; }, owner.ref());
    clock.advanceTime(0.2);
    EXPECT_EQ(inner, 0);
    EXPECT_DOUBLE_EQ(clock.elapsed(), 0.2);
    // The refusal is reported through a trace, and this matches part of its text, so rewording the
    // message breaks the test.
    EXPECT_EQ(traces.count("during its own advance"), 1);
}

} // namespace
} // namespace skarnel
