#pragma once
// Callback types: tags that say what a body or a shape is, so that listeners can react to
// pairs of them. A type on a body stands for every shape of that body.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace skarnel {

/// A set of callback types, one bit per live type.
using CallbackTypeSet = std::uint64_t;

/// One callback type. Identity matters, so it is neither copied nor moved; it must outlive
/// every body and shape that carries it. At most 64 types live at once.
class CallbackType final {
public:
    explicit CallbackType(std::string_view name = {});
    ~CallbackType();
    CallbackType(const CallbackType&) = delete;
    CallbackType& operator=(const CallbackType&) = delete;

    const std::string& name() const { return name_; }
    /// The bit of this type in a CallbackTypeSet.
    CallbackTypeSet bit() const { return CallbackTypeSet{1} << index_; }

private:
    std::string name_;
    unsigned index_;
};

/// One side of a listener's pair: a type, a union of types (`a | b`), any body, or any
/// body except some types.
class ListenerSide final {
public:
    /// A side for one type (implicit, so a type can be passed where a side is expected).
    ListenerSide(const CallbackType& type) : types_(type.bit()) {} // NOLINT: implicit on purpose
    /// Every body.
    static ListenerSide anyBody() { return ListenerSide(0, 0, true); }
    /// Every body whose shape or body carries none of the given types.
    static ListenerSide anyBodyExcept(std::initializer_list<const CallbackType*> excluded);

    friend ListenerSide operator|(const ListenerSide& a, const ListenerSide& b);
    friend bool operator==(const ListenerSide&, const ListenerSide&) = default;

    bool isAnyBody() const { return anyBody_; }
    CallbackTypeSet types() const { return types_; }
    CallbackTypeSet excluded() const { return excluded_; }

private:
    ListenerSide(CallbackTypeSet types, CallbackTypeSet excluded, bool anyBody)
        : types_(types), excluded_(excluded), anyBody_(anyBody) {}
    CallbackTypeSet types_ = 0;
    CallbackTypeSet excluded_ = 0;
    bool anyBody_ = false;
};

/// The union of two type sides (`enemyBlockCb | doorCb`).
ListenerSide operator|(const ListenerSide& a, const ListenerSide& b);

} // namespace skarnel
