#pragma once
// The local save store: one named record of fields, each a number, a Boolean or a list of
// numbers. Changes stay in memory until flush() writes the whole record.
//
// On disk: "<folder>/<name>.json" holding {"data": {field: value, ...}}. flush() writes
// "<name>.json.tmp" in the same folder, syncs it, renames it over the old file and syncs
// the folder, so a failed or interrupted flush leaves the previous file whole. A file that
// is over kMaxFileBytes, nested deeper than kMaxDepth, not JSON, or not an object with a
// "data" object is moved aside to "<name>.json.corrupt-<n>" (kept) and the store starts
// empty. Inside "data", a value of any other type (text, object, null, a list holding
// anything but numbers) reads as missing and is not written back. A file that is there but
// cannot be read (no permission, an I/O error, a folder in its place) is left alone: the
// store starts empty, says so in one line on standard error, and every flush is refused so
// the file is never written over.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skarnel {

/// One field's value. A field that is absent is "missing".
using SaveValue = std::variant<double, bool, std::vector<double>>;

enum class SaveType { Missing, Number, Boolean, NumberList };

/// Owns its record in memory; the file is only touched by the constructor and flush().
class SaveStore final {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024; // bytes
    static constexpr int kMaxDepth = 16;                         // nesting levels

    /// The steps of a flush, for a test to make one of them fail.
    enum class FlushStep { WriteTemporary, SyncTemporary, Rename, SyncFolder };

    /// Opens the store and loads "<folder>/<name>.json" if there is one. The name may hold
    /// letters, digits, '_' and '-'; with another name or an empty folder the store lives
    /// in memory only and every flush fails.
    SaveStore(std::string name, std::filesystem::path folder);
    /// As above; with `failReadForTesting` the existing file reads as unreadable.
    SaveStore(std::string name, std::filesystem::path folder, bool failReadForTesting);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& name() const { return name_; }
    /// The record's file (empty when the store lives in memory only).
    std::filesystem::path filePath() const;

    bool has(std::string_view field) const;
    SaveType type(std::string_view field) const;
    /// Typed reads: empty when the field is missing or holds another type.
    std::optional<double> number(std::string_view field) const;
    std::optional<bool> boolean(std::string_view field) const;
    std::optional<std::vector<double>> numberList(std::string_view field) const;
    /// The value of any type; nullptr when missing. Valid until the next write.
    const SaveValue* value(std::string_view field) const;
    /// The field names in sorted order.
    std::vector<std::string> fieldNames() const;

    /// Writes, in memory only. A number or list entry that is not finite cannot be stored
    /// in the file; it is refused with a trace and the field is left as it was.
    void setNumber(std::string_view field, double value);
    void setBoolean(std::string_view field, bool value);
    void setNumberList(std::string_view field, std::vector<double> values);
    void set(std::string_view field, SaveValue value);
    void erase(std::string_view field);
    void clear();

    /// Writes the whole record. Returns true when it is safely on disk; on failure the
    /// reason is traced, the previous file is left as it was, and memory keeps the values.
    /// Always fails when the file could not be read at opening.
    bool flush();

    /// True when the file was there but could not be read; it is never written over.
    bool unreadable() const { return unreadable_; }

    /// Makes the given step of every later flush fail (nullopt: none).
    void failFlushAtForTesting(std::optional<FlushStep> step) { failAt_ = step; }

private:
    void load(bool failRead);
    void moveAside(const std::string& reason);
    bool fail(FlushStep step) const { return failAt_ && *failAt_ == step; }

    std::string name_;
    std::filesystem::path folder_;
    bool usable_ = false;
    bool unreadable_ = false;
    std::map<std::string, SaveValue, std::less<>> data_;
    std::optional<FlushStep> failAt_;
};

/// The folder of the save files: the override when it is given and not empty, else the
/// environment variable SKARNEL_SAVE_DIR when set and not empty, else SDL's per-user
/// data folder for "skarnel". Empty (with a trace) if none can be found.
std::filesystem::path chooseSaveFolder(const std::optional<std::filesystem::path>& override);

} // namespace skarnel
