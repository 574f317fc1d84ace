#pragma once
// The enemy shots in flight, as the playthrough bot plays them forward tick by tick.
#include <vector>

namespace skarnel {
class Game;
} // namespace skarnel

namespace skarnel::playthrough {

struct Flying final {
    double x, y, vx, vy, r, g; ///< units, units per tick, radius, fall per tick per tick

    /// Moves the shot on by one tick; true when it then touches the archer's box centred at
    /// (ax, ay).
    bool stepHits(double ax, double ay);
};

/// Every enemy shot in flight.
std::vector<Flying> shotsInFlight(Game& game);

} // namespace skarnel::playthrough
