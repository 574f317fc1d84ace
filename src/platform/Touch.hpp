#pragma once
// Touches in stage units, as the input layer presents them to the display tree and to the game.

namespace skarnel {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    long long id = 0; ///< finger id; the mouse is id -1
    double x = 0;     ///< stage units
    double y = 0;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace skarnel
