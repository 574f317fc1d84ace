#pragma once
#include <functional>

#include "platform/RunOptions.hpp"

namespace skarnel {

class Runtime;
class main;

/// Called after every game tick with the entry and the runtime (for programs that watch a run).
using TickObserver = std::function<void(main& entry, Runtime& runtime)>;

/// Starts the runtime with the given options and runs the game until it quits.
/// Returns the process exit code: 0 after a clean quit, 2 for unusable input, 1 otherwise.
int runApp(const RunOptions& options, const TickObserver& afterTick = {});

} // namespace skarnel
