#pragma once
// The fire-arrow chest: arrows of double damage (shotLevel 1), the dragon's reward.
#include "objects/Chest.hpp"

namespace skarnel {

/// Pooled (2): see Chest. Closed while the save field shotLevel is below 1.
class FireArrow final : public Chest {
public:
    static constexpr int kLevel = 1;

    explicit FireArrow(Game& G);
    /// Level (X, Y).
    void add(Play& P, int X, int Y);

private:
    void pay() override;
    std::string_view emptyLine() override;
};

} // namespace skarnel
