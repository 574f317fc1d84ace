#pragma once
// Guarded reading of small JSON files (the save record, the configuration): a size limit
// and a nesting limit are checked before the text is parsed, and nothing throws.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace skarnel {

enum class JsonReadStatus {
    Ok,
    Missing,    ///< no file at that path
    Unreadable, ///< there is something, but it cannot be read as a file
    TooLarge,
    TooDeep,
    Malformed,
};

struct JsonReadResult {
    JsonReadStatus status = JsonReadStatus::Missing;
    nlohmann::json value; ///< the document when status is Ok
    std::string reason;   ///< for a trace line when status is not Ok
};

/// Deepest nesting of arrays and objects in the text (strings are skipped); 0 for a bare
/// value. Stops counting once maxDepth is exceeded and returns maxDepth + 1.
int jsonNestingDepth(std::string_view text, int maxDepth);

/// Reads and parses the file, refusing files over maxBytes and nesting over maxDepth.
JsonReadResult readJsonFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                            int maxDepth);

} // namespace skarnel
