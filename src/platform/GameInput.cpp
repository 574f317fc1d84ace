/*
 * Keeps the list of attached devices and passes their changes on to listeners. A device builds its
 * controls once from a list of ids, and a control asks its device whether changes are to be
 * reported. The fake service goes through the same addDevice, removeDevice and setValue paths,
 * driven by hand.
 */
#include "platform/GameInput.hpp"

#include <algorithm>

namespace skarnel {

void GameInputControl::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    // The value is already stored, so a disabled device stays current, but enabling it later does
    // not replay the change.
    if (device_->enabled()) onChange.raise(*this);
}

GameInputDevice::GameInputDevice(std::string name, const std::vector<std::string>& controlIds)
    : name_(std::move(name)) {
    controls_.reserve(controlIds.size());
    for (const auto& id : controlIds)
        controls_.push_back(std::make_unique<GameInputControl>(*this, id));
}

GameInputControl* GameInputDevice::control(int index) const {
    if (index < 0 || index >= numControls()) return nullptr;
    return controls_[static_cast<size_t>(index)].get();
}

GameInputControl* GameInputDevice::controlById(std::string_view id) const {
    for (const auto& c : controls_) {
        if (c->id() == id) return c.get();
    }
    return nullptr;
}

GameInputDevice* GameInput::device(int index) const {
    if (index < 0 || index >= numDevices()) return nullptr;
    return devices_[static_cast<size_t>(index)].get();
}

GameInputDevice& GameInput::addDevice(std::unique_ptr<GameInputDevice> device, bool announceIt) {
    devices_.push_back(std::move(device));
    // Refers to the device itself, not to the vector slot, so the reference survives a
    // reallocation if a listener attaches more devices.
    GameInputDevice& added = *devices_.back();
    if (announceIt) onDeviceAdded.raise(added);
    return added;
}

void GameInput::removeDevice(GameInputDevice* device) {
    auto it = std::find_if(devices_.begin(), devices_.end(),
                           [device](const auto& d) { return d.get() == device; });
    if (it == devices_.end()) return;
    // Ownership leaves the list before the erase, so listeners see the shorter list yet receive a
    // live device, destroyed when this function returns.
    std::unique_ptr<GameInputDevice> removed = std::move(*it);
    devices_.erase(it);
    onDeviceRemoved.raise(*removed);
}

GameInputDevice& FakeGameInput::attach(std::string name,
                                       const std::vector<std::string>& controlIds) {
    return addDevice(std::make_unique<GameInputDevice>(std::move(name), controlIds));
}

GameInputDevice& FakeGameInput::attachSilently(std::string name,
                                               const std::vector<std::string>& controlIds) {
    return addDevice(std::make_unique<GameInputDevice>(std::move(name), controlIds), false);
}

bool FakeGameInput::set(GameInputDevice& device, std::string_view controlId, double value) {
    GameInputControl* c = device.controlById(controlId);
    if (!c) return false;
    c->setValue(value);
    return true;
}

} // namespace skarnel
