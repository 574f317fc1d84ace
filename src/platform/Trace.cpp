/*
 * Sends lines to standard error and to at most one sink. Only trace obeys the toStderr switch;
 * TraceCapture chains itself in front of the current sink.
 */
#include "platform/Trace.hpp"

#include <cstdio>
#include <string>

namespace skarnel {
namespace {
bool toStderr = false;
TraceSink& sink() {
    // Built on first use, so it is ready even for a trace during static initialisation.
    static TraceSink s;
    return s;
}
} // namespace

void trace(std::string_view line) {
    if (toStderr) {
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (sink()) {
        sink()(line);
    }
}

void notice(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (sink()) {
        sink()(line);
    }
}

void setTraceToStderr(bool enabled) { toStderr = enabled; }

TraceSink setTraceSink(TraceSink s) {
    TraceSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

TraceCapture::TraceCapture() {
    // The sink holds this, so nested captures must end in reverse order of creation.
    previous_ = setTraceSink([this](std::string_view line) {
        lines_.emplace_back(line);
        if (previous_) previous_(line);
    });
}

TraceCapture::~TraceCapture() { setTraceSink(std::move(previous_)); }

int TraceCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

} // namespace skarnel
