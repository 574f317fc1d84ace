#pragma once
// The quiver chest: five more bomb arrows of capacity and the stock refilled (the archer's
// grant).
#include "objects/Chest.hpp"

namespace skarnel {

/// Pooled (2): see Chest. Its slot indexes the save record's quiverData.
class QuiverContainer final : public Chest {
public:
    explicit QuiverContainer(Game& G);
    /// Level (X, Y); Position is the chest's slot.
    void add(Play& P, int X, int Y, int Position);

    int position = 0;

private:
    void pay() override;
    std::string_view emptyLine() override;
};

} // namespace skarnel
