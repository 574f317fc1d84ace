/*
 * Keeps a record of typed fields in a sorted in-memory map and moves it to and from a JSON file.
 * The constructor decides whether there is a usable file and loads it, sorting the outcome into
 * empty start, loaded record, moved aside or locked as unreadable. Reads and setters then touch
 * only the map, and flush() turns the whole map into text and swaps it in through a temporary
 * file. Two flags set during construction steer flush(): without usable_ there is no path to write
 * to, and with unreadable_ the write is refused.
 */
#include "platform/SaveStore.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/JsonFile.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

// Bounds the search for a free name in moveAside, so a folder full of old copies cannot make it
// run on.
constexpr int kMaxAsideIndex = 1000;                    // corrupt copies kept side by side
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53: whole numbers below are exact

// Leaving out '/' and '.' keeps the name a single path component inside the folder. The explicit
// ranges admit ASCII only, whatever the locale, and an empty name is refused.
bool validName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// Call this straight after the failing call, because a later library call may overwrite errno.
std::string errnoText() { return std::strerror(errno); }

// Whole numbers are written as JSON integers, so the file reads naturally ("230", not
// "230.0"); they read back as the same double.
nlohmann::json numberToJson(double v) {
    // The bound also protects the cast: infinity equals its own trunc but fails the second test,
    // so it does not reach the integer conversion, which would be undefined for it. 230.0 becomes
    // 230, while 0.5 stays a double.
    if (v == std::trunc(v) && std::fabs(v) < kMaxExactInteger) {
        return static_cast<std::int64_t>(v);
    }
    return v;
}

// An empty result means the type is not one the store holds. Integers and fractions both come back
// as double, so 230 and 230.0 in the file give the same value.
std::optional<SaveValue> valueFromJson(const nlohmann::json& j) {
    if (j.is_boolean()) {
        return SaveValue{j.get<bool>()};
    }
    if (j.is_number()) {
        return SaveValue{j.get<double>()};
    }
    if (j.is_array()) {
        std::vector<double> list;
        list.reserve(j.size());
        for (const auto& item : j) {
            // One wrong entry rejects the whole list: [1, "a"] yields nothing rather than [1], so
            // a caller does not get a list with shifted positions. An empty array is a valid empty
            // list.
            if (!item.is_number()) {
                return std::nullopt;
            }
            list.push_back(item.get<double>());
        }
        return SaveValue{std::move(list)};
    }
    return std::nullopt;
}

nlohmann::json valueToJson(const SaveValue& value) {
    if (const double* d = std::get_if<double>(&value)) {
        return numberToJson(*d);
    }
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const double d : std::get<std::vector<double>>(value)) {
        list.push_back(numberToJson(d));
    }
    return list;
}

// Writes all of text to fd; false on any error.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write() may take only part of the data. With 100 bytes and a first return of 60, the
        // next round starts at offset 60 with 40 left.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written; nothing is lost, so the same range is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SaveStore::SaveStore(std::string name, std::filesystem::path folder)
    : SaveStore(std::move(name), std::move(folder), false) {}

SaveStore::SaveStore(std::string name, std::filesystem::path folder, bool failReadForTesting)
    : name_(std::move(name)), folder_(std::move(folder)) {
    if (!validName(name_)) {
        trace("save: store name \"" + name_ + "\" is not usable as a file name; memory only");
        return;
    }
    if (folder_.empty()) {
        trace("save: no folder for store " + name_ + "; memory only");
        return;
    }
    // Must be set before load(), because filePath() returns an empty path until it is.
    usable_ = true;
    load(failReadForTesting);
}

std::filesystem::path SaveStore::filePath() const {
    return usable_ ? folder_ / (name_ + ".json") : std::filesystem::path{};
}

void SaveStore::load(bool failRead) {
    const std::filesystem::path path = filePath();
    JsonReadResult read = readJsonFile(path, kMaxFileBytes, kMaxDepth);
    // A missing file stays missing even with the injected failure, so only a file that exists can
    // make the store unreadable.
    if (failRead && read.status != JsonReadStatus::Missing) {
        read = {JsonReadStatus::Unreadable, nullptr, "read failure injected by a test"};
    }
    switch (read.status) {
    case JsonReadStatus::Missing:
        trace("save: no file " + path.string() + "; starting empty");
        return;
    case JsonReadStatus::Ok:
        break;
    case JsonReadStatus::Unreadable:
        // Nothing is known about what it holds, so it is neither moved nor replaced.
        unreadable_ = true;
        notice("skarnel: the save file " + path.string() + " cannot be read (" + read.reason +
               "); playing on defaults, and it is left as it is");
        return;
    // The remaining statuses mean the content itself is unusable, so the file is set aside and its
    // name is freed for the next flush.
    default:
        moveAside(read.reason);
        return;
    }
    const nlohmann::json& doc = read.value;
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_object()) {
        moveAside("no \"data\" object at the top level");
        return;
    }
    for (const auto& [field, j] : doc["data"].items()) {
        if (std::optional<SaveValue> value = valueFromJson(j)) {
            // A null is skipped without a trace; other unsupported types are reported by field
            // name. Either way the remaining fields still load.
            data_.insert_or_assign(field, std::move(*value));
        } else if (!j.is_null()) {
            trace("save: field " + field + " of " + name_ + " has an unknown type (" +
                  j.type_name() + "); reads as missing");
        }
    }
}

// Tries the numbered names in order: with .corrupt-1 and .corrupt-2 present, the file becomes
// .corrupt-3. Failure is only traced, and the store starts empty in either case.
void SaveStore::moveAside(const std::string& reason) {
    const std::filesystem::path path = filePath();
    for (int n = 1; n <= kMaxAsideIndex; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // rename() would replace an existing target, so a taken name is skipped to keep the
        // earlier copy. A name whose existence cannot be determined counts as taken too.
        if (std::filesystem::exists(aside, ec) || ec) {
            continue;
        }
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            trace("save: " + path.string() + " is unusable (" + reason +
                  ") and could not be moved aside: " + ec.message() + "; starting empty");
        } else {
            trace("save: " + path.string() + " is unusable (" + reason + "); moved aside to " +
                  aside.string() + "; starting empty");
        }
        return;
    }
    trace("save: " + path.string() + " is unusable (" + reason +
          ") and every aside name is taken; starting empty");
}

bool SaveStore::has(std::string_view field) const { return data_.find(field) != data_.end(); }

SaveType SaveStore::type(std::string_view field) const {
    const auto it = data_.find(field);
    if (it == data_.end()) {
        return SaveType::Missing;
    }
    // The indexes follow the order of alternatives in SaveValue: double, bool, list. Reordering
    // the variant would change the answers here without a compile error.
    switch (it->second.index()) {
    case 0:
        return SaveType::Number;
    case 1:
        return SaveType::Boolean;
    default:
        return SaveType::NumberList;
    }
}

std::optional<double> SaveStore::number(std::string_view field) const {
    const auto it = data_.find(field);
    if (it != data_.end()) {
        if (const double* d = std::get_if<double>(&it->second)) {
            return *d;
        }
    }
    return std::nullopt;
}

std::optional<bool> SaveStore::boolean(std::string_view field) const {
    const auto it = data_.find(field);
    if (it != data_.end()) {
        if (const bool* b = std::get_if<bool>(&it->second)) {
            return *b;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<double>> SaveStore::numberList(std::string_view field) const {
    const auto it = data_.find(field);
    if (it != data_.end()) {
        if (const auto* list = std::get_if<std::vector<double>>(&it->second)) {
            return *list;
        }
    }
    return std::nullopt;
}

// Points into the map, which spares copying a list, unlike numberList().
const SaveValue* SaveStore::value(std::string_view field) const {
    const auto it = data_.find(field);
    return it != data_.end() ? &it->second : nullptr;
}

std::vector<std::string> SaveStore::fieldNames() const {
    std::vector<std::string> names;
    names.reserve(data_.size());
    for (const auto& entry : data_) {
        names.push_back(entry.first);
    }
    return names;
}

void SaveStore::setNumber(std::string_view field, double value) {
    // JSON has no form for NaN or infinity; the library would write null, which load() skips, and
    // the field would be lost on the next start.
    if (!std::isfinite(value)) {
        trace("save: refused a non-finite number for field " + std::string(field));
        return;
    }
    // Replaces the old value even when it had another type.
    data_.insert_or_assign(std::string(field), SaveValue{value});
}

void SaveStore::setBoolean(std::string_view field, bool value) {
    data_.insert_or_assign(std::string(field), SaveValue{value});
}

void SaveStore::setNumberList(std::string_view field, std::vector<double> values) {
    if (!std::all_of(values.begin(), values.end(), [](double d) { return std::isfinite(d); })) {
        trace("save: refused a list with a non-finite number for field " + std::string(field));
        return;
    }
    data_.insert_or_assign(std::string(field), SaveValue{std::move(values)});
}

// Goes through the typed setters so that their finite-number checks apply here as well.
void SaveStore::set(std::string_view field, SaveValue value) {
    if (auto* d = std::get_if<double>(&value)) {
        setNumber(field, *d);
    } else if (auto* b = std::get_if<bool>(&value)) {
        setBoolean(field, *b);
    } else {
        setNumberList(field, std::move(std::get<std::vector<double>>(value)));
    }
}

void SaveStore::erase(std::string_view field) {
    const auto it = data_.find(field);
    if (it != data_.end()) {
        data_.erase(it);
    }
}

void SaveStore::clear() { data_.clear(); }

// The order is what protects the old file: write the temporary, sync it, close it, rename it, then
// sync the folder. Until the rename, a failure touches only the temporary.
bool SaveStore::flush() {
    if (!usable_) {
        trace("save: flush of " + name_ + " failed: the store has no file");
        return false;
    }
    const std::filesystem::path path = filePath();
    if (unreadable_) {
        trace("save: flush of " + path.string() + " refused: the file could not be read, so " +
              "it is not written over");
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Returns false in each case, so a failing step can trace and leave in one return statement.
    auto failed = [&](const std::string& what, const std::string& why) {
        trace("save: flush of " + path.string() + " failed at " + what + ": " + why +
              "; the previous file is kept");
        return false;
    };

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        return failed("creating the folder", ec.message());
    }

    nlohmann::json record = nlohmann::json::object();
    for (const auto& [field, value] : data_) {
        record[field] = valueToJson(value);
    }
    // The library reads a list of string-and-value pairs as an object, so this gives {"data":
    // {...}}.
    const nlohmann::json doc = {{"data", std::move(record)}};
    // With the replace handler, a field name holding invalid UTF-8 gets replacement characters;
    // the default handler would throw out of flush().
    const std::string text =
        doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // O_TRUNC discards what an interrupted flush may have left under the temporary name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed("opening " + temporary.string(), errnoText());
    }
    // Callers pass errnoText() as an argument, so the reason is captured before close and unlink
    // can alter errno.
    auto abandon = [&](const std::string& what, const std::string& why) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return failed(what, why);
    };
    if (fail(FlushStep::WriteTemporary)) {
        return abandon("writing", "failure injected by a test");
    }
    if (!writeAll(fd, text)) {
        return abandon("writing", errnoText());
    }
    if (fail(FlushStep::SyncTemporary)) {
        return abandon("syncing", "failure injected by a test");
    }
    // Without this sync, the rename could reach the disk before the content, and a power cut could
    // leave an empty or partial file under the real name.
    if (::fsync(fd) != 0) {
        return abandon("syncing", errnoText());
    }
    // The descriptor is given up here, so later failures unlink the temporary themselves; abandon
    // would close it a second time.
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return failed("closing", errnoText());
    }
    if (fail(FlushStep::Rename)) {
        ::unlink(temporary.c_str());
        return failed("renaming", "failure injected by a test");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(temporary.c_str());
        return failed("renaming", why);
    }
    // The new file is in place; syncing the folder makes the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The chain stops at the first failure, so fsync does not run on a folder that did not open,
    // and errno still belongs to the failing call when the reason is built below.
    const bool synced = dir >= 0 && !fail(FlushStep::SyncFolder) && ::fsync(dir) == 0;
    const std::string why =
        synced ? "" : (fail(FlushStep::SyncFolder) ? "failure injected by a test" : errnoText());
    if (dir >= 0) {
        ::close(dir);
    }
    // The helper `failed` does not fit here: its text says the previous file is kept, but the
    // rename has already replaced it.
    if (!synced) {
        trace("save: flush of " + path.string() + " wrote the new file but could not sync " +
              "its folder: " + why);
        return false;
    }
    return true;
}

std::filesystem::path chooseSaveFolder(const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty()) {
        return *override;
    }
    if (const char* env = std::getenv("SKARNEL_SAVE_DIR"); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    char* pref = SDL_GetPrefPath("skarnel", "skarnel");
    if (pref == nullptr) {
        trace(std::string("save: no per-user data folder: ") + SDL_GetError());
        return {};
    }
    // The path copies the characters, so SDL's string can be freed right after.
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

} // namespace skarnel
