#pragma once
// The heart chest: a heart piece; two pieces make one more heart (the archer's grant).
#include "objects/Chest.hpp"

namespace skarnel {

/// Pooled (2): see Chest. Its slot indexes the save record's heartData.
class HeartContainer final : public Chest {
public:
    explicit HeartContainer(Game& G);
    /// Level (X, Y); Position is the chest's slot.
    void add(Play& P, int X, int Y, int Position);

    int position = 0;

private:
    void pay() override;
    std::string_view emptyLine() override;
};

} // namespace skarnel
