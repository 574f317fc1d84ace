/*
 * Sets up SDL for a window or a headless canvas and drives the program's hooks from its loop.
 * start has to succeed before run; loadScript fills the script that the ticks then play. A tick
 * applies its scripted events, pumps SDL's queue, calls the tick hook and saves the screenshots
 * due. Headless runs do ticks back to back and draw for screenshots, while windowed runs ask the
 * scheduler how many ticks are due and draw once after them. Events, the script, the tick limit
 * and signals can each end the loop.
 */
#include "platform/Runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <iterator>
#include <string>

#include "platform/TickScheduler.hpp"
#include "platform/Trace.hpp"

namespace skarnel {

struct Runtime::Sdl {
    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr; ///< the stage target of a windowed run
    SDL_Surface* canvas = nullptr; ///< the stage image of a headless run
    TickScheduler scheduler;

    // The order matters: the texture goes before its renderer, the renderer before the surface or
    // window it draws on, and SDL last. The null checks let a start that failed half way release
    // just what it had made.
    ~Sdl() {
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (canvas) SDL_FreeSurface(canvas);
        if (window) SDL_DestroyWindow(window);
        if (initialised) {
            IMG_Quit();
            SDL_Quit();
        }
    }
};

namespace {

// SIGTERM and SIGINT ask the loop to quit after the current tick. Should a tick never end,
// the alarm ends the process a few seconds later, and a second signal ends it at once.
volatile std::sig_atomic_t quitSignal = 0;
constexpr unsigned kStuckQuitSeconds = 3;
constexpr int kQuitSignals[] = {SIGTERM, SIGINT};
// Saved by installQuitSignals in the order of kQuitSignals and put back by restoreQuitSignals.
struct sigaction previousActions[std::size(kQuitSignals)];

// Runs in signal context, so it just stores the number and sets the alarm; quitSignalled does the
// tracing later, from the loop.
extern "C" void onQuitSignal(int signal) {
    quitSignal = signal;
    ::alarm(kStuckQuitSeconds);
}

void installQuitSignals() {
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        // Puts back the default action as the handler is entered, which is how a second signal of
        // the same kind ends the process.
        action.sa_flags = SA_RESETHAND;
        ::sigaction(kQuitSignals[i], nullptr, &previousActions[i]);
        // A signal the starting shell had ignored stays ignored.
        if (previousActions[i].sa_handler != SIG_IGN)
            ::sigaction(kQuitSignals[i], &action, nullptr);
    }
}

// Cancels the alarm first, so that a shutdown already under way is not cut short by it.
void restoreQuitSignals() {
    ::alarm(0);
    for (std::size_t i = 0; i < std::size(kQuitSignals); ++i)
        ::sigaction(kQuitSignals[i], &previousActions[i], nullptr);
}

// The counter's starting point is arbitrary, so the result is of use for differences alone.
double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

Runtime::Runtime(RunOptions options)
    : options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {}

Runtime::~Runtime() {
    // Signals are installed right after SDL starts. Without that the saved actions are still
    // zeroed, and restoring them would overwrite the process's own. The SDL objects go afterwards,
    // with sdl_.
    if (sdl_->initialised) restoreQuitSignals();
}

// No input file counts as success and leaves the script as it is.
bool Runtime::loadScript(std::string& error) {
    if (options_.inputFile.empty()) return true;
    auto loaded = loadInputScript(options_.inputFile);
    if (auto* message = std::get_if<std::string>(&loaded)) {
        error = *message;
        return false;
    }
    script_ = std::get<InputScript>(std::move(loaded));
    return true;
}

// On failure it returns false with the reason in error and leaves whatever was made so far to the
// destructors.
bool Runtime::start(std::string& error) {
    if (options_.headless) {
        // Has to come before SDL_Init, which picks the drivers. The 1 replaces a value already in
        // the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Textures made from here on start with nearest-neighbour sampling; Renderer switches a page
    // when its quads ask for smoothing.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // These two stop SDL from repeating a touch as a mouse event and a mouse event as a touch, so
    // one action is not reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the runtime has its own
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_AUDIO |
                           SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(systems) != 0) {
        error = std::string("skarnel: cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set at once, so that later failures still shut SDL down and restore the signals.
    sdl_->initialised = true;
    installQuitSignals();
    IMG_Init(IMG_INIT_PNG);

    if (options_.headless) {
        screenWidth_ = options_.screenWidth;
        screenHeight_ = options_.screenHeight;
        stage_ = logicalStageSize(screenWidth_, screenHeight_);
        sdl_->canvas = SDL_CreateRGBSurfaceWithFormat(0, stage_.width, stage_.height, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
        // If the canvas failed the renderer stays null too, so the one test below covers both.
        if (sdl_->canvas) sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->canvas);
        if (!sdl_->renderer) {
            error = std::string("skarnel: cannot make the headless canvas: ") + SDL_GetError();
            return false;
        }
        renderer_ = sdl_->renderer;
        trace("runtime: headless " + std::to_string(options_.screenWidth) + "x" +
              std::to_string(options_.screenHeight) + ", stage " + std::to_string(stage_.width) +
              "x" + std::to_string(stage_.height));
        return true;
    }

    int width = options_.windowWidth;
    int height = options_.windowHeight;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.windowed) {
        flags |= SDL_WINDOW_RESIZABLE;
    } else {
        // Full screen takes the desktop size of the first display and ignores the window options.
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            error = std::string("skarnel: cannot read the display size: ") + SDL_GetError();
            return false;
        }
        width = mode.w;
        height = mode.h;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    stage_ = logicalStageSize(width, height);
    sdl_->window = SDL_CreateWindow("Skarnel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, flags);
    if (!sdl_->window) {
        error = std::string("skarnel: cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                            SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_->renderer) {
        trace(std::string("runtime: no accelerated renderer (") + SDL_GetError() +
              "), using the software one");
        // Asked for without vsync; the pace of the loop then rests on the scheduler and the short
        // delay in run.
        sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_->renderer) {
        error = std::string("skarnel: cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = sdl_->renderer;
    // Makes the stage target for the first time along the same path as after a lost device. run
    // sets the hooks later.
    handleTargetsReset(true);
    if (!sdl_->target) {
        error = std::string("skarnel: cannot make the stage target: ") + SDL_GetError();
        return false;
    }
    trace("runtime: window " + std::to_string(width) + "x" + std::to_string(height) + ", stage " +
          std::to_string(stage_.width) + "x" + std::to_string(stage_.height));
    return true;
}

std::filesystem::path Runtime::executableFolder() {
    // SDL allocates this string and the caller frees it. On null the current folder is used.
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

bool Runtime::isWindowResize(const SDL_Event& e) {
    // This event comes for size changes made by the program as well as by the user.
    return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void Runtime::windowSize(int& width, int& height) const {
    if (sdl_->window) {
        SDL_GetWindowSize(sdl_->window, &width, &height);
    } else {
        width = stage_.width;
        height = stage_.height;
    }
}

// A targets reset loses the pixels but keeps the texture, and renderFrame draws the stage anew
// anyway. A lost device takes the texture too, so it is made again before the hook is told. A
// headless run has no window and so no target.
void Runtime::handleTargetsReset(bool deviceLost) {
    if (sdl_->window && (deviceLost || !sdl_->target)) {
        if (sdl_->target) SDL_DestroyTexture(sdl_->target);
        sdl_->target = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGBA8888,
                                         SDL_TEXTUREACCESS_TARGET, stage_.width, stage_.height);
        if (sdl_->target) SDL_SetTextureScaleMode(sdl_->target, SDL_ScaleModeNearest);
    }
    if (hooks_.targetsReset) hooks_.targetsReset(deviceLost);
}

void Runtime::setActive(bool active) {
    // Several events can report one change, such as minimising and losing focus; the hook hears of
    // it once.
    if (active == active_) return;
    active_ = active;
    trace(active ? "runtime: activated" : "runtime: deactivated");
    // The first tick after coming back passes one tick, not the time spent away.
    if (active) sdl_->scheduler.reset(nowSeconds());
    if (hooks_.activation) hooks_.activation(active);
}

// Returns false on a request to quit and leaves the events behind it in the queue.
bool Runtime::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_RENDER_TARGETS_RESET:
            handleTargetsReset(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            handleTargetsReset(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                setActive(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                setActive(true);
                break;
            default:
                break;
            }
            // Window events reach the hook as well, after any change of activation they caused.
            if (hooks_.event) hooks_.event(e);
            break;
        default:
            if (hooks_.event) hooks_.event(e);
            break;
        }
    }
    return true;
}

void Runtime::applyScript(long long tick) {
    // Stops at the first event of a later tick, so the events must be sorted by tick. The index
    // moves forward alone, so each is played once: with events at ticks 5, 5 and 9, tick 5 plays
    // two.
    while (nextScripted_ < script_.events.size() && script_.events[nextScripted_].tick <= tick) {
        const ScriptedEvent& s = script_.events[nextScripted_++];
        SDL_Event e{};
        switch (s.kind) {
        case ScriptedEvent::Kind::KeyDown:
        case ScriptedEvent::Kind::KeyUp:
            e.type = s.kind == ScriptedEvent::Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = s.kind == ScriptedEvent::Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.repeat = 0;
            e.key.keysym.sym = s.keyCode;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(s.keyCode);
            e.key.timestamp = SDL_GetTicks();
            // Goes through SDL's queue like a real key press; pumpEvents picks it up later in the
            // same tick.
            SDL_PushEvent(&e);
            break;
        case ScriptedEvent::Kind::TouchDown:
        case ScriptedEvent::Kind::TouchMove:
        case ScriptedEvent::Kind::TouchUp:
            e.type = s.kind == ScriptedEvent::Kind::TouchDown   ? SDL_FINGERDOWN
                     : s.kind == ScriptedEvent::Kind::TouchMove ? SDL_FINGERMOTION
                                                                : SDL_FINGERUP;
            // All scripted fingers share one touch device and are told apart by the script's id.
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = s.id;
            // Fingers travel normalised to the screen, as on a device.
            e.tfinger.x = static_cast<float>(s.x / stage_.width);
            // On a stage 200 high, y 50 becomes 0.25.
            e.tfinger.y = static_cast<float>(s.y / stage_.height);
            e.tfinger.pressure = 1;
            e.tfinger.timestamp = SDL_GetTicks();
            SDL_PushEvent(&e);
            break;
        case ScriptedEvent::Kind::Deactivate:
            // Takes effect at once, ahead of the events pushed to the queue in the same tick.
            setActive(false);
            break;
        case ScriptedEvent::Kind::Activate:
            setActive(true);
            break;
        case ScriptedEvent::Kind::Quit:
            // The rest of this tick still runs, including its other scripted events.
            quitRequested_ = true;
            break;
        default:
            // Kinds with no SDL event of their own go straight to the hook.
            if (hooks_.scripted) hooks_.scripted(s);
            break;
        }
    }
}

void Runtime::renderFrame() {
    if (!hooks_.render) return;
    if (sdl_->canvas) {
        hooks_.render(sdl_->renderer);
        SDL_RenderPresent(sdl_->renderer);
        return;
    }
    // The stage is drawn at its own size into the target, which is then copied to the window as
    // one image.
    SDL_SetRenderTarget(sdl_->renderer, sdl_->target);
    hooks_.render(sdl_->renderer);
    SDL_SetRenderTarget(sdl_->renderer, nullptr);
    SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_->renderer);
    // The stage is magnified nearest-neighbour with square pixels; bars fill the rest.
    int outW = 0;
    int outH = 0;
    // Asked in pixels for each frame: on a high-density display it differs from the window size,
    // and the window can be resized.
    SDL_GetRendererOutputSize(sdl_->renderer, &outW, &outH);
    const StageView view = letterbox(outW, outH, stage_.width, stage_.height);
    const SDL_Rect dest{view.x, view.y, view.width, view.height};
    SDL_RenderCopy(sdl_->renderer, sdl_->target, nullptr, &dest);
    SDL_RenderPresent(sdl_->renderer);
}

// The headless canvas already holds the image, drawn by runTick just before. With a window the
// stage is drawn again into its target and read back, without being presented.
bool Runtime::saveScreenshot(const std::string& file) {
    SDL_Surface* image = sdl_->canvas;
    SDL_Surface* owned = nullptr;
    if (!image) {
        owned = SDL_CreateRGBSurfaceWithFormat(0, stage_.width, stage_.height, 32,
                                               SDL_PIXELFORMAT_RGBA32);
        if (!owned) return false;
        SDL_SetRenderTarget(sdl_->renderer, sdl_->target);
        if (hooks_.render) hooks_.render(sdl_->renderer);
        // Reads from the current target, so it has to come before the target is switched back.
        SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels,
                             owned->pitch);
        SDL_SetRenderTarget(sdl_->renderer, nullptr);
        image = owned;
    }
    const bool ok = IMG_SavePNG(image, file.c_str()) == 0;
    if (!ok) trace("runtime: cannot save the screenshot " + file + ": " + SDL_GetError());
    // Frees the copy alone; the canvas belongs to sdl_.
    if (owned) SDL_FreeSurface(owned);
    return ok;
}

bool Runtime::quitSignalled() {
    if (quitSignal == 0) return false;
    // Traced once, since the flag is set right after.
    if (!quitRequested_) trace("runtime: quitting on signal " + std::to_string(quitSignal));
    quitRequested_ = true;
    return true;
}

void Runtime::runTick() {
    // Counted first, so the script, the screenshots and the tick limit all compare with the tick
    // now running.
    ++tickCount_;
    // Comes before the pump so that scripted input reaches the hooks ahead of the tick it is meant
    // for.
    applyScript(tickCount_);
    if (!pumpEvents()) quitRequested_ = true;
    // The count and the script go on while inactive, so a headless run can still reach a scripted
    // activation.
    if (active_ && hooks_.tick) hooks_.tick(TickScheduler::kTickSeconds);
    for (const auto& shot : options_.screenshots) {
        if (shot.tick != tickCount_) continue;
        // The headless loop does not draw by itself, so the canvas is brought up to date here.
        if (sdl_->canvas) renderFrame();
        if (saveScreenshot(shot.file)) trace("runtime: screenshot " + shot.file);
    }
    // With --frames 3 the third tick is the last; a negative number sets no limit.
    if (options_.frames >= 0 && tickCount_ >= options_.frames) quitRequested_ = true;
    quitSignalled();
}

int Runtime::run(Hooks hooks) {
    hooks_ = std::move(hooks);
    if (options_.frames == 0) return 0;
    if (options_.headless) {
        while (!quitRequested_)
            runTick();
        return exitCode_;
    }
    // Keeps the time spent between start and here from counting as ticks due.
    sdl_->scheduler.reset(nowSeconds());
    while (!quitRequested_) {
        // Pumped here as well as in runTick, so events are handled while no tick is due.
        if (!pumpEvents() || quitSignalled()) break;
        // The wait takes no event off the queue, so pumpEvents still sees it. Its limit of 100 ms
        // lets a quit signal be noticed.
        if (!active_) {
            // In the background nothing advances and nothing is drawn.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        const int due = sdl_->scheduler.ticksDue(nowSeconds());
        // After a slow frame several ticks may be due; they run in a row and share one drawing.
        for (int i = 0; i < due && !quitRequested_; ++i)
            runTick();
        if (due > 0) {
            renderFrame();
        } else {
            // Gives up the processor for about a millisecond instead of spinning until the next
            // tick.
            SDL_Delay(1);
        }
    }
    return exitCode_;
}

} // namespace skarnel
