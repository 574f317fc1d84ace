/*
 * Turns text into numbered source lines and supplies the small word and number parsers used on
 * them. Loading reads the whole file into memory and hands it to the same splitter that takes text
 * from a string, so both give the same lines and errors. The word and number helpers keep no state
 * and report bad input through their results, not by throwing.
 */
#include "TextSource.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace skarnel::assetkit {

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(file), line_(line), message_(message) {}

TextSource TextSource::load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw SourceError(path, 0, "cannot open the file");
    std::stringstream ss;
    ss << f.rdbuf();
    return fromText(path, ss.str());
}

TextSource TextSource::fromText(const std::string& name, std::string_view text) {
    TextSource src;
    src.name_ = name;
    int number = 0;
    std::size_t pos = 0;
    // Using <= lets empty text, or the empty piece after a final newline, pass through once; it is
    // then dropped as blank.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string raw(text.substr(pos, end - pos));
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A comment starts with '#' at the start of the line or after a blank.
        std::size_t hash = 0;
        // Skips each '#' inside a word: "a#b #c" passes index 1 and stops at 4, leaving "a#b".
        // With no comment, hash ends as npos and substr keeps the whole line.
        while ((hash = raw.find('#', hash)) != std::string::npos && hash > 0 && raw[hash - 1] != ' ' && raw[hash - 1] != '\t')
            ++hash;
        std::string body = raw.substr(0, hash);
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.pop_back();
        if (body.find_first_not_of(" \t") != std::string::npos)
            src.lines_.push_back({number, body, raw});
        if (end == text.size()) break;
        pos = end + 1;
    }
    return src;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        if (j > i) out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string trim(std::string_view text) {
    const std::size_t a = text.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const std::size_t b = text.find_last_not_of(" \t");
    return std::string(text.substr(a, b - a + 1));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool parseInt(std::string_view word, int& out) {
    if (word.empty()) return false;
    const char* first = word.data();
    // from_chars rejects a leading plus, so it is skipped here; a lone "+" still fails because
    // nothing is left to read.
    if (*first == '+') ++first;
    const auto [p, ec] = std::from_chars(first, word.data() + word.size(), out);
    // The end check refuses "12x", though `out` already holds 12 by then; use `out` only when the
    // result is true.
    return ec == std::errc() && p == word.data() + word.size();
}

bool parseDouble(std::string_view word, double& out) {
    if (word.empty()) return false;
    const char* first = word.data();
    if (*first == '+') ++first;
    const auto [p, ec] = std::from_chars(first, word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size();
}

} // namespace skarnel::assetkit
