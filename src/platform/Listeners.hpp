#pragma once
// A list of callbacks for one kind of event (key down, touch, device added, control change).
// Listeners run in the order they were added. Adding or removing listeners while the event
// is being raised is safe: a listener added during a raise first runs at the next raise, and
// a listener removed during a raise does not run again, not even later in the same raise.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace skarnel {

/// Owns the callbacks it holds. The object that owns a Listeners must not be destroyed by one
/// of its own listeners while it raises the event.
template <class... Args> class Listeners final {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    /// Adds a callback; the id removes it again.
    Id add(Callback callback) {
        const Id id = ++lastId_;
        entries_.push_back(Entry{id, std::move(callback), true});
        return id;
    }

    /// Removes the callback with this id; unknown ids are ignored.
    void remove(Id id) {
        for (auto& e : entries_) {
            if (e.id == id && e.alive) {
                e.alive = false;
                ++dead_;
            }
        }
        compact();
    }

    /// Removes every callback.
    void clear() {
        for (auto& e : entries_) {
            if (e.alive) {
                e.alive = false;
                ++dead_;
            }
        }
        compact();
    }

    /// How many callbacks are installed.
    std::size_t size() const { return entries_.size() - dead_; }
    bool empty() const { return size() == 0; }

    /// Calls every installed callback in order.
    void raise(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The vector may grow while a callback runs, so index it afresh each time.
            if (entries_[i].alive) {
                // Called through a copy: the callback may remove itself, which must not
                // destroy the function object while it runs.
                Callback callback = entries_[i].callback;
                callback(args...);
            }
        }
        --depth_;
        compact();
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool alive;
    };

    void compact() {
        if (depth_ > 0 || dead_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dead_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
    int depth_ = 0;
    Id lastId_ = 0;
};

} // namespace skarnel
