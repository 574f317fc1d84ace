#pragma once
// The end state of a run as a small JSON document, for tests, bug reports and scripted
// playthroughs (`--state-out FILE`). The keys are listed in README.md and stay stable.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace skarnel {

class Game;

/// The room, the archer, the live enemies and the save record's progress, after `ticks`
/// ticks. Without a play screen the room, archer and enemy fields are null.
nlohmann::json stateReport(Game& game, long long ticks);

/// Writes stateReport to `file`. Returns false with a one-line message in `error`.
bool writeStateReport(Game& game, long long ticks, const std::filesystem::path& file,
                      std::string& error);

} // namespace skarnel
