/*
 * Opens game controllers through SDL and feeds their axis and button events to a translator for
 * each pad, which acts on that pad's listed device. Pads found at construction are opened silently
 * and announced when their added event reaches handle(); pads plugged in later are opened and
 * announced together. Pads are matched by SDL instance id, which stays the same while a controller
 * is attached.
 */
#include "platform/SdlGameInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Trace.hpp"

namespace skarnel {

SdlGameInput::SdlGameInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        trace(std::string("game input: no game controllers: ") + SDL_GetError());
        return;
    }
    initialised_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) open(i, false);
    }
}

SdlGameInput::~SdlGameInput() {
    // Controllers are closed while the subsystem is still up. It is shut down only if the
    // constructor started it, because SDL counts starts and stops.
    for (auto& pad : pads_)
        SDL_GameControllerClose(pad->controller);
    pads_.clear();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlGameInput::Pad* SdlGameInput::open(int deviceIndex, bool announce) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        trace(std::string("game input: a controller did not open: ") + SDL_GetError());
        return nullptr;
    }
    const char* sdlName = SDL_GameControllerName(controller);
    // SDL may have no name for a controller; an empty string then goes to the profile lookup.
    const std::string name = sdlName ? sdlName : "";
    const PadProfile profile = padProfileFor(name);
    auto pad = std::make_unique<Pad>();
    pad->controller = controller;
    pad->instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    pads_.push_back(std::move(pad));
    Pad* p = pads_.back().get();
    // Listed before the announcement, so that listeners see the device in the list.
    p->device = &addDevice(
        std::make_unique<GameInputDevice>(presentedPadName(name), padControlIds(profile)), false);
    p->translator = std::make_unique<PadTranslator>(profile, *p->device);
    trace("game input: \"" + name + "\" attached as \"" + p->device->name() + "\"");
    if (announce) {
        p->announced = true;
        this->announce(*p->device);
    }
    return p;
}

SdlGameInput::Pad* SdlGameInput::find(int instanceId) {
    for (auto& pad : pads_) {
        if (pad->instanceId == instanceId) return pad.get();
    }
    return nullptr;
}

bool SdlGameInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        if (!initialised_) return true;
        const int index = event.cdevice.which;
        // An added event carries a device index, while removal, axis and button events carry an
        // instance id, so the index is converted before the search.
        Pad* known = find(SDL_JoystickGetDeviceInstanceID(index));
        if (!known) {
            open(index, true);
        } else if (!known->announced) {
            known->announced = true; // present at start: announced once, now
            announce(*known->device);
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = std::find_if(pads_.begin(), pads_.end(), [&](const auto& pad) {
            return pad->instanceId == event.cdevice.which;
        });
        if (it == pads_.end()) return true;
        // Taken out of the list first, so find() no longer returns this pad while removal
        // listeners run.
        std::unique_ptr<Pad> pad = std::move(*it);
        pads_.erase(it);
        // The translator was built on a reference to the device, so it goes before the device
        // does.
        pad->translator.reset();
        removeDevice(pad->device); // raises onDeviceRemoved, then destroys the device
        SDL_GameControllerClose(pad->controller);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        // Events from a pad that is not in the list are dropped but still count as handled.
        if (Pad* pad = find(event.caxis.which))
            pad->translator->axis(event.caxis.axis, event.caxis.value);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = find(event.cbutton.which)) {
            pad->translator->button(event.cbutton.button, event.cbutton.state == SDL_PRESSED);
        }
        return true;
    default:
        return false;
    }
}

} // namespace skarnel
