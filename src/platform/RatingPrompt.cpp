/*
 * Keeps both texts and an in-memory launch count, tracing construction and each launch.
 */
#include "platform/RatingPrompt.hpp"

#include <utility>

#include "platform/Trace.hpp"

namespace skarnel {

LocalRatingPrompt::LocalRatingPrompt(std::string title, std::string message)
    : title_(std::move(title)), message_(std::move(message)) {
    // Reads the members because the parameters have already been moved from.
    trace("rating prompt: created (\"" + title_ + "\": \"" + message_ + "\")");
}

void LocalRatingPrompt::launched() {
    ++launches_;
    trace("rating prompt: launch " + std::to_string(launches_) +
          " recorded; no store services, so it is never shown");
}

} // namespace skarnel
