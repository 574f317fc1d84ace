/*
 * Searches the doodad table at run time and collects its asset names; the returned views point at
 * string literals, so they stay valid throughout.
 */
#include "graphics/DoodadTable.hpp"

namespace skarnel {

std::optional<std::size_t> findDoodad(std::string_view type) {
    for (std::size_t i = 0; i < kDoodads.size(); ++i) {
        if (kDoodads[i].type == type) return i;
    }
    return std::nullopt;
}

std::vector<std::string_view> doodadTextureNames() {
    std::vector<std::string_view> names;
    for (const DoodadInfo& d : kDoodads) {
        // SmallTorch and Eyes have no still picture and are left out.
        if (!d.texture.empty()) names.push_back(d.texture);
    }
    return names;
}

std::vector<std::string_view> doodadFramePrefixes() {
    std::vector<std::string_view> prefixes;
    for (const DoodadInfo& d : kDoodads) {
        if (d.animated()) prefixes.push_back(d.frames);
    }
    return prefixes;
}

} // namespace skarnel
