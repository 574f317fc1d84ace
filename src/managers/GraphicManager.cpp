#include "managers/GraphicManager.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "code/Game.hpp"
#include "platform/Trace.hpp"
#include "utils/ObjectPool.hpp"

namespace skarnel {

namespace {

using MakeDoodad = std::unique_ptr<Container> (*)(Game&);

template <std::size_t I> std::unique_ptr<Container> makeDoodad(Game& game) {
    return std::make_unique<DoodadGraphic<I>>(game);
}

/// The doodad classes in getter order, each as the function that builds one.
template <std::size_t... I>
constexpr std::array<MakeDoodad, sizeof...(I)> makers(std::index_sequence<I...>) {
    return {&makeDoodad<I>...};
}

/// What a pool builds its slots with: the root and the type's class.
struct DoodadMaker {
    Game& game;
    MakeDoodad make;
};

/// One pooled doodad. One pool type serves every doodad class, so that the class templates
/// stay small.
struct DoodadSlot {
    explicit DoodadSlot(const DoodadMaker& maker)
        : doodad(maker.make(maker.game)), animated(dynamic_cast<AnimatedGraphic*>(doodad.get())) {}

    std::unique_ptr<Container> doodad;
    AnimatedGraphic* animated; ///< the same doodad, for the four animated types; else null
};

} // namespace

/// One type's pool and the list of its doodads lent since the last clean-up.
class GraphicManager::Pool {
public:
    Pool(Game& game, MakeDoodad make, std::size_t size) : maker_{game, make}, pool_(maker_, size) {
        out_.reserve(size);
    }

    Container* get() {
        DoodadSlot* slot = pool_.getSprite();
        if (!slot) return nullptr;
        if (slot->animated) slot->animated->add();
        out_.push_back(slot);
        return slot->doodad.get();
    }

    void cleanUp() {
        // Newest first, so that the pool ends in the order it was built in: the n-th doodad
        // of a type that any room takes is always the same object.
        for (auto it = out_.rbegin(); it != out_.rend(); ++it) {
            DoodadSlot* slot = *it;
            pool_.returnSprite(slot);
            if (slot->animated) slot->animated->remove();
            slot->doodad->removeFromParent();
        }
        out_.clear(); // keeps its room: a room change allocates nothing
    }

    std::size_t handedOut() const { return out_.size(); }
    std::size_t available() const { return pool_.available(); }

private:
    DoodadMaker maker_;
    ObjectPool<DoodadSlot> pool_;
    std::vector<DoodadSlot*> out_; ///< lent since the last clean-up, in lending order
};

GraphicManager::GraphicManager(Game& g) : game(g) {
    static constexpr auto kMakers = makers(std::make_index_sequence<kDoodadTypeCount>{});
    for (std::size_t i = 0; i < kDoodadTypeCount; ++i) { // in getter order
        pools_[i] = std::make_unique<Pool>(game, kMakers[i],
                                           static_cast<std::size_t>(kDoodads[i].poolSize));
    }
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
