#pragma once
// The still form of a doodad: one picture with its top-left corner at the origin.
#include "graphics/DoodadTable.hpp"
#include "platform/Container.hpp"
#include "platform/Image.hpp"

namespace skarnel {

class Game;

/// Owns its image; the texture stays the asset store's. Owned by a pool of the doodad
/// manager for the whole run, lent to a layer of the play screen while a room shows it.
class StillGraphic : public Container {
public:
    StillGraphic(Game& game, const DoodadInfo& info);

    Game& game;
    Image image; ///< the only child

protected:
    ~StillGraphic() override = default; ///< destroyed only as one of the named doodad classes
};

} // namespace skarnel
