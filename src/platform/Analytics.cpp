/*
 * Finds an application id and key, then counts events and writes them to the trace. Configuration
 * comes from the environment first, with the file filling the gaps, and is accepted only as a
 * valid pair. LocalAnalytics works without one too, but start has to precede logEvent or the event
 * is lost.
 */
#include "platform/Analytics.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/JsonFile.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024; // bytes
constexpr int kMaxConfigDepth = 8;                    // nesting levels
constexpr std::size_t kMaxValueLength = 64;           // characters of an id or key

// Explicit ranges keep the test to ASCII and independent of the locale; an empty string fails.
bool lettersAndDigits(const std::string& s) {
    return !s.empty() && s.size() <= kMaxValueLength && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string fromEnvironment(const char* variable) {
    // getenv returns null for an unset variable, which must not reach std::string; unset and empty
    // thus read the same.
    const char* value = std::getenv(variable);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

std::filesystem::path analyticsConfigPath(const std::filesystem::path& saveFolder) {
    // Joining an empty folder would yield a relative config.json in the working directory, so no
    // folder gives no path.
    return saveFolder.empty() ? std::filesystem::path{} : saveFolder / "config.json";
}

std::optional<AnalyticsConfig> readAnalyticsConfig(const std::filesystem::path& configFile) {
    AnalyticsConfig config{fromEnvironment(kAnalyticsIdVariable),
                           fromEnvironment(kAnalyticsKeyVariable)};
    // The file is opened only if a value is lacking. Each gap is filled separately, so an id from
    // the environment can pair with a key from the file.
    if ((config.appId.empty() || config.appKey.empty()) && !configFile.empty()) {
        const JsonReadResult read = readJsonFile(configFile, kMaxConfigBytes, kMaxConfigDepth);
        if (read.status == JsonReadStatus::Ok && read.value.is_object()) {
            auto text = [&](const char* field) {
                const auto it = read.value.find(field);
                // A field that is absent or not a string counts as empty instead of throwing.
                return it != read.value.end() && it->is_string() ? it->get<std::string>()
                                                                 : std::string();
            };
            if (config.appId.empty()) {
                config.appId = text("analyticsId");
            }
            if (config.appKey.empty()) {
                config.appKey = text("analyticsKey");
            }
        } else if (read.status != JsonReadStatus::Missing) {
            trace("analytics: config file " + configFile.string() + " ignored: " +
                  (read.status == JsonReadStatus::Ok ? std::string("not an object") : read.reason));
        }
    }
    // An incomplete pair just means not configured, so it returns without a trace, unlike the
    // malformed values below.
    if (config.appId.empty() || config.appKey.empty()) {
        return std::nullopt;
    }
    if (!lettersAndDigits(config.appId) || !lettersAndDigits(config.appKey)) {
        trace("analytics: configuration ignored: the id and key must be 1 to 64 letters and "
              "digits");
        return std::nullopt;
    }
    return config;
}

std::string maskSecret(std::string_view secret) { return std::string(secret.size(), '*'); }

void LocalAnalytics::start(const std::optional<AnalyticsConfig>& config, std::string_view version) {
    // The first call wins: a later one changes neither configuration nor version.
    if (started_) {
        trace("analytics: already started; ignored");
        return;
    }
    started_ = true;
    config_ = config;
    version_ = std::string(version);
    if (config_) {
        trace("analytics: started for app " + config_->appId + " (key " +
              maskSecret(config_->appKey) + "), version " + version_);
    } else {
        trace("analytics: started without an application id and key, version " + version_ +
              "; events are traced only");
    }
}

void LocalAnalytics::logEvent(std::string_view name) {
    // Returns before the counter, so events_ holds only events logged after start.
    if (!started_) {
        trace("analytics: event \"" + std::string(name) + "\" before start; dropped");
        return;
    }
    ++events_;
    if (config_) {
        trace("analytics: event \"" + std::string(name) + "\" reported for app " + config_->appId +
              " (key " + maskSecret(config_->appKey) + "), version " + version_);
    } else {
        trace("analytics: event \"" + std::string(name) + "\" (not configured; traced only)");
    }
}

} // namespace skarnel
