/*
 * Loads a JSON file in steps that each can end the read with a status and a reason. readJsonFile()
 * checks the file's type and size, reads a bounded number of bytes, has jsonNestingDepth() measure
 * the text, and only then parses it. The cheap checks come first, so an oversized or deeply nested
 * file does not reach the parser.
 */
#include "platform/JsonFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace skarnel {

// Counts open brackets without checking that kinds match; that is left to the parser. {"a":[1]}
// gives 2, and "[[[" with maxDepth 2 returns 3 at the third bracket.
int jsonNestingDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                if (deepest > maxDepth) {
                    return maxDepth + 1;
                }
            }
            break;
        case ']':
        case '}':
            // A stray closing bracket must not push the depth below zero, or later opening
            // brackets would be undercounted.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return deepest;
}

JsonReadResult readJsonFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                            int maxDepth) {
    JsonReadResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because status() may also set ec for a missing file, which would then be
    // reported as Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) {
        result.status = JsonReadStatus::Missing;
        result.reason = "no such file";
        return result;
    }
    if (ec || !std::filesystem::is_regular_file(status)) {
        result.status = JsonReadStatus::Unreadable;
        result.reason = ec ? ec.message() : "not a regular file";
        return result;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed size query is no error here; the bounded read below enforces the limit as well.
    if (!ec && size > maxBytes) {
        result.status = JsonReadStatus::TooLarge;
        result.reason =
            std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes);
        return result;
    }
    // Cleared so that the reason cannot quote an error left by an earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = JsonReadStatus::Unreadable;
        result.reason = errno != 0 ? std::string("cannot be opened: ") + std::strerror(errno)
                                   : std::string("cannot be opened");
        return result;
    }
    // Read at most one byte past the limit, in case the file grew since its size was read.
    std::string text;
    text.resize(static_cast<std::size_t>(maxBytes) + 1);
    errno = 0;
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early sets eof and fail but not bad, so a file shorter than the buffer is a
    // normal read.
    if (in.bad()) {
        result.status = JsonReadStatus::Unreadable;
        result.reason = errno != 0 ? std::string("read error: ") + std::strerror(errno)
                                   : std::string("read error");
        return result;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    // With a limit of 100, up to 101 bytes are read: 100 pass, 101 are too large.
    if (text.size() > maxBytes) {
        result.status = JsonReadStatus::TooLarge;
        result.reason = "over the limit of " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    if (jsonNestingDepth(text, maxDepth) > maxDepth) {
        result.status = JsonReadStatus::TooDeep;
        result.reason = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return result;
    }
    result.value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (result.value.is_discarded()) {
        result.status = JsonReadStatus::Malformed;
        result.reason = "not valid JSON";
        // Replaces the parser's discarded marker by a plain null, so the caller does not hold a
        // value in that special state.
        result.value = nullptr;
        return result;
    }
    result.status = JsonReadStatus::Ok;
    return result;
}

} // namespace skarnel
