#include "boxes/DeleteData.hpp"

#include "code/Game.hpp"
#include "code/SaveRecord.hpp"

namespace skarnel {

namespace {
// The message field: 400 x 60 units with its top-left at (-200, -80), font size 48.
constexpr ConfirmBox::MessageLayout kMessage{-200, -80, 400, 60, 48};
} // namespace

DeleteData::DeleteData(Game& G) : ConfirmBox(G, kMessage, kQuestion, kConfirmed) {
    name = "DeleteData";
}

void DeleteData::writeSave() { game.saveFile->deleteProgress(); }

} // namespace skarnel
