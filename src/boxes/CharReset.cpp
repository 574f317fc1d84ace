#include "boxes/CharReset.hpp"

#include "code/Game.hpp"
#include "code/SaveRecord.hpp"

namespace skarnel {

namespace {
// The message field: 400 x 70 units with its top-left at (-200, -85), font size 30.
constexpr ConfirmBox::MessageLayout kMessage{-200, -85, 400, 70, 30};
} // namespace

CharReset::CharReset(Game& G) : ConfirmBox(G, kMessage, kQuestion, kConfirmed) {
    name = "CharReset";
}

void CharReset::writeSave() { game.saveFile->resetCharacter(); }

} // namespace skarnel
