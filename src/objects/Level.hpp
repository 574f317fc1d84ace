#pragma once
// The room: built from its level-data rows, stepped every frame, torn down at a room change.
// This holds the archer's share of it (the doors of the door rows, the steps and returns of
// the arrows and blasts); the tiles, solids, blocks, enemies and items land with the room
// builder and take this file's place.
#include <string_view>

namespace skarnel {

class Game;
class Play;

/// Owns nothing: every object it places comes from LevelManager's pools.
class Level final {
public:
    explicit Level(Game& G) : game(G) {}
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void refPlay(Play& P) { play = &P; }
    /// Builds room LevelNumber (width and height in tiles).
    void add(int LevelNumber, double Width, double Height, std::string_view Background);
    /// Steps the live shots and returns the finished ones.
    void update();
    /// Returns every live object of the room to its pool.
    void remove();
    void destroy() {}

    int levelNumber = 0;

private:
    Game& game;
    Play* play = nullptr;
};

} // namespace skarnel
