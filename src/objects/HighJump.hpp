#pragma once
// The high-jump chest: the jumping boots (jumpLevel 1), the reward of the spider boss's room.
#include "objects/Chest.hpp"

namespace skarnel {

/// Pooled (2): see Chest. Closed while the save field jumpLevel is below 1.
class HighJump final : public Chest {
public:
    static constexpr int kLevel = 1;

    explicit HighJump(Game& G);
    /// Level (X, Y).
    void add(Play& P, int X, int Y);

private:
    void pay() override;
    std::string_view emptyLine() override;
};

} // namespace skarnel
