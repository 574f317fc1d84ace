#pragma once
// The check of particle configurations (particle-designer XML, .pex): every field the game's
// emitter reads is present, numeric and in range.
#include <string>
#include <string_view>

namespace skarnel::assetkit {

/// Checks the configuration text; throws SourceError naming `name`, the line and the field.
void checkParticleConfig(const std::string& name, std::string_view xml);

} // namespace skarnel::assetkit
