#pragma once
// The game-input service: attached game controllers as devices with a name, an enabled flag
// and controls by id ("BUTTON_4", "AXIS_0") whose values change. Buttons give 0 or 1, axes
// -1 to 1. SdlGameInput serves real pads, FakeGameInput serves tests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Listeners.hpp"

namespace skarnel {

class GameInputDevice;

/// One button or axis of a device. Owned by its device.
class GameInputControl final {
public:
    GameInputControl(GameInputDevice& device, std::string id)
        : device_(&device), id_(std::move(id)) {}
    GameInputControl(const GameInputControl&) = delete;
    GameInputControl& operator=(const GameInputControl&) = delete;

    const std::string& id() const { return id_; }
    double value() const { return value_; }
    GameInputDevice& device() const { return *device_; }

    /// Raised when the value changes while the device is enabled.
    Listeners<GameInputControl&> onChange;

    /// For device services: takes a new value; a change raises onChange if the device is
    /// enabled. A disabled device still keeps its values.
    void setValue(double value);

private:
    GameInputDevice* device_;
    std::string id_;
    double value_ = 0;
};

/// One attached controller. Owned by its service; gone right after the service's removed
/// listeners have run.
class GameInputDevice final {
public:
    GameInputDevice(std::string name, const std::vector<std::string>& controlIds);
    GameInputDevice(const GameInputDevice&) = delete;
    GameInputDevice& operator=(const GameInputDevice&) = delete;

    const std::string& name() const { return name_; }
    /// A device reports control changes only while enabled; it starts disabled.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int numControls() const { return static_cast<int>(controls_.size()); }
    /// The control at an index; null outside 0..numControls()-1.
    GameInputControl* control(int index) const;
    /// The control with this id, or null.
    GameInputControl* controlById(std::string_view id) const;

private:
    std::string name_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<GameInputControl>> controls_;
};

/// The service: the attached devices in attach order, and attach and remove events.
class GameInput {
public:
    GameInput() = default;
    virtual ~GameInput() = default;
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    int numDevices() const { return static_cast<int>(devices_.size()); }
    /// The device at an index; null outside 0..numDevices()-1.
    GameInputDevice* device(int index) const;

    /// Raised after a device joined the list.
    Listeners<GameInputDevice&> onDeviceAdded;
    /// Raised after a device left the list; the device is destroyed when the listeners return.
    Listeners<GameInputDevice&> onDeviceRemoved;

protected:
    /// Lists the device; raises onDeviceAdded when `announce` is set.
    GameInputDevice& addDevice(std::unique_ptr<GameInputDevice> device, bool announce = true);
    /// Unlists the device, raises onDeviceRemoved, then destroys it. Unknown devices are ignored.
    void removeDevice(GameInputDevice* device);
    /// Raises onDeviceAdded for a listed device (one present at start, announced later).
    void announce(GameInputDevice& device) { onDeviceAdded.raise(device); }

private:
    std::vector<std::unique_ptr<GameInputDevice>> devices_;
};

/// A device service for tests: devices are attached, changed and removed by hand.
class FakeGameInput final : public GameInput {
public:
    /// Attaches a device with these controls (all at 0) and raises onDeviceAdded.
    GameInputDevice& attach(std::string name, const std::vector<std::string>& controlIds);
    /// Lists a device without an event, as if it was there before the service started.
    GameInputDevice& attachSilently(std::string name, const std::vector<std::string>& controlIds);
    /// Sets a control's value (raising its change while the device is enabled). False when the
    /// device has no such control.
    bool set(GameInputDevice& device, std::string_view controlId, double value);
    /// Removes the device and raises onDeviceRemoved.
    void remove(GameInputDevice& device) { removeDevice(&device); }
};

} // namespace skarnel
