#pragma once
// Debug trace lines. Off by default; the run flag --trace sends them to standard error.
// Tests can install a sink to see what was traced.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skarnel {

using TraceSink = std::function<void(std::string_view line)>;

/// Writes one debug trace line (no newline needed) to the current sink, if any.
void trace(std::string_view line);

/// Writes one line for the player to standard error, whatever --trace says: something went
/// wrong and the game plays on. Trace sinks receive it too.
void notice(std::string_view line);

/// Sends trace lines to standard error (true) or drops them (false). The default drops them.
void setTraceToStderr(bool enabled);

/// Installs a sink that receives every trace line in addition to standard error; an empty
/// function removes it. Returns the previous sink.
TraceSink setTraceSink(TraceSink sink);

/// Test helper: collects trace lines while it lives and restores the previous sink after.
class TraceCapture final {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    /// Every line traced since construction, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    /// How many traced lines contain the given text.
    int count(std::string_view text) const;

private:
    std::vector<std::string> lines_;
    TraceSink previous_;
};

} // namespace skarnel
