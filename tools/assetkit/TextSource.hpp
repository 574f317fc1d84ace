#pragma once
// Line-based text sources: every content format reads through this, so every error names
// the file and the line it comes from.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skarnel::assetkit {

/// An error in a source file; what() reads "file:line: message".
class SourceError final : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

struct SourceLine {
    int number = 0;    ///< 1-based line number in the file
    std::string text;  ///< the line without its comment and without trailing blanks
    std::string raw;   ///< the line as written
};

/// A source file split into lines. A `#` at the start of a line or after a blank starts a
/// comment that runs to the end of the line (a `#` inside a word is text); lines that are
/// blank after that are dropped.
class TextSource final {
public:
    /// Reads `path`; throws SourceError (line 0) when the file cannot be read.
    static TextSource load(const std::string& path);
    /// A source from text in memory, named `name` in errors.
    static TextSource fromText(const std::string& name, std::string_view text);

    const std::string& name() const { return name_; }
    const std::vector<SourceLine>& lines() const { return lines_; }
    [[noreturn]] void fail(int line, const std::string& message) const { throw SourceError(name_, line, message); }

private:
    std::string name_;
    std::vector<SourceLine> lines_;
};

/// Splits on blanks and tabs.
std::vector<std::string> words(std::string_view text);
std::string trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);

/// Strict number parsing for sources: the whole word must be a number.
bool parseInt(std::string_view word, int& out);
bool parseDouble(std::string_view word, double& out);

} // namespace skarnel::assetkit
