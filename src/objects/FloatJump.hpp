#pragma once
// The double-jump chest: the boots that jump once more in mid air (jumpLevel 2), the black knight's
// reward.
#include "objects/Chest.hpp"

namespace skarnel {

/// Pooled (2): see Chest. Closed while the save field jumpLevel is below 2.
class FloatJump final : public Chest {
public:
    static constexpr int kLevel = 2;

    explicit FloatJump(Game& G);
    /// Level (X, Y).
    void add(Play& P, int X, int Y);

private:
    void pay() override;
    std::string_view emptyLine() override;
};

} // namespace skarnel
