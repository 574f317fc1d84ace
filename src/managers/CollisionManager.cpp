#include "managers/CollisionManager.hpp"

namespace skarnel {

CollisionManager::CollisionManager(Game& G) : game(G) {}

} // namespace skarnel
