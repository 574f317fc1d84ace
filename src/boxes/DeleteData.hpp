#pragma once
// The data screen's box that asks before the saved progress is wiped: YES turns the save
// record back into a new game (position, upgrades, chests, bosses, endings) and keeps the
// settings and the how-to-play flag.
#include "boxes/ConfirmBox.hpp"

namespace skarnel {

/// Owned by the data screen, built once and re-opened for every CLEAR DATA.
class DeleteData final : public ConfirmBox {
public:
    static constexpr const char* kQuestion = "DELETE DATA?";
    static constexpr const char* kConfirmed = "DELETED!";

    explicit DeleteData(Game& G);

protected:
    void writeSave() override;
};

} // namespace skarnel
