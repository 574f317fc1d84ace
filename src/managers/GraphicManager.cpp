#include "managers/GraphicManager.hpp"

#include <string>
#include <utility>
#include <vector>

#include "code/Game.hpp"
#include "platform/Trace.hpp"
#include "utils/ObjectPool.hpp"

namespace skarnel {

/// One type's pool and the list of its doodads lent since the last clean-up.
class GraphicManager::Pool {
public:
    virtual ~Pool() = default;
    virtual Container* get() = 0;
    virtual void cleanUp() = 0;
    virtual std::size_t handedOut() const = 0;
    virtual std::size_t available() const = 0;
};

template <class G>
class GraphicManager::TypedPool final : public Pool {
public:
    TypedPool(Game& game, std::size_t size) : pool_(game, size) { out_.reserve(size); }

    Container* get() override {
        G* doodad = pool_.getSprite();
        if (!doodad) return nullptr;
        if constexpr (G::kInfo.animated()) doodad->add();
        out_.push_back(doodad);
        return doodad;
    }

    void cleanUp() override {
        // Newest first, so that the pool ends in the order it was built in: the n-th doodad
        // of a type that any room takes is always the same object.
        for (auto it = out_.rbegin(); it != out_.rend(); ++it) {
            G* doodad = *it;
            pool_.returnSprite(doodad);
            if constexpr (G::kInfo.animated()) doodad->remove();
            doodad->removeFromParent();
        }
        out_.clear(); // keeps its room: a room change allocates nothing
    }

    std::size_t handedOut() const override { return out_.size(); }
    std::size_t available() const override { return pool_.available(); }

private:
    ObjectPool<G> pool_;
    std::vector<G*> out_; ///< lent since the last clean-up, in lending order
};

template <std::size_t... I>
void GraphicManager::buildPools(std::index_sequence<I...>) {
    // In getter order (a fold over the comma runs left to right).
    ((pools_[I] = std::make_unique<TypedPool<DoodadGraphic<I>>>(
          game, static_cast<std::size_t>(kDoodads[I].poolSize))),
     ...);
}

GraphicManager::GraphicManager(Game& g) : game(g) {
    buildPools(std::make_index_sequence<kDoodadTypeCount>{});
}

GraphicManager::~GraphicManager() = default;

Container* GraphicManager::get(std::string_view type) {
    const auto index = findDoodad(type);
    if (!index) {
        trace("GraphicManager: no doodad type \"" + std::string(type) + "\"");
        return nullptr;
    }
    return getAt(*index);
}

Container* GraphicManager::getAt(std::size_t index) {
    if (index >= pools_.size()) return nullptr;
    return pools_[index]->get();
}

void GraphicManager::cleanUp() {
    for (auto& pool : pools_) {
        if (pool->handedOut() != 0) pool->cleanUp();
    }
}

bool GraphicManager::isAnimated(std::string_view type) {
    const auto index = findDoodad(type);
    return index && kDoodads[*index].animated();
}

std::size_t GraphicManager::handedOut(std::size_t index) const {
    return index < pools_.size() ? pools_[index]->handedOut() : 0;
}

std::size_t GraphicManager::available(std::size_t index) const {
    return index < pools_.size() ? pools_[index]->available() : 0;
}

} // namespace skarnel
