#pragma once
// The analytics client: started once with the application's id, key and version text,
// then told of events by name. The id and key come from configuration (the environment
// or a config file), never from the source; the key is never written out in full.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skarnel {

/// The backend's application id and key.
struct AnalyticsConfig {
    std::string appId;
    std::string appKey;
};

/// Environment variables that configure the client; each wins over the config file.
inline constexpr const char* kAnalyticsIdVariable = "SKARNEL_ANALYTICS_ID";
inline constexpr const char* kAnalyticsKeyVariable = "SKARNEL_ANALYTICS_KEY";

/// The config file next to the save files: "<saveFolder>/config.json", holding
/// {"analyticsId": "...", "analyticsKey": "..."}.
std::filesystem::path analyticsConfigPath(const std::filesystem::path& saveFolder);

/// Reads the id and key, each from its environment variable when set and not empty, else
/// from the config file (which may be absent). Empty when either is missing; refused with
/// a trace when either is not made of letters and digits (1 to 64 of them).
std::optional<AnalyticsConfig> readAnalyticsConfig(const std::filesystem::path& configFile);

/// A secret as it may appear in a trace: one '*' per character, nothing else.
std::string maskSecret(std::string_view secret);

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// Starts the client; without a configuration it only keeps its events local.
    virtual void start(const std::optional<AnalyticsConfig>& config, std::string_view version) = 0;
    virtual void logEvent(std::string_view name) = 0;
};

/// The client of this build: it has no network transport and writes every event to the
/// trace: without a configuration as traced only, with one as reported for the
/// configured application (the key masked).
class LocalAnalytics final : public IAnalytics {
public:
    LocalAnalytics() = default;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void start(const std::optional<AnalyticsConfig>& config, std::string_view version) override;
    void logEvent(std::string_view name) override;

    bool started() const { return started_; }
    bool configured() const { return config_.has_value(); }
    int eventsLogged() const { return events_; }

private:
    bool started_ = false;
    std::optional<AnalyticsConfig> config_;
    std::string version_;
    int events_ = 0;
};

} // namespace skarnel
