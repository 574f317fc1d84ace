#pragma once
// Scripted input for headless runs and tests: what happens at which tick.
// The format is described in docs/input-script.md.
#include <string>
#include <variant>
#include <vector>

namespace skarnel {

struct ScriptedEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        ControllerAttach,
        ControllerRemove,
        ControllerSet,
        Deactivate,
        Activate,
        Quit,
    };
    long long tick = 0; ///< applied before the game's update of this tick (ticks count from 1)
    Kind kind = Kind::KeyDown;
    int keyCode = 0;  ///< key events: the key code
    long long id = 0; ///< touch events: finger id; controller events: the slot
    double x = 0;     ///< touch events: stage units
    double y = 0;
    std::string text; ///< controller attach: device name; controller set: control id
    double value = 0; ///< controller set: the control's value
    int line = 0;     ///< source line, for messages
};

struct InputScript {
    std::vector<ScriptedEvent> events; ///< in tick order; events of one tick keep the file's order
};

/// Parses a script. Returns it, or a one-line error naming the line.
std::variant<InputScript, std::string> parseInputScript(const std::string& text,
                                                        const std::string& sourceName);

/// Reads and parses a script file; an unreadable file is an error too.
std::variant<InputScript, std::string> loadInputScript(const std::string& path);

} // namespace skarnel
