/*
 * Turns the argument list into a RunOptions value, or into an error text at the first argument it
 * cannot accept. The loop reads flags from left to right; a flag with a value takes the next
 * argument through a helper that also moves the loop's index, and numbers go through small parsers
 * that must use up the whole text. A flag given twice keeps its later value, except that
 * screenshots add up.
 */
#include "platform/RunOptions.hpp"

#include "platform/Random.hpp"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace skarnel {
namespace {

// The number must fill the whole text: "60" passes, while "", "60x", "-1", "+5" and values too
// large for the type give nothing. from_chars skips no leading space.
std::optional<long long> parseCount(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

/// "WxH" with both sides from 1 to 16384.
std::optional<std::pair<int, int>> parseSize(std::string_view text) {
    // "1280x720" splits into 1280 and 720. The split is at the first x, so "1x2x3" fails when
    // parseCount meets "2x3".
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parseCount(text.substr(0, x));
    auto h = parseCount(text.substr(x + 1));
    constexpr long long kMaxSide = 16384; // pixels
    // The range is checked before the casts, so narrowing to int loses nothing.
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(*w), static_cast<int>(*h));
}

// Kept apart from parseCount because seeds use the full unsigned 64-bit range. For an unsigned
// type from_chars takes no minus sign, so "-1" fails instead of wrapping.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::uint64_t runSeed(const RunOptions& options, std::uint64_t clock) {
    // Tests whether a seed was given, not its value, so --seed 0 is honoured.
    if (options.seed) return *options.seed;
    return options.headless ? Random::kDefaultSeed : clock;
}

std::string usageText() {
    return "usage: skarnel [options]\n"
           "  --windowed WxH        play in a window of W x H pixels instead of full screen\n"
           "  --headless            no window and no sound device; ticks run back to back\n"
           "  --screen WxH          the virtual screen of a headless run (default 1920x1080)\n"
           "  --frames N            run N ticks, then quit\n"
           "  --screenshot N:FILE   save a PNG of the stage after tick N (repeatable)\n"
           "  --input FILE          scripted input (see docs/input-script.md)\n"
           "  --seed N              the random seed (default: the clock; a fixed one headless)\n"
           "  --save-dir DIR        keep the save record in DIR\n"
           "  --assets DIR          load the asset folders from DIR\n"
           "  --trace               debug trace lines to standard error\n"
           "  --physics-debug       draw collision shapes over the stage\n"
           "  --state-out FILE      write the end state of the run (room, archer, save) as JSON\n"
           "  --help                this text\n";
}

std::variant<RunOptions, std::string> parseRunOptions(const std::vector<std::string>& args) {
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the flag when the helper below moves i, so messages name the flag and not
        // its value.
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like and steps past it, so the loop does not
        // read it as a flag. "--frames --trace" therefore fails as a bad number.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto missing = [&]() { return "skarnel: " + flag + " needs a value (see --help)"; };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--trace") {
            o.trace = true;
        } else if (flag == "--physics-debug") {
            o.physicsDebug = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a bad argument further along still gives an error.
            o.help = true;
        } else if (flag == "--windowed" || flag == "--screen") {
            auto v = value();
            if (!v) return missing();
            auto size = parseSize(*v);
            if (!size) return "skarnel: " + flag + " wants WxH, e.g. 1280x720, not '" + *v + "'";
            if (flag == "--windowed") {
                o.windowed = true;
                o.windowWidth = size->first;
                o.windowHeight = size->second;
            } else {
                o.screenWidth = size->first;
                o.screenHeight = size->second;
            }
        } else if (flag == "--frames") {
            auto v = value();
            if (!v) return missing();
            // Zero is accepted; run then returns without a tick.
            auto n = parseCount(*v);
            if (!n) return "skarnel: --frames wants a whole number of ticks, not '" + *v + "'";
            o.frames = *n;
        } else if (flag == "--seed") {
            auto v = value();
            if (!v) return missing();
            auto n = parseSeed(*v);
            if (!n)
                return "skarnel: --seed wants a whole number from 0 to 18446744073709551615, not "
                       "'" +
                       *v + "'";
            o.seed = *n;
        } else if (flag == "--screenshot") {
            auto v = value();
            if (!v) return missing();
            // The first colon splits, so the file name may hold more of them: "60:a:b.png" means
            // tick 60 and file "a:b.png".
            const auto colon = v->find(':');
            std::optional<long long> tick;
            if (colon != std::string::npos)
                tick = parseCount(std::string_view(*v).substr(0, colon));
            // Without a colon the tick is unset and the test stops there, before colon + 1 could
            // wrap round to 0.
            if (!tick || colon + 1 >= v->size()) {
                return "skarnel: --screenshot wants TICK:FILE, e.g. 60:out.png, not '" + *v + "'";
            }
            o.screenshots.push_back({*tick, v->substr(colon + 1)});
        } else if (flag == "--input" || flag == "--save-dir" || flag == "--assets") {
            auto v = value();
            // An empty text in these fields stands for "not given", so an empty value is refused
            // as missing.
            if (!v || v->empty()) return missing();
            (flag == "--input" ? o.inputFile : flag == "--save-dir" ? o.saveDir : o.assetsDir) = *v;
        } else if (flag == "--state-out") {
            auto v = value();
            if (!v || v->empty()) return missing();
            o.stateOutFile = *v;
        } else {
            return "skarnel: unknown option '" + flag + "' (see --help)";
        }
    }
    return o;
}

} // namespace skarnel
