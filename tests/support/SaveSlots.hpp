#pragma once
// The slot lists of the save record as 0s and 1s, so a test can set or compare a whole list
// in one line.
#include <cstddef>
#include <vector>

#include "code/LevelTables.hpp"
#include "code/SaveRecord.hpp"

namespace skarnel {

/// 1 for each beaten boss, in slot order.
inline std::vector<int> bossSlots(const SaveRecord& save) {
    std::vector<int> out;
    for (std::size_t i = 0; i < kBossSlots; ++i)
        out.push_back(save.bossBeaten(static_cast<Boss>(i)) ? 1 : 0);
    return out;
}

inline void setBossSlots(SaveRecord& save, const std::vector<int>& beaten) {
    for (std::size_t i = 0; i < beaten.size(); ++i)
        save.setBossBeaten(static_cast<Boss>(i), beaten[i] != 0);
}

/// 1 for each opened heart chest, in slot order.
inline std::vector<int> heartSlots(const SaveRecord& save) {
    std::vector<int> out;
    for (std::size_t i = 0; i < kHeartSlots; ++i)
        out.push_back(save.heartChestOpened(static_cast<int>(i)) ? 1 : 0);
    return out;
}

inline void setHeartSlots(SaveRecord& save, const std::vector<int>& opened) {
    for (std::size_t i = 0; i < opened.size(); ++i)
        save.setHeartChestOpened(static_cast<int>(i), opened[i] != 0);
}

/// 1 for each opened quiver chest, in slot order.
inline std::vector<int> quiverSlots(const SaveRecord& save) {
    std::vector<int> out;
    for (std::size_t i = 0; i < kQuiverSlots; ++i)
        out.push_back(save.quiverChestOpened(static_cast<int>(i)) ? 1 : 0);
    return out;
}

} // namespace skarnel
