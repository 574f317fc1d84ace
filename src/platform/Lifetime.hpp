#pragma once
// Lifetime tokens: an object that tweens, delayed calls or animations may target owns a
// Lifetime; whatever refers to it later holds a LifetimeRef and checks it before acting.
// When the owner is destroyed, every LifetimeRef to it expires.
#include <memory>

namespace skarnel {

class LifetimeRef;

/// Owned by the object whose lifetime it stands for. Not copyable: a copy of the object
/// gets a fresh lifetime.
class Lifetime final {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    LifetimeRef ref() const;

private:
    friend class LifetimeRef;
    std::shared_ptr<char> token_;
};

/// A non-owning handle: alive() is true while the owner exists. A default LifetimeRef is
/// never alive.
class LifetimeRef final {
public:
    LifetimeRef() = default;
    bool alive() const { return !token_.expired(); }

private:
    friend class Lifetime;
    explicit LifetimeRef(const std::shared_ptr<char>& t) : token_(t) {}
    std::weak_ptr<char> token_;
};

inline LifetimeRef Lifetime::ref() const { return LifetimeRef(token_); }

/// Something a clock advances every tick (frame animations, particle emitters).
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    /// Moves the object's own time forward by the given seconds.
    virtual void advanceTime(double seconds) = 0;
};

} // namespace skarnel
