#include "platform/physics/CallbackType.hpp"

#include <stdexcept>

namespace skarnel {
namespace {

// Which of the 64 type bits are held by a live CallbackType. Bits are handed out lowest
// first and returned when the type dies, so tests that build their own types reuse them.
CallbackTypeSet usedTypeBits = 0;

unsigned takeFreeBit() {
    for (unsigned i = 0; i < 64; ++i) {
        const CallbackTypeSet bit = CallbackTypeSet{1} << i;
        if ((usedTypeBits & bit) == 0) {
            usedTypeBits |= bit;
            return i;
        }
    }
    throw std::length_error("more than 64 callback types alive at once");
}

} // namespace

CallbackType::CallbackType(std::string_view name) : name_(name), index_(takeFreeBit()) {}

CallbackType::~CallbackType() { usedTypeBits &= ~bit(); }

ListenerSide ListenerSide::anyBodyExcept(std::initializer_list<const CallbackType*> excluded) {
    CallbackTypeSet bits = 0;
    for (const CallbackType* type : excluded)
        bits |= type->bit();
    return ListenerSide(0, bits, true);
}

ListenerSide operator|(const ListenerSide& a, const ListenerSide& b) {
    if (a.anyBody_ || b.anyBody_) throw std::invalid_argument("an any-body side joins no union");
    return ListenerSide(a.types_ | b.types_, 0, false);
}

} // namespace skarnel
