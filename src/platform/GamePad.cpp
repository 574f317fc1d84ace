/*
 * Translates SDL controller input into the control ids of one of three profiles. The pad's SDL
 * name picks the profile, which fixes both the presented name and the list of ids a device is
 * built with. PadTranslator then looks up each SDL button or axis in the same tables and writes
 * the value into the device's control. The id list and the translator must therefore agree: an id
 * missing from the device makes its input vanish silently.
 */
#include "platform/GamePad.hpp"

#include <SDL.h>

namespace skarnel {
namespace {

constexpr double kAxisRawMax = 32767.0; // SDL's largest axis value

struct ButtonRow {
    int sdlButton;
    const char* id;
};
struct AxisRow {
    int sdlAxis;
    const char* id;
};

// The row order here and in the other tables is also the control order of the device, so moving a
// row changes the index of its control.
constexpr ButtonRow kStandardButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "BUTTON_4"},
    {SDL_CONTROLLER_BUTTON_B, "BUTTON_5"},
    {SDL_CONTROLLER_BUTTON_X, "BUTTON_6"},
    {SDL_CONTROLLER_BUTTON_Y, "BUTTON_7"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "BUTTON_8"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "BUTTON_9"},
    {SDL_CONTROLLER_BUTTON_BACK, "BUTTON_12"},
    {SDL_CONTROLLER_BUTTON_START, "BUTTON_13"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "BUTTON_16"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "BUTTON_17"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "BUTTON_18"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "BUTTON_19"},
};
constexpr AxisRow kStandardAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, "AXIS_0"},
    {SDL_CONTROLLER_AXIS_LEFTY, "AXIS_1"},
    {SDL_CONTROLLER_AXIS_RIGHTX, "AXIS_2"},
    {SDL_CONTROLLER_AXIS_RIGHTY, "AXIS_3"},
};

// Android key codes: BUTTON_A 96, B 97, C 98, X 99, Y 100, L1 102, R1 103, THUMBL 106,
// THUMBR 107, START 108, SELECT 109, MODE 110; the OUYA's d-pad and menu as its maps read them.
constexpr ButtonRow kOuyaButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "BUTTON_96"},
    {SDL_CONTROLLER_BUTTON_X, "BUTTON_97"},
    {SDL_CONTROLLER_BUTTON_Y, "BUTTON_98"},
    {SDL_CONTROLLER_BUTTON_B, "BUTTON_99"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "BUTTON_102"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "BUTTON_103"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "BUTTON_104"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "BUTTON_105"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "BUTTON_108"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "BUTTON_109"},
    {SDL_CONTROLLER_BUTTON_START, "BUTTON_107"},
};
// The d-pad has no rows here because PadTranslator::button turns it into the two hat axes below.
constexpr ButtonRow kFireButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "BUTTON_96"},
    {SDL_CONTROLLER_BUTTON_B, "BUTTON_97"},
    {SDL_CONTROLLER_BUTTON_X, "BUTTON_99"},
    {SDL_CONTROLLER_BUTTON_Y, "BUTTON_100"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "BUTTON_102"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "BUTTON_103"},
    {SDL_CONTROLLER_BUTTON_START, "BUTTON_108"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "BUTTON_110"},
};
// Android axis codes: X 0, Y 1, Z 11, RZ 14, HAT_X 15, HAT_Y 16.
constexpr AxisRow kAndroidAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, "AXIS_0"},
    {SDL_CONTROLLER_AXIS_LEFTY, "AXIS_1"},
    {SDL_CONTROLLER_AXIS_RIGHTX, "AXIS_11"},
    {SDL_CONTROLLER_AXIS_RIGHTY, "AXIS_14"},
};
constexpr const char* kFireHatX = "AXIS_15";
constexpr const char* kFireHatY = "AXIS_16";

// Returns null for a button the profile does not map, which callers take as a signal to ignore the
// input.
template <std::size_t N> const char* find(const ButtonRow (&rows)[N], int sdlButton) {
    for (const auto& r : rows) {
        if (r.sdlButton == sdlButton) return r.id;
    }
    return nullptr;
}

template <std::size_t N> const char* find(const AxisRow (&rows)[N], int sdlAxis) {
    for (const auto& r : rows) {
        if (r.sdlAxis == sdlAxis) return r.id;
    }
    return nullptr;
}

bool held(unsigned bits, int button) { return (bits >> button) & 1u; }

} // namespace

// The match is exact, including case and spacing; a name that differs at all falls back to the
// standard profile.
PadProfile padProfileFor(std::string_view sdlName) {
    if (sdlName == kOuyaPadName) return PadProfile::Ouya;
    if (sdlName == kFirePadName) return PadProfile::Fire;
    return PadProfile::Standard;
}

std::string presentedPadName(std::string_view sdlName) {
    switch (padProfileFor(sdlName)) {
    case PadProfile::Ouya:
        return kOuyaPadName;
    case PadProfile::Fire:
        return kFirePadName;
    case PadProfile::Standard:
        break;
    }
    return kStandardPadName;
}

// Lists buttons first, then sticks, and for the Fire the two hat axes last, so the Fire's hat
// controls sit at indexes 12 and 13 after 8 buttons and 4 stick axes.
std::vector<std::string> padControlIds(PadProfile profile) {
    std::vector<std::string> ids;
    switch (profile) {
    case PadProfile::Standard:
        for (const auto& r : kStandardButtons)
            ids.emplace_back(r.id);
        for (const auto& r : kStandardAxes)
            ids.emplace_back(r.id);
        break;
    case PadProfile::Ouya:
        for (const auto& r : kOuyaButtons)
            ids.emplace_back(r.id);
        for (const auto& r : kAndroidAxes)
            ids.emplace_back(r.id);
        break;
    case PadProfile::Fire:
        for (const auto& r : kFireButtons)
            ids.emplace_back(r.id);
        for (const auto& r : kAndroidAxes)
            ids.emplace_back(r.id);
        ids.emplace_back(kFireHatX);
        ids.emplace_back(kFireHatY);
        break;
    }
    return ids;
}

void PadTranslator::button(int sdlButton, bool down) {
    // Keeps the shift below within the 32 bits of held_, and drops negative button numbers.
    if (sdlButton < 0 || sdlButton >= 32) return;
    // Recorded before the lookup because the hat computation below needs the new state of this
    // button together with that of its opposite.
    if (down)
        held_ |= 1u << sdlButton;
    else
        held_ &= ~(1u << sdlButton);

    const char* id = nullptr;
    switch (profile_) {
    case PadProfile::Standard:
        id = find(kStandardButtons, sdlButton);
        break;
    case PadProfile::Ouya:
        id = find(kOuyaButtons, sdlButton);
        break;
    case PadProfile::Fire: {
        // The Fire's d-pad is a hat: two axes, each the difference of its two buttons.
        auto hat = [this](const char* axisId, int minus, int plus) {
            // Both directions count, so opposite presses cancel: left alone gives 0 - 1 = -1,
            // adding right gives 1 - 1 = 0, and releasing left then gives 1 - 0 = 1. Writing the
            // single button's state instead would lose the direction still held.
            if (GameInputControl* c = device_->controlById(axisId)) {
                c->setValue((held(held_, plus) ? 1.0 : 0.0) - (held(held_, minus) ? 1.0 : 0.0));
            }
        };
        // Either d-pad button of a pair recomputes the whole axis and returns, since neither has
        // an id of its own in the Fire table.
        if (sdlButton == SDL_CONTROLLER_BUTTON_DPAD_LEFT ||
            sdlButton == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
            hat(kFireHatX, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            return;
        }
        if (sdlButton == SDL_CONTROLLER_BUTTON_DPAD_UP ||
            sdlButton == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
            hat(kFireHatY, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            return;
        }
        id = find(kFireButtons, sdlButton);
        break;
    }
    }
    if (!id) return;
    if (GameInputControl* c = device_->controlById(id)) c->setValue(down ? 1.0 : 0.0);
}

void PadTranslator::axis(int sdlAxis, int raw) {
    // The Ouya and Fire profiles share one stick table; only the standard profile numbers the
    // right stick differently.
    const char* id = profile_ == PadProfile::Standard ? find(kStandardAxes, sdlAxis)
                                                      : find(kAndroidAxes, sdlAxis);
    if (!id) return;
    double v = raw / kAxisRawMax;
    // The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped to -1, while
    // 32767 gives exactly 1.
    v = v < -1 ? -1 : (v > 1 ? 1 : v);
    if (GameInputControl* c = device_->controlById(id)) c->setValue(v);
}

} // namespace skarnel
