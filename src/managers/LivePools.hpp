#pragma once
// The spawn and destroy protocol of the level manager's pools, written once: a spawn lends
// an object, places it with its `add` and appends it to its live list; a destroy takes it off
// the list, calls its `remove` and gives it back (nothing for an object that is not live).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "utils/ObjectPool.hpp"

namespace skarnel {

class Game;
class Play;

namespace livepools {

/// Builds a pool of `size` objects and reserves its live list.
template <class T>
void makePool(Game& game, std::unique_ptr<ObjectPool<T>>& pool, std::vector<T*>& live,
              std::size_t size) {
    pool = std::make_unique<ObjectPool<T>>(game, size);
    live.reserve(size);
}

/// Lends one object and places it with `add(play, args...)`; nothing without a play screen
/// or with an empty pool (the pool traces that).
template <class T, class... Args>
T* spawn(Play* play, std::vector<T*>& live, ObjectPool<T>& pool, Args... args) {
    if (play == nullptr) return nullptr;
    T* object = pool.getSprite();
    if (object == nullptr) return nullptr;
    object->add(*play, args...);
    live.push_back(object);
    return object;
}

/// Lends one object and places it with `place(object, play)`.
template <class T, class Place>
T* spawnWith(Play* play, std::vector<T*>& live, ObjectPool<T>& pool, Place place) {
    if (play == nullptr) return nullptr;
    T* object = pool.getSprite();
    if (object == nullptr) return nullptr;
    place(*object, *play);
    live.push_back(object);
    return object;
}

/// Takes G off the live list and gives it back to its pool; nothing when it is not live.
template <class T> void destroy(std::vector<T*>& live, ObjectPool<T>& pool, T* G) {
    auto it = std::find(live.begin(), live.end(), G);
    if (it == live.end()) return;
    live.erase(it);
    G->remove();
    pool.returnSprite(G);
}

} // namespace livepools
} // namespace skarnel
