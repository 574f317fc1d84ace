/*
 * Runs SaveRecord against real save files in a temporary folder, mostly through
 * writeFirstRunDefaults, which sets up an empty store, and checkLoadedRecord, which repairs what a
 * file held. A test either starts from defaults or writes its own JSON, builds a record on that
 * folder and reads the values back. Getters show the state in memory, while a second record built
 * on the same folder, or the raw text from fileText, shows what reached the disk. The file has to
 * be in place before the record is built, and repairs or setters reach it only with a flush.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "code/LevelTables.hpp"
#include "code/SaveRecord.hpp"
#include "platform/Trace.hpp"
#include "support/SaveSlots.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, so that a record starts without a save unless the test has
// written one.
class SaveRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep test processes that run at the same
        // time out of each other's folders.
        dir = fs::temp_directory_path() /
              ("skarnel-record-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was cut short may have left a save under the same
        // name. Without this removal a first-run test could find that save and see no first run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Gives the save file as raw text, past SaveRecord, so that a test can tell a rewritten file
    // from an untouched one. A missing file gives an empty string, hence the ASSERT_FALSE on the
    // text in the first-run test.
    std::string fileText() const {
        std::ifstream in(dir / "skarnelSave.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(SaveRecordTest, FirstRunWritesEveryDefaultOnceAndLaterRunsNothing) {
    {
        SaveRecord save(kSaveName, dir);
        EXPECT_TRUE(save.writeFirstRunDefaults());
        // The count covers each stored field, settings included. A new field means changing this
        // number wherever it is expected, and adding the field to the full record in the test of
        // the stored names.
        EXPECT_EQ(save.store().fieldNames().size(), 20u);
        EXPECT_EQ(save.lastDoorY(), -138);
        EXPECT_EQ(quiverSlots(save), std::vector<int>(13, 0));
        EXPECT_TRUE(save.firstPlay());
    }
    // Taken before the second record exists. The comparison at the end then shows that neither the
    // refused defaults nor the check of a sound record changed the file.
    const std::string written = fileText();
    ASSERT_FALSE(written.empty());
    SaveRecord again(kSaveName, dir);
    EXPECT_EQ(again.store().fieldNames().size(), 20u); // everything came back from the file
    EXPECT_FALSE(again.writeFirstRunDefaults());
    again.checkLoadedRecord();
    EXPECT_EQ(fileText(), written);
}

TEST_F(SaveRecordTest, TheStoredNamesStayAsTheyAre) {
    // Saves on players' devices hold these names; a rename would lose their progress.
    std::ofstream(dir / "skarnelSave.json") << R"({"data": {
        "version": 1, "firstPlay": false, "beatGame": true, "levelNumber": 7,
        "levelExplored": [1, 0, 1], "lastDoorX": 40, "lastDoorY": -60, "bombArrows": 4,
        "maxBombArrows": 10, "shotLevel": 1, "switchOn": true, "playerLife": 5,
        "heartPieces": 1, "jumpLevel": 2, "bossData": [0, 1, 0, 0, 1],
        "heartData": [0, 0, 1, 0, 0, 0], "quiverData": [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1],
        "showVirtualControls": false, "musicLevel": 0.25, "sfxLevel": 0.75 }})";
    SaveRecord save(kSaveName, dir);
    EXPECT_FALSE(save.writeFirstRunDefaults());
    save.checkLoadedRecord();
    EXPECT_FALSE(save.firstPlay());
    EXPECT_TRUE(save.beatGame());
    EXPECT_EQ(save.levelNumber(), 7);
    EXPECT_EQ(save.levelExplored(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(save.lastDoorX(), 40);
    EXPECT_EQ(save.lastDoorY(), -60);
    EXPECT_EQ(save.bombArrows(), 4);
    EXPECT_EQ(save.maxBombArrows(), 10);
    EXPECT_EQ(save.shotLevel(), 1);
    // The upgrade accessor must agree with the plain getter: FireArrows gives the shotLevel of 1,
    // and Boots below gives the jumpLevel of 2.
    EXPECT_EQ(save.upgradeLevel(Upgrade::FireArrows), 1);
    EXPECT_TRUE(save.switchOn());
    EXPECT_EQ(save.playerLife(), 5);
    EXPECT_EQ(save.heartPieces(), 1);
    EXPECT_EQ(save.jumpLevel(), 2);
    EXPECT_EQ(save.upgradeLevel(Upgrade::Boots), 2);
    EXPECT_EQ(bossSlots(save), (std::vector<int>{0, 1, 0, 0, 1}));
    EXPECT_TRUE(save.bossBeaten(Boss::Scorpion));
    EXPECT_TRUE(save.bossBeaten(Boss::BlueWizard));
    EXPECT_EQ(heartSlots(save), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(quiverSlots(save), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(save.showVirtualControls());
    EXPECT_EQ(save.musicLevel(), 0.25);
    EXPECT_EQ(save.sfxLevel(), 0.75);
    EXPECT_EQ(save.store().fieldNames().size(), 20u) << "no field added";

    // Written back, every field keeps its name and its value.
    ASSERT_TRUE(save.flush());
    // Built from the flushed file, so the comparisons below cover both the writing and the reading
    // of each name.
    SaveRecord again(kSaveName, dir);
    EXPECT_EQ(again.progress(), save.progress());
    EXPECT_EQ(again.store().fieldNames(), save.store().fieldNames());
    EXPECT_EQ(again.musicLevel(), 0.25);
}

TEST_F(SaveRecordTest, SlotsReadAndWriteOnlyTheirOwnEntry) {
    SaveRecord save(kSaveName, dir);
    save.writeFirstRunDefaults();
    save.setBossBeaten(Boss::Dragon);
    EXPECT_EQ(bossSlots(save), (std::vector<int>{0, 0, 0, 1, 0}));
    // The second argument takes the mark back, so a slot can be cleared as well as set.
    save.setBossBeaten(Boss::Dragon, false);
    EXPECT_EQ(bossSlots(save), std::vector<int>(5, 0));

    save.setHeartChestOpened(5);
    save.setQuiverChestOpened(0);
    EXPECT_EQ(heartSlots(save), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(quiverSlots(save), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A slot outside the list writes nothing and counts as opened, so no chest stands for it.
    for (const int slot : {-1, 6, 1000}) {
        SCOPED_TRACE(slot);
        // Heart slots run from 0 to 5, so -1 and 6 sit just outside either end. The list compared
        // after the loop shows that none of these calls changed or lengthened it.
        save.setHeartChestOpened(slot);
        EXPECT_TRUE(save.heartChestOpened(slot));
    }
    EXPECT_EQ(heartSlots(save), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(save.quiverChestOpened(13));
    // Bosses answer the other way round from chests: a slot past the list counts as not beaten.
    EXPECT_FALSE(save.bossBeaten(static_cast<Boss>(kBossSlots))) << "one past the list";
    // Reads the file while the first record still holds its unsaved changes. The file has the
    // defaults from writeFirstRunDefaults and none of the slots set since.
    const SaveRecord disk(kSaveName, dir);
    EXPECT_EQ(heartSlots(disk), std::vector<int>(6, 0)) << "slot writes are not flushed";
    EXPECT_FALSE(disk.bossBeaten(Boss::Dragon));
}

TEST_F(SaveRecordTest, LoadedRecordGetsDefaultsForMissingAndIllTypedFields) {
    std::ofstream(dir / "skarnelSave.json") << R"({"data": {
        "version": 1, "firstPlay": 0, "levelNumber": 4.7, "playerLife": 9,
        "bossData": [1, 0], "heartData": [1,1,1,1,1,1,1,1], "musicLevel": 3,
        "sfxLevel": true, "levelExplored": [1, 0.5] }})";
    SaveRecord save(kSaveName, dir);
    EXPECT_FALSE(save.writeFirstRunDefaults());
    save.checkLoadedRecord();
    EXPECT_TRUE(save.firstPlay());          // a number where a Boolean belongs
    EXPECT_EQ(save.levelNumber(), 4);       // whole-number fields are truncated
    EXPECT_EQ(save.playerLife(), kMaxLife); // kept within 3..6
    // The file's list has two entries; it keeps them and is filled with zeros up to five.
    EXPECT_EQ(bossSlots(save), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(heartSlots(save), std::vector<int>(6, 1));   // cut to six
    EXPECT_EQ(quiverSlots(save), std::vector<int>(13, 0)); // missing
    // A number out of range is moved to the nearest limit, so 3 becomes 1.0. The sfxLevel below is
    // a Boolean, which has no nearest limit, and gets the default 0.8.
    EXPECT_EQ(save.musicLevel(), 1.0);
    EXPECT_EQ(save.sfxLevel(), 0.8);
    EXPECT_EQ(save.levelExplored(), (std::vector<int>{1, 0}));
    EXPECT_EQ(save.store().fieldNames().size(), 20u);
    EXPECT_NE(fileText().find("\"playerLife\": 9"), std::string::npos) << "repairs stay in memory";

    const std::vector<std::vector<LevelRow>> fourRooms(4, {{"0", "0", "32", "18", "1"}});
    // Four rooms have the numbers 0 to 3, so the truncated 4 is one past the end. The room falls
    // back to 0 and the entry point goes with it, as a point is only meaningful in its own room.
    save.keepLevelNumberInRooms(fourRooms);
    EXPECT_EQ(save.levelNumber(), 0);
    EXPECT_EQ(save.lastDoorX(), 230);
    EXPECT_EQ(save.lastDoorY(), -138);
}

// The cases probe a margin of 20 units beyond the side walls and none above or below: -21 and 661
// fail for a room 640 wide, while y must stay within -360 to 0.
TEST_F(SaveRecordTest, AnEntryPointOutsideItsRoomStartsTheNewGameSpot) {
    // Room 1 is 32 x 18 tiles: 640 x 360 units.
    const std::vector<std::vector<LevelRow>> rooms(2, {{"0", "0", "32", "18", "1"}});
    struct Case {
        int x, y;
        bool kept;
    };
    // Through a wall door the archer arrives from just beyond the wall: x -4 at the left
    // wall, the width + 4 at the right one.
    const Case cases[] = {{610, -90, true},    {0, 0, true},       {640, -360, true},
                          {-4, -98, true},     {644, -138, true},  {661, -90, false},
                          {-21, -90, false},   {300, -361, false}, {300, 5, false},
                          {2560, -2560, false}};
    SaveRecord save(kSaveName, dir);
    save.writeFirstRunDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        // All three values are set again for each case, because a rejected one leaves room 0 and
        // the start spot behind.
        save.setLevelNumber(1);
        save.setLastDoorX(c.x);
        save.setLastDoorY(c.y);
        save.keepLevelNumberInRooms(rooms);
        EXPECT_EQ(save.levelNumber(), c.kept ? 1 : 0);
        EXPECT_EQ(save.lastDoorX(), c.kept ? c.x : 230);
        EXPECT_EQ(save.lastDoorY(), c.kept ? c.y : -138);
    }
}

TEST_F(SaveRecordTest, EveryNumberIsBroughtIntoItsRangeOnLoadAndSaidOnce) {
    using Check = void (*)(const SaveRecord&);
    struct Case {
        const char* fields; // besides "version": 1
        // A plain function pointer, so the lambdas in the table can't capture anything and see
        // only the record passed to them.
        Check expect;
    };
    const Case cases[] = {
        {R"("lastDoorX": 1e300, "lastDoorY": -1e300)",
         [](const SaveRecord& s) {
             // The load check knows no room sizes, so it only applies wide limits: x from -20 to
             // 2580, y from -2560 to 0. The fit to the actual room is left to
             // keepLevelNumberInRooms.
             EXPECT_EQ(s.lastDoorX(), 2580);
             EXPECT_EQ(s.lastDoorY(), -2560);
         }},
        {R"("lastDoorX": -4, "lastDoorY": 90)",
         [](const SaveRecord& s) {
             EXPECT_EQ(s.lastDoorX(), -4) << "a left-wall door's entry point is kept";
             EXPECT_EQ(s.lastDoorY(), 0);
         }},
        {R"("lastDoorX": -1e9)", [](const SaveRecord& s) { EXPECT_EQ(s.lastDoorX(), -20); }},
        {R"("bombArrows": 1e12, "maxBombArrows": 10)",
         [](const SaveRecord& s) {
             // The count is held to the record's own maximum, here 10, although 65 is the most
             // that the maximum itself may be.
             EXPECT_EQ(s.bombArrows(), 10);
             EXPECT_EQ(s.maxBombArrows(), 10);
         }},
        {R"("bombArrows": 1e12, "maxBombArrows": 1e12)",
         [](const SaveRecord& s) {
             EXPECT_EQ(s.bombArrows(), 65);
             EXPECT_EQ(s.maxBombArrows(), 65);
         }},
        {R"("bombArrows": -3)", [](const SaveRecord& s) { EXPECT_EQ(s.bombArrows(), 0); }},
        {R"("jumpLevel": 1e15, "shotLevel": 2147483647, "heartPieces": 9)",
         [](const SaveRecord& s) {
             EXPECT_EQ(s.jumpLevel(), 2);
             EXPECT_EQ(s.shotLevel(), 1);
             EXPECT_EQ(s.heartPieces(), 2);
         }},
        {R"("jumpLevel": -1, "shotLevel": -2147483648, "playerLife": -1e300)",
         [](const SaveRecord& s) {
             EXPECT_EQ(s.jumpLevel(), 0);
             EXPECT_EQ(s.shotLevel(), 0);
             EXPECT_EQ(s.playerLife(), 3);
         }},
        {R"("levelNumber": 1e300, "lastDoorX": 400, "lastDoorY": -200)",
         [](const SaveRecord& s) {
             // An impossible room number is not moved to the nearest room. It starts over at room
             // 0, and the entry point is dropped too, though 400, -200 lies within the limits.
             EXPECT_EQ(s.levelNumber(), 0);
             EXPECT_EQ(s.lastDoorX(), 230);
             EXPECT_EQ(s.lastDoorY(), -138);
         }},
        {R"("levelNumber": -2)", [](const SaveRecord& s) { EXPECT_EQ(s.levelNumber(), 0); }},
        {R"("version": 1e300, "musicLevel": -1, "sfxLevel": 1e300)",
         [](const SaveRecord& s) {
             EXPECT_EQ(s.version(), 2147483647);
             EXPECT_EQ(s.musicLevel(), 0);
             EXPECT_EQ(s.sfxLevel(), 1);
         }},
        {R"("bossData": [5, -1, 1e300, 0.5], "levelExplored": [3, -7, 1])",
         [](const SaveRecord& s) {
             // Entries become 0 or 1: 5 and 1e300 give 1, -1 gives 0, 0.5 is cut to 0, and the
             // missing fifth is filled with 0.
             EXPECT_EQ(bossSlots(s), (std::vector<int>{1, 0, 1, 0, 0}));
             EXPECT_EQ(s.levelExplored(), (std::vector<int>{1, 0, 1}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the record below reads it. Opening it also empties the file left by the
        // previous case.
        std::ofstream(dir / "skarnelSave.json")
            << R"({"data": {"version": 1, )" << c.fields << "}}";
        SaveRecord save(kSaveName, dir);
        TraceCapture traces;
        save.checkLoadedRecord();
        c.expect(save);
        // One line however many fields were wrong; the first case has two.
        EXPECT_EQ(traces.count("skarnel: "), 1) << "one line for the player";
        EXPECT_EQ(traces.count("have been corrected"), 1);
    }

    // A list longer than the world is cut; a sound record says nothing.
    std::string ones = "1";
    // Starts at 1 because the string already holds one entry, which makes twice kMaxRooms in all.
    for (int i = 1; i < 2 * kMaxRooms; ++i)
        ones += ",1";
    std::ofstream(dir / "skarnelSave.json")
        << R"({"data": {"version": 1, "levelExplored": [)" << ones << "]}}";
    SaveRecord longList(kSaveName, dir);
    longList.checkLoadedRecord();
    EXPECT_EQ(longList.levelExplored().size(), std::size_t{kMaxRooms});

    // A folder of its own keeps the overlong list written above out of this record.
    SaveRecord fresh(kSaveName, dir / "fresh");
    fresh.writeFirstRunDefaults();
    fresh.setLevelNumber(43);
    // 65 is the highest value the check accepts, so this shows that a limit itself counts as
    // sound. The maximum is raised before the count that depends on it.
    fresh.setMaxBombArrows(65);
    fresh.setBombArrows(65);
    fresh.setLastDoorX(610);
    TraceCapture traces;
    fresh.checkLoadedRecord();
    EXPECT_EQ(traces.count("skarnel: "), 0);
    EXPECT_EQ(fresh.bombArrows(), 65);
    EXPECT_EQ(fresh.levelNumber(), 43);
}

TEST_F(SaveRecordTest, ExploredRoomsAndTheResets) {
    SaveRecord save(kSaveName, dir);
    save.writeFirstRunDefaults();
    save.fillLevelExplored(4);
    // Filling an empty list marks room 0 as explored from the start.
    EXPECT_EQ(save.levelExplored(), (std::vector<int>{1, 0, 0, 0}));
    save.markExplored(2);
    save.fillLevelExplored(9); // a list that is not empty stays as it is
    EXPECT_EQ(save.levelExplored(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(save.roomExplored(2));
    EXPECT_FALSE(save.roomExplored(3));
    EXPECT_FALSE(save.roomExplored(4)) << "past the list";

    save.setJumpLevel(2);
    save.setLevelNumber(3);
    save.setFirstPlay(false);
    save.setMusicLevel(0.1);
    save.resetCharacter();
    // resetCharacter sends the player back to room 0 but keeps the upgrades; deleteProgress below
    // clears those and the explored rooms, and leaves firstPlay and the music level alone.
    EXPECT_EQ(save.jumpLevel(), 2);
    EXPECT_EQ(save.levelNumber(), 0);

    save.deleteProgress();
    EXPECT_EQ(save.jumpLevel(), 0);
    EXPECT_EQ(save.levelExplored(), std::vector<int>{});
    EXPECT_FALSE(save.firstPlay());
    EXPECT_EQ(save.musicLevel(), 0.1);
    save.markExplored(3); // after deletion the list grows again as rooms are entered
    // Growing the list fills the gap with zeros, so room 0 is unexplored here, unlike after
    // fillLevelExplored.
    EXPECT_EQ(save.levelExplored(), (std::vector<int>{0, 0, 0, 1}));
}

} // namespace
} // namespace skarnel
