#pragma once
// The data screen's box that asks before the character is sent back: YES puts the
// character at the start location of the first room and keeps all progress.
#include "boxes/ConfirmBox.hpp"

namespace skarnel {

/// Owned by the data screen, built once and re-opened for every RESET CHARACTER.
class CharReset final : public ConfirmBox {
public:
    static constexpr const char* kQuestion = "RESET CHARACTER TO\nSTART LOCATION?";
    static constexpr const char* kConfirmed = "CHARACTER RESET!";

    explicit CharReset(Game& G);

protected:
    void writeSave() override;
};

} // namespace skarnel
