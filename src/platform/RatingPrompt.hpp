#pragma once
// The rating prompt: created with the game's title and message, told of each launch, and
// left to decide by itself when to ask the player for a rating.
#include <string>

namespace skarnel {

class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    /// Called once per launch of the game.
    virtual void launched() = 0;
};

/// The prompt of this build, which has no store services: it counts launches and traces
/// them, and never shows itself.
class LocalRatingPrompt final : public IRatingPrompt {
public:
    LocalRatingPrompt(std::string title, std::string message);
    LocalRatingPrompt(const LocalRatingPrompt&) = delete;
    LocalRatingPrompt& operator=(const LocalRatingPrompt&) = delete;

    void launched() override;

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    int launches() const { return launches_; }

private:
    std::string title_;
    std::string message_;
    int launches_ = 0;
};

} // namespace skarnel
