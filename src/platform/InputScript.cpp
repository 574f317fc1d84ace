/*
 * Reads a text script into a list of input events ordered by tick. loadInputScript() fetches the
 * file's text and passes it to parseInputScript(), which handles one line at a time: cut the
 * comment, split into words, check the tick, then build one event according to the action word.
 * The first bad line ends the parse with a message that starts with source name and line number,
 * so no partly read script is returned.
 */
#include "platform/InputScript.hpp"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace skarnel {
namespace {

// The whole word must be a number: "12" passes, while "12px" and an empty word give nothing.
// from_chars ignores the locale, so the decimal mark is a point everywhere.
std::optional<double> toNumber(const std::string& s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Like toNumber(), but for whole numbers from 0: "-1", "2.5" and values too large for long long
// give nothing.
std::optional<long long> toWhole(const std::string& s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

/// The text of `line` after its first `count` words, without the blanks around it.
std::string afterWords(const std::string& line, int count) {
    // '\r' counts as blank so that files with Windows line ends leave no stray character at the
    // end of a name.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t i = 0;
    for (int word = 0; word < count; ++word) {
        while (i < line.size() && blank(line[i]))
            ++i;
        while (i < line.size() && !blank(line[i]))
            ++i;
    }
    // With count 4, "5 controller attach 0  My Pad " gives "My Pad": outer blanks go, inner ones
    // stay. A line with no further words gives an empty string.
    while (i < line.size() && blank(line[i]))
        ++i;
    std::size_t end = line.size();
    while (end > i && blank(line[end - 1]))
        --end;
    return line.substr(i, end - i);
}

} // namespace

std::variant<InputScript, std::string> parseInputScript(const std::string& text,
                                                        const std::string& sourceName) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Everything from '#' on is dropped before splitting, so a device name cannot contain that
        // character.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // Blank and comment-only lines are skipped, but they have been counted, so messages match
        // the line numbers of the file.
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            return sourceName + ":" + std::to_string(lineNo) + ": " + why;
        };
        ScriptedEvent e;
        e.line = lineNo;
        auto tick = toWhole(w[0]);
        if (!tick || *tick < 1) return fail("a line starts with its tick, a whole number from 1");
        e.tick = *tick;
        if (w.size() < 2) return fail("an action follows the tick");
        const std::string& what = w[1];
        const std::string how = w.size() > 2 ? w[2] : "";

        if (what == "key") {
            if ((how != "down" && how != "up") || w.size() != 4)
                return fail("use: TICK key down|up NAME");
            // The name has to be one word here, since the line was split at blanks and must have
            // exactly four words.
            const SDL_Keycode code = SDL_GetKeyFromName(w[3].c_str());
            if (code == SDLK_UNKNOWN) return fail("unknown key '" + w[3] + "'");
            e.kind = how == "down" ? ScriptedEvent::Kind::KeyDown : ScriptedEvent::Kind::KeyUp;
            e.keyCode = static_cast<int>(code);
        } else if (what == "touch") {
            if ((how != "down" && how != "move" && how != "up") || w.size() != 6) {
                return fail("use: TICK touch down|move|up ID X Y");
            }
            auto id = toWhole(w[3]);
            auto x = toNumber(w[4]);
            auto y = toNumber(w[5]);
            if (!id || !x || !y) return fail("touch wants a finger id and stage coordinates");
            e.kind = how == "down"   ? ScriptedEvent::Kind::TouchDown
                     : how == "move" ? ScriptedEvent::Kind::TouchMove
                                     : ScriptedEvent::Kind::TouchUp;
            e.id = *id;
            e.x = *x;
            e.y = *y;
        } else if (what == "controller") {
            // All three controller forms need a slot, so it is checked before the form itself.
            auto slot = w.size() > 3 ? toWhole(w[3]) : std::nullopt;
            if (!slot) return fail("use: TICK controller attach|remove|set SLOT ...");
            e.id = *slot;
            if (how == "attach") {
                e.kind = ScriptedEvent::Kind::ControllerAttach;
                // Taken from the raw line because the split words have lost their spacing. The
                // name may be left out, and the text is then empty.
                e.text = afterWords(raw, 4); // the device name as written, spaces and all
            } else if (how == "remove" && w.size() == 4) {
                e.kind = ScriptedEvent::Kind::ControllerRemove;
            } else if (how == "set" && w.size() == 6) {
                auto v = toNumber(w[5]);
                if (!v) return fail("controller set wants a number value");
                e.kind = ScriptedEvent::Kind::ControllerSet;
                e.text = w[4];
                e.value = *v;
            } else {
                return fail("use: TICK controller attach SLOT [NAME] | remove SLOT | set SLOT "
                            "CONTROL VALUE");
            }
        } else if ((what == "deactivate" || what == "activate" || what == "quit") &&
                   w.size() == 2) {
            // An extra word after one of these three fails the size test and ends in the error
            // branch below.
            e.kind = what == "deactivate" ? ScriptedEvent::Kind::Deactivate
                     : what == "activate" ? ScriptedEvent::Kind::Activate
                                          : ScriptedEvent::Kind::Quit;
        } else {
            return fail("unknown action '" + what + "'");
        }
        script.events.push_back(std::move(e));
    }
    // Lines may be written in any tick order. A plain sort could swap a down and an up of the same
    // tick; the stable one keeps them as written.
    std::stable_sort(
        script.events.begin(), script.events.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.tick < b.tick; });
    return script;
}

std::variant<InputScript, std::string> loadInputScript(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return "skarnel: cannot read the input script '" + path + "'";
    std::ostringstream all;
    // An empty file leaves the text empty, which parses to a script without events.
    all << f.rdbuf();
    if (f.bad()) return "skarnel: cannot read the input script '" + path + "'";
    return parseInputScript(all.str(), path);
}

} // namespace skarnel
