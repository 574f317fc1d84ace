#pragma once
// The open flags of the heart and quiver chests in the save record (heartData, quiverData).
#include <string_view>

#include "platform/SaveStore.hpp"

namespace skarnel::chestSlots {

/// True while slot `index` of the list stands at 0. Any other value, a missing list and an
/// index past the end all count as opened.
bool closed(const SaveStore& save, std::string_view list, int index);
/// Writes 1 into slot `index` (not flushed); an index past the end changes nothing.
void close(SaveStore& save, std::string_view list, int index);

} // namespace skarnel::chestSlots
