#pragma once
// A fixed-size, last-in-first-out pool of prebuilt objects. Every object is built when the
// pool is built and lives as long as the pool; borrowing and returning allocate nothing.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Trace.hpp"

namespace skarnel {

/// Pools report an exhausted pool by returning no object; in strict mode (tests that must
/// prove a room stays within its pools) they throw instead.
class PoolPolicy final {
public:
    static void setStrict(bool strict) { strict_ = strict; }
    static bool strict() { return strict_; }

private:
    static inline bool strict_ = false;
};

/// Owns `len` objects of T, each built as T(root).
template <class T> class ObjectPool final {
public:
    template <class Root>
    ObjectPool(Root& root, std::size_t len) : items_(len), free_(len, true), counter_(len) {
        owned_.resize(len);
        // Built from the highest index down, so the first object handed out is built first.
        for (std::size_t i = len; i-- > 0;) {
            owned_[i] = std::make_unique<T>(root);
            items_[i] = owned_[i].get();
            index_.emplace(owned_[i].get(), i);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// Lends the object returned last (or the next prebuilt one); none when the pool is empty.
    T* getSprite() {
        if (counter_ == 0) {
            trace("You exhausted the pool!");
            if (PoolPolicy::strict()) throw std::runtime_error("You exhausted the pool!");
            return nullptr;
        }
        T* s = items_[--counter_];
        free_[index_.at(s)] = false;
        return s;
    }

    /// Takes a lent object back. An object that is already in the pool, or that never came
    /// from it, is ignored.
    void returnSprite(T* s) {
        auto it = s ? index_.find(s) : index_.end();
        if (it == index_.end() || free_[it->second]) {
            trace("ObjectPool: ignored the return of an object that is not out");
            return;
        }
        free_[it->second] = true;
        items_[counter_++] = s;
    }

    /// Objects free to lend.
    std::size_t available() const { return counter_; }
    std::size_t size() const { return owned_.size(); }
    /// Every object of the pool, lent or not, in build-index order.
    T& at(std::size_t index) { return *owned_[index]; }

private:
    std::vector<std::unique_ptr<T>> owned_;
    std::vector<T*> items_;  ///< [0, counter_) are free to lend
    std::vector<bool> free_; ///< by build index: in the pool now
    std::unordered_map<T*, std::size_t> index_;
    std::size_t counter_;
};

} // namespace skarnel
