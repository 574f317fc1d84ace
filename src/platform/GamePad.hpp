#pragma once
// How an SDL game controller (always in SDL's standard layout) is shown to the game:
// - every pad as "Xbox 360 Controller (XInput STANDARD GAMEPAD)" with the ids of that profile:
//   A BUTTON_4, B BUTTON_5, X BUTTON_6, Y BUTTON_7, LB BUTTON_8, RB BUTTON_9, back BUTTON_12,
//   start BUTTON_13, d-pad up/down/left/right BUTTON_16..BUTTON_19, left stick AXIS_0/AXIS_1,
//   right stick AXIS_2/AXIS_3;
// - except a pad that SDL names "OUYA Game Controller" or "Amazon Fire Game Controller": it
//   keeps its name and reports Android key and axis codes (the Fire's d-pad as AXIS_15 and
//   AXIS_16, -1 left/up to 1 right/down).
// Button and axis numbers are SDL's SDL_GameControllerButton and SDL_GameControllerAxis.
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameInput.hpp"

namespace skarnel {

enum class PadProfile { Standard, Ouya, Fire };

inline constexpr const char* kStandardPadName = "Xbox 360 Controller (XInput STANDARD GAMEPAD)";
inline constexpr const char* kOuyaPadName = "OUYA Game Controller";
inline constexpr const char* kFirePadName = "Amazon Fire Game Controller";

/// The profile for a pad of this SDL name.
PadProfile padProfileFor(std::string_view sdlName);
/// The name the game sees for a pad of this SDL name.
std::string presentedPadName(std::string_view sdlName);
/// The control ids of a profile, in the device's control order.
std::vector<std::string> padControlIds(PadProfile profile);

/// The control ids of the standard pad (what tests attach to a FakeGameInput).
inline std::vector<std::string> standardPadControlIds() {
    return padControlIds(PadProfile::Standard);
}

/// Writes one pad's SDL button and axis changes into its device's controls. Refers to the
/// device, which must outlive it.
class PadTranslator final {
public:
    PadTranslator(PadProfile profile, GameInputDevice& device)
        : profile_(profile), device_(&device) {}

    /// An SDL button went down or up; buttons without a control are ignored.
    void button(int sdlButton, bool down);
    /// An SDL axis moved (raw -32768..32767, scaled to -1..1).
    void axis(int sdlAxis, int raw);

private:
    PadProfile profile_;
    GameInputDevice* device_;
    unsigned held_ = 0; ///< SDL buttons down, as bits
};

} // namespace skarnel
