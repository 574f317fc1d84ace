#pragma once
// The game-input service on SDL's GameController API. Pads present when it starts are listed
// at once and announced (onDeviceAdded) once, when SDL's own added event for them arrives;
// pads plugged in later are listed and announced together. See GamePad.hpp for names and ids.
#include <memory>
#include <vector>

#include "platform/GameInput.hpp"
#include "platform/GamePad.hpp"

struct _SDL_GameController;
union SDL_Event;

namespace skarnel {

/// Owns the open SDL controllers and their devices; initialises SDL's game-controller
/// subsystem for its lifetime.
class SdlGameInput final : public GameInput {
public:
    SdlGameInput();
    ~SdlGameInput() override;

    /// Takes SDL's controller events (added, removed, axis, button); true when it was one.
    bool handle(const SDL_Event& event);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr; ///< owned
        int instanceId = -1;
        GameInputDevice* device = nullptr;
        std::unique_ptr<PadTranslator> translator;
        bool announced = false;
    };

    Pad* open(int deviceIndex, bool announce);
    Pad* find(int instanceId);

    bool initialised_ = false;
    std::vector<std::unique_ptr<Pad>> pads_;
};

} // namespace skarnel
