/*
 * Exercises the save store against real files in a temporary folder. A store loads its record when
 * constructed, changes it in memory and writes it out on flush, so the tests open a second store
 * on the same folder to see what reached the disk. Flushing goes through a temporary file and a
 * rename, and the tests make individual steps fail to check what survives. Files with bad content
 * are moved aside, while files that cannot be read stay put and block later flushes. Captured
 * trace lines tell these outcomes apart.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/SaveStore.hpp"
#include "platform/Trace.hpp"
#include "support/ScopedEnv.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture is built anew for each test, so the counter is static to keep counting
        // across tests. The process id in the name separates test processes running at the same
        // time.
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("skarnel-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path file() const { return folder_ / "skarnelSave.json"; }
    void write(const fs::path& path, const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before a store opens it. Binary mode keeps the bytes exact for later comparison.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators copy every byte, including whitespace, which the padded oversize
        // record depends on. A file that cannot be opened yields an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) {
            names.push_back(e.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted before tests compare
        // whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr const char* kRecord = R"({"data": {"room": 7, "jumps": 2}})";
    void writeRecord() const { write(file(), kRecord); }
    void folderInPlace() const { fs::create_directory(file()); }
    void lockedFile() const {
        writeRecord();
        fs::permissions(file(), fs::perms::none);
    }

    fs::path folder_;
};

TEST_F(SaveStoreTest, RoundTripKeepsTypesAndOnlyFlushReachesTheFile) {
    {
        SaveStore store("skarnelSave", folder_);
        EXPECT_TRUE(store.fieldNames().empty());
        store.setNumber("edition", 1);
        store.setNumber("depth", -138);
        store.setNumber("volume", 0.5);
        store.setNumber("echo", 0.8);
        store.setBoolean("fresh", true);
        store.setBoolean("won", false);
        store.setNumberList("marks", {0, 1, 0, 0, 1});
        // An empty list is a value of its own and must come back as an empty list, not as a
        // missing field.
        store.set("visited", SaveValue{std::vector<double>{}});
        store.set("power", SaveValue{1.0});
        store.setNumber("gone", 3);
        store.erase("gone");
        EXPECT_FALSE(fs::exists(file())) << "nothing is written before a flush";
        ASSERT_TRUE(store.flush());
        store.setNumber("edition", 2); // in memory only
    }
    SaveStore store("skarnelSave", folder_);
    EXPECT_EQ(store.fieldNames(),
              (std::vector<std::string>{"depth", "echo", "edition", "fresh", "marks", "power",
                                        "visited", "volume", "won"}));
    // The value is still 1 although 2 was set after the flush, so neither a setter nor the store's
    // destruction writes to the file.
    EXPECT_EQ(store.number("edition"), 1.0);
    EXPECT_EQ(store.number("depth"), -138.0);
    EXPECT_EQ(store.number("volume"), 0.5);
    EXPECT_EQ(store.number("echo"), 0.8);
    EXPECT_EQ(store.boolean("fresh"), true);
    EXPECT_EQ(store.boolean("won"), false);
    EXPECT_EQ(store.numberList("marks"), (std::vector<double>{0, 1, 0, 0, 1}));
    EXPECT_EQ(store.numberList("visited"), std::vector<double>{});
    // The lookup returns a pointer that is null for a missing field, so this check must stop the
    // test before the dereference below.
    ASSERT_NE(store.value("power"), nullptr);
    EXPECT_EQ(*store.value("power"), SaveValue{1.0});
    EXPECT_EQ(store.value("gone"), nullptr);
    EXPECT_EQ(store.type("marks"), SaveType::NumberList);
    EXPECT_EQ(store.type("fresh"), SaveType::Boolean);
    EXPECT_EQ(store.type("gone"), SaveType::Missing);
    // A read of the wrong type reports nothing rather than converting.
    EXPECT_EQ(store.number("fresh"), std::nullopt);
    EXPECT_EQ(store.boolean("edition"), std::nullopt);
    EXPECT_EQ(store.numberList("edition"), std::nullopt);
    EXPECT_FALSE(store.has("gone"));

    TraceCapture traces;
    store.setNumber("edition", std::nan(""));
    // One infinite item rejects the whole list. The old five numbers stay, rather than a shortened
    // list holding just the 1. JSON has no form for NaN or infinity.
    store.setNumberList("marks", {1, std::numeric_limits<double>::infinity()});
    EXPECT_EQ(store.number("edition"), 1.0);
    EXPECT_EQ(store.numberList("marks"), (std::vector<double>{0, 1, 0, 0, 1}));
    EXPECT_EQ(traces.count("non-finite"), 2);

    store.clear();
    // Clearing changes only memory. This flush is what makes the store opened below come up empty.
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(SaveStore("skarnelSave", folder_).fieldNames().empty());
}

TEST_F(SaveStoreTest, AFailedFlushLeavesThePreviousFileAndKeepsMemory) {
    {
        SaveStore store("skarnelSave", folder_);
        store.setNumber("room", 4);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = read(file());
    using Step = SaveStore::FlushStep;
    // These three steps come before the new file is in place, so a failure at any of them must
    // leave the old bytes untouched. Each round expects the file to hold room 4 at its start.
    for (const Step step : {Step::WriteTemporary, Step::SyncTemporary, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        SaveStore store("skarnelSave", folder_);
        store.setNumber("room", 9);
        store.failFlushAtForTesting(step);
        TraceCapture traces;
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(traces.count("flush of"), 1);
        EXPECT_EQ(read(file()), before);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"skarnelSave.json"})
            << "the temporary file is cleaned up";
        EXPECT_EQ(store.number("room"), 9.0) << "memory keeps the new value";
        // A new store reads the disk, which still says 4, while the store that failed to flush
        // holds 9.
        EXPECT_EQ(SaveStore("skarnelSave", folder_).number("room"), 4.0);
        // The injected fault stays set until it is cleared, so it has to go before the retry can
        // succeed.
        store.failFlushAtForTesting(std::nullopt);
        EXPECT_TRUE(store.flush()) << "the next flush writes the whole record again";
        EXPECT_EQ(SaveStore("skarnelSave", folder_).number("room"), 9.0);
        // Puts 4 back on disk so that the file matches the saved bytes again in the next round.
        store.setNumber("room", 4);
        ASSERT_TRUE(store.flush());
    }

    // The folder sync fails after the rename: the new file is in place, but the flush
    // cannot promise it is durable.
    SaveStore store("skarnelSave", folder_);
    store.setNumber("room", 5);
    store.failFlushAtForTesting(Step::SyncFolder);
    EXPECT_FALSE(store.flush());
    // A false result therefore does not mean that the old file is still there: here the disk
    // already holds 5.
    EXPECT_EQ(SaveStore("skarnelSave", folder_).number("room"), 5.0);
}

TEST_F(SaveStoreTest, AStrayTemporaryFileFromAnInterruptedFlushIsIgnored) {
    write(file(), R"({"data": {"room": 3}})");
    // The text breaks off in the middle of a field name, as if writing had stopped there. Loading
    // must not look at this file, and the next flush replaces it and renames it away.
    write(folder_ / "skarnelSave.json.tmp", R"({"data": {"levelNu)");
    SaveStore store("skarnelSave", folder_);
    EXPECT_EQ(store.number("room"), 3.0);
    store.setNumber("room", 6);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"skarnelSave.json"});
    EXPECT_EQ(SaveStore("skarnelSave", folder_).number("room"), 6.0);
}

TEST_F(SaveStoreTest, AnUnwritableFolderIsTracedAndThePreviousFileSurvives) {
    write(file(), R"({"data": {"jumps": 1}})");
    const std::string before = read(file());
    // A folder where the temporary file has to go: no open for writing can succeed, not
    // even for a privileged user.
    fs::create_directory(folder_ / "skarnelSave.json.tmp");
    SaveStore store("skarnelSave", folder_);
    store.setNumber("jumps", 2);
    TraceCapture traces;
    EXPECT_FALSE(store.flush());
    // The failing step is named in the trace, which shows that the flush stopped at the blocked
    // temporary file and not earlier.
    EXPECT_EQ(traces.count("failed at opening"), 1);
    EXPECT_EQ(read(file()), before);
    EXPECT_EQ(store.number("jumps"), 2.0);

    // A folder that cannot be created (a file stands in its way).
    write(folder_ / "blocker", "x");
    SaveStore nowhere("skarnelSave", folder_ / "blocker" / "saves");
    nowhere.setNumber("jumps", 2);
    EXPECT_FALSE(nowhere.flush());
    // The same capture has been running since the first failure, so the count of one relies on the
    // two failures having different wording.
    EXPECT_EQ(traces.count("failed at creating the folder"), 1);

    // No folder at all, or a name that cannot be a file name: memory only.
    SaveStore memoryOnly("skarnelSave", fs::path{});
    SaveStore badName("../escape", folder_);
    memoryOnly.setBoolean("a", true);
    EXPECT_EQ(memoryOnly.boolean("a"), true);
    EXPECT_FALSE(memoryOnly.flush());
    EXPECT_FALSE(badName.flush());
    // The name would have led one level above the test folder, so the check looks there for a file
    // that got out.
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.json"));
}

TEST_F(SaveStoreTest, UnusableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    // The depth must be at least 3. At 2 there would be no list and the text would not be JSON,
    // and below 2 the subtraction would turn into a huge unsigned length. For 17 it writes 15
    // nested lists.
    auto nested = [](int depth) {
        // depth levels in all: the top object, "data", then lists.
        std::string lists(static_cast<std::size_t>(depth - 2), '[');
        lists += std::string(static_cast<std::size_t>(depth - 2), ']');
        return R"({"data": {"room": 2, "deep": )" + lists + "}}";
    };
    std::string oversize = R"({"data": {"room": 2}})";
    // Trailing spaces keep the JSON valid, so size is the only reason to reject it. The text ends
    // up one byte over the limit, and dropping the last space later gives a file of exactly the
    // limit.
    oversize += std::string(SaveStore::kMaxFileBytes + 1 - oversize.size(), ' ');
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", R"({"data": {"room": 2)", "not valid JSON"},
        {"not JSON", "skarnel", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"a list at the top", "[1, 2]", "no \"data\" object"},
        {"data not an object", R"({"data": [1]})", "no \"data\" object"},
        {"no data", R"({"room": 2})", "no \"data\" object"},
        {"nested too deep", nested(17), "nested deeper than 16"},
        {"over 1 MiB", oversize, "over the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case makes the moved file's number start again at 1.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write(file(), c.text);
        // The capture has to exist before the store, because loading and its trace lines happen in
        // the constructor.
        TraceCapture traces;
        SaveStore store("skarnelSave", folder_);
        EXPECT_TRUE(store.fieldNames().empty());
        EXPECT_EQ(traces.count(c.reason), 1);
        EXPECT_EQ(traces.count("moved aside"), 1);
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(read(folder_ / "skarnelSave.json.corrupt-1"), c.text) << "kept as it was";
    }

    // A second bad file does not replace the first copy.
    write(file(), "{");
    { SaveStore store("skarnelSave", folder_); }
    // The last case of the loop left its own copy numbered 1 in this folder, so this one takes the
    // next free number.
    EXPECT_EQ(read(folder_ / "skarnelSave.json.corrupt-2"), "{");

    // Exactly 16 levels and exactly 1 MiB are still read.
    write(file(), nested(16));
    EXPECT_EQ(SaveStore("skarnelSave", folder_).number("room"), 2.0);
    write(file(), oversize.substr(0, SaveStore::kMaxFileBytes));
    EXPECT_EQ(SaveStore("skarnelSave", folder_).number("room"), 2.0);
}

TEST_F(SaveStoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    struct Case {
        const char* what;
        bool failRead;                 // the store's own read fault
        std::function<void()> prepare; // puts the unreadable thing in place
    };
    const Case cases[] = {
        {"a folder in the file's place", false, [this] { folderInPlace(); }},
        {"a read error", true, [this] { writeRecord(); }},
        // A privileged user reads the file all the same; the read fault covers that above.
        {"no permission", false,
         ::geteuid() == 0 ? std::function<void()>{} : [this] { lockedFile(); }},
    };
    for (const auto& c : cases) {
        // An empty function marks a case that cannot be set up here: permissions do not stop the
        // root user from reading.
        if (!c.prepare) continue;
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.prepare();
        // Taken after the obstacle is in place, so that any later difference comes from the store.
        const auto entriesBefore = folderEntries();
        TraceCapture traces;
        SaveStore store("skarnelSave", folder_, c.failRead);
        // Unlike a file with bad content, an unreadable one may hold a good record. It is
        // therefore neither moved nor replaced, and the store remembers this so that flush can
        // refuse.
        EXPECT_TRUE(store.unreadable());
        EXPECT_TRUE(store.fieldNames().empty()) << "plays on an empty record";
        EXPECT_EQ(traces.count("cannot be read"), 1);
        EXPECT_EQ(traces.count("moved aside"), 0);
        store.setNumber("room", 1);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(traces.count("refused"), 1);
        EXPECT_EQ(folderEntries(), entriesBefore) << "nothing moved, nothing added";
        if (fs::is_regular_file(file())) {
            // The no-permission case removed the owner's access too. Without restoring it, the
            // comparison below would read an empty string.
            fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(read(file()), kRecord);
        }
    }
}

TEST_F(SaveStoreTest, FieldsOfUnknownTypesReadAsMissing) {
    write(file(), R"({"other": 1, "data": {
        "volume": 0.25, "name": "archer", "nested": {"a": 1}, "edition": null,
        "mixed": [1, "two"], "lists": [[1]], "ok": [1.5, -2], "brace": "}}]]{{"}})");
    TraceCapture traces;
    SaveStore store("skarnelSave", folder_);
    // Of the eight fields, only the plain number and the list made up entirely of numbers are
    // kept. One string in a list drops the whole list.
    EXPECT_EQ(store.fieldNames(), (std::vector<std::string>{"ok", "volume"}));
    EXPECT_EQ(store.number("volume"), 0.25);
    EXPECT_EQ(store.numberList("ok"), (std::vector<double>{1.5, -2}));
    EXPECT_FALSE(store.has("edition")) << "null reads as missing";
    EXPECT_EQ(store.type("name"), SaveType::Missing);
    // The five are name, nested, mixed, lists and brace. The null field is skipped without a
    // trace, and "other" lies outside the data object.
    EXPECT_EQ(traces.count("unknown type"), 5);
    EXPECT_TRUE(fs::exists(file())) << "a readable record is not moved aside";
}

TEST_F(SaveStoreTest, FolderComesFromTheOverrideThenTheEnvironmentThenThePerUserFolder) {
    ScopedEnv env("SKARNEL_SAVE_DIR", "/tmp/from-env");
    ScopedEnv dataHome("XDG_DATA_HOME", folder_.c_str()); // keeps SDL out of the real home
    EXPECT_EQ(chooseSaveFolder(fs::path("/tmp/from-flag")), fs::path("/tmp/from-flag"));
    EXPECT_EQ(chooseSaveFolder(std::nullopt), fs::path("/tmp/from-env"));
    // An empty override counts as none, so the environment still decides.
    EXPECT_EQ(chooseSaveFolder(fs::path{}), fs::path("/tmp/from-env"));
    ScopedEnv emptyEnv("SKARNEL_SAVE_DIR", "");
    // Appending an empty part adds a trailing separator. Path comparison treats a path with one as
    // different from a path without, so the expected value needs it.
    EXPECT_EQ(chooseSaveFolder(std::nullopt), folder_ / "skarnel" / "skarnel" / "");
    // SetUp made only the outer folder, so choosing the per-user folder must also have created it.
    EXPECT_TRUE(fs::is_directory(folder_ / "skarnel" / "skarnel"));
}

} // namespace
} // namespace skarnel
