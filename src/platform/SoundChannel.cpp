#include "platform/SoundChannel.hpp"

#include "platform/SoundSystem.hpp"

namespace skarnel {

SoundChannel::~SoundChannel() {
    if (system_) system_->detach(voice_);
}

double SoundChannel::position() const { return system_ ? system_->positionOf(voice_) : position_; }

void SoundChannel::stop() {
    if (system_) system_->stopVoice(voice_);
}

void SoundChannel::setVolumeTransform(const VolumeTransform& transform) {
    volume_ = transform.volume < 0 ? 0 : (transform.volume > 1 ? 1 : transform.volume);
    if (system_) system_->setVoiceVolume(voice_, volume_);
}

} // namespace skarnel
