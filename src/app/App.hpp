#pragma once
#include "platform/RunOptions.hpp"

namespace skarnel {

/// Starts the runtime with the given options and runs the game until it quits.
/// Returns the process exit code: 0 after a clean quit, 2 for unusable input, 1 otherwise.
int runApp(const RunOptions& options);

} // namespace skarnel
