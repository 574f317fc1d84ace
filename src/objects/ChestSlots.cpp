/*
 * Reads and writes single slots of a number list in the save store, where 0 means closed.
 */
#include "objects/ChestSlots.hpp"

namespace skarnel::chestSlots {

bool closed(const SaveStore& save, std::string_view list, int index) {
    const auto slots = save.numberList(list);
    if (!slots || index < 0 || static_cast<std::size_t>(index) >= slots->size()) return false;
    return (*slots)[static_cast<std::size_t>(index)] == 0;
}

// After this closed() returns false for the slot, since 1 marks an opened chest.
void close(SaveStore& save, std::string_view list, int index) {
    auto slots = save.numberList(list);
    if (!slots || index < 0 || static_cast<std::size_t>(index) >= slots->size()) return;
    (*slots)[static_cast<std::size_t>(index)] = 1;
    save.setNumberList(list, std::move(*slots));
}

} // namespace skarnel::chestSlots
