/*
 * Builds everything one run needs, hands control to the runtime's loop and turns the outcome into
 * an exit code. The input script is read first, then the runtime starts, then the services and the
 * game entry are built on it. During the loop the runtime calls back through hooks: ticks and
 * drawing go to the entry, SDL events to the input services, and scripted pad events to the fake
 * pads. The hooks capture locals by reference, which works because the loop runs and ends inside
 * this function.
 */
#include "app/App.hpp"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "code/StateReport.hpp"
#include "code/main.hpp"
#include "platform/Analytics.hpp"
#include "platform/GamePad.hpp"
#include "platform/InputEvents.hpp"
#include "platform/Runtime.hpp"
#include "platform/SaveStore.hpp"
#include "platform/SdlGameInput.hpp"
#include "platform/SoundSystem.hpp"
#include "platform/Trace.hpp"
#include "platform/WebLinks.hpp"

namespace skarnel {

int runApp(const RunOptions& options, const TickObserver& afterTick) {
    setTraceToStderr(options.trace);
    Runtime runtime(options);
    std::string error;
    // Loading comes before start, so an unusable script ends the run with 2 before the runtime is
    // started.
    if (!runtime.loadScript(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // SDL reads some hints when its subsystems start, so they must be set before start().
    setInputHints();
    if (!runtime.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    // The services live for the whole run, in this order; the game goes first at the end.
    SoundSystem sound;
    InputEvents input;
    // Headless runs have no real pads: scripted ones stand in for them.
    std::unique_ptr<GameInput> gameInputService;
    // Non-owning views of the one service created below. Exactly one is set, and the hooks test
    // them to tell a headless run from a real one.
    SdlGameInput* sdlPads = nullptr;
    FakeGameInput* scriptedPads = nullptr;
    if (options.headless) {
        auto fake = std::make_unique<FakeGameInput>();
        scriptedPads = fake.get();
        gameInputService = std::move(fake);
    } else {
        auto pads = std::make_unique<SdlGameInput>();
        sdlPads = pads.get();
        gameInputService = std::move(pads);
    }
    GameInput& gameInput = *gameInputService;
    WebLinks webLinks(options.headless);
    LocalAnalytics analytics;
    int windowW = 0;
    int windowH = 0;
    runtime.windowSize(windowW, windowH);
    input.setViewport(windowW, windowH, runtime.stage().width, runtime.stage().height);

    main::Services services{
        runtime.renderer(),
        sound,
        input,
        gameInput,
        webLinks,
        analytics,
        options.assetsDir.empty() ? Runtime::executableFolder() / "assets"
                                  : std::filesystem::path(options.assetsDir),
        chooseSaveFolder(options.saveDir.empty()
                             ? std::nullopt
                             : std::optional<std::filesystem::path>(options.saveDir)),
        runtime.screenWidth(),
        runtime.screenHeight(),
        options.headless,
        [&runtime] { runtime.requestQuit(); },
        [&runtime](const std::string& message) {
            // An error the game reports this way ends the run with exit code 1, unlike the plain
            // quit request above.
            std::fprintf(stderr, "%s\n", message.c_str());
            runtime.requestQuit(1);
        },
        runSeed(options, clockSeed()),
    };
    main entry(std::move(services));
    input.onTouch.add(
        [&entry](const std::vector<Touch>& touches) { entry.stage().dispatchTouches(touches); });

    Runtime::Hooks hooks;
    hooks.tick = [&entry, &runtime, &afterTick](double seconds) {
        entry.tick(seconds);
        // The observer is optional and runs after the entry's tick, so it sees the state that tick
        // produced.
        if (afterTick) afterTick(entry, runtime);
    };
    hooks.render = [&entry, &options](SDL_Renderer*) {
        entry.render();
        if (options.physicsDebug) entry.renderPhysicsDebug();
    };
    hooks.event = [&](const SDL_Event& e) {
        input.handle(e);
        if (sdlPads) sdlPads->handle(e);
        if (Runtime::isWindowResize(e)) {
            // The window size is read again because touch positions are mapped from window to
            // stage with it.
            runtime.windowSize(windowW, windowH);
            input.setViewport(windowW, windowH, runtime.stage().width, runtime.stage().height);
        }
    };
    hooks.activation = [&](bool active) {
        if (!active) {
            // The release of a held key or finger may not arrive once the window is inactive, so
            // input is let go before the entry hears of the change; otherwise it could stay held.
            input.releaseAllKeys();
            input.cancelTouches();
        }
        entry.activation(active);
    };
    hooks.targetsReset = [&entry](bool deviceLost) { entry.targetsReset(deviceLost); };
    // Maps the script's slot numbers to devices owned by the fake input; an entry exists while its
    // pad is attached.
    std::map<long long, GameInputDevice*> scriptedSlots;
    hooks.scripted = [&](const ScriptedEvent& s) {
        if (!scriptedPads) return;
        auto slot = scriptedSlots.find(s.id);
        switch (s.kind) {
        case ScriptedEvent::Kind::ControllerAttach:
            // Attaching to a slot already in use does nothing, and the first pad stays.
            if (slot == scriptedSlots.end()) {
                // The device keeps the name the script gives it, so a run can attach a pad
                // the game does not know.
                const std::string name = s.text.empty() ? kStandardPadName : s.text;
                scriptedSlots[s.id] =
                    &scriptedPads->attach(name, padControlIds(padProfileFor(name)));
                trace("input script: line " + std::to_string(s.line) + ": controller \"" + name +
                      "\" attached in slot " + std::to_string(s.id));
            }
            break;
        case ScriptedEvent::Kind::ControllerRemove:
            if (slot != scriptedSlots.end()) {
                // The device is removed before the entry is erased, since erasing would invalidate
                // the iterator that leads to it.
                scriptedPads->remove(*slot->second);
                scriptedSlots.erase(slot);
            }
            break;
        case ScriptedEvent::Kind::ControllerSet:
            // An empty slot is skipped silently; the trace appears only when a pad is attached but
            // lacks the named control.
            if (slot != scriptedSlots.end() && !scriptedPads->set(*slot->second, s.text, s.value)) {
                trace("input script: line " + std::to_string(s.line) + ": no control " + s.text);
            }
            break;
        default:
            break;
        }
    };
    int exitCode = runtime.run(std::move(hooks));
    // The report needs the game after its last tick, so it is written while the entry still
    // exists. A failed write turns 0 into 1 but keeps an exit code that is already non-zero.
    if (!options.stateOutFile.empty()) {
        if (!writeStateReport(entry.game(), runtime.tickCount(), options.stateOutFile, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    return exitCode;
}

} // namespace skarnel
