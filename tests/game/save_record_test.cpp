#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "code/LevelTables.hpp"
#include "code/SaveRecord.hpp"
#include "platform/Trace.hpp"

namespace skarnel {
namespace {

namespace fs = std::filesystem;

class SaveRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skarnel-record-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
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
        SaveStore save(kSaveName, dir);
        EXPECT_TRUE(writeFirstRunDefaults(save));
        EXPECT_EQ(save.fieldNames().size(), 20u);
        EXPECT_EQ(save.number("lastDoorY"), -138);
        EXPECT_EQ(save.numberList("quiverData")->size(), 13u);
        EXPECT_EQ(save.boolean("firstPlay"), true);
    }
    const std::string written = fileText();
    ASSERT_FALSE(written.empty());
    SaveStore again(kSaveName, dir);
    EXPECT_EQ(again.fieldNames().size(), 20u); // everything came back from the file
    EXPECT_FALSE(writeFirstRunDefaults(again));
    checkLoadedRecord(again);
    EXPECT_EQ(fileText(), written);
}

TEST_F(SaveRecordTest, LoadedRecordGetsDefaultsForMissingAndIllTypedFields) {
    std::ofstream(dir / "skarnelSave.json") << R"({"data": {
        "version": 1, "firstPlay": 0, "levelNumber": 4.7, "playerLife": 9,
        "bossData": [1, 0], "heartData": [1,1,1,1,1,1,1,1], "musicLevel": 3,
        "sfxLevel": true, "levelExplored": [1, 0.5] }})";
    SaveStore save(kSaveName, dir);
    EXPECT_FALSE(writeFirstRunDefaults(save));
    checkLoadedRecord(save);
    EXPECT_EQ(save.boolean("firstPlay"), true);       // a number where a Boolean belongs
    EXPECT_EQ(save.number("levelNumber"), 4);         // whole-number fields are truncated
    EXPECT_EQ(save.number("playerLife"), kMaxLife);   // kept within 3..6
    EXPECT_EQ(save.numberList("bossData"), (std::vector<double>{1, 0, 0, 0, 0}));
    EXPECT_EQ(save.numberList("heartData")->size(), 6u);
    EXPECT_EQ(save.numberList("quiverData"), std::vector<double>(13, 0)); // missing
    EXPECT_EQ(save.number("musicLevel"), 1.0);
    EXPECT_EQ(save.number("sfxLevel"), 0.8);
    EXPECT_EQ(save.numberList("levelExplored"), (std::vector<double>{1, 0}));
    EXPECT_EQ(save.fieldNames().size(), 20u);
    EXPECT_NE(fileText().find("\"playerLife\": 9"), std::string::npos) << "repairs stay in memory";

    const std::vector<std::vector<LevelRow>> fourRooms(4, {{"0", "0", "32", "18", "1"}});
    keepLevelNumberInRooms(save, fourRooms);
    EXPECT_EQ(save.number("levelNumber"), 0);
    EXPECT_EQ(save.number("lastDoorX"), 230);
    EXPECT_EQ(save.number("lastDoorY"), -138);
}

TEST_F(SaveRecordTest, AnEntryPointOutsideItsRoomStartsTheNewGameSpot) {
    // Room 1 is 32 x 18 tiles: 640 x 360 units.
    const std::vector<std::vector<LevelRow>> rooms(2, {{"0", "0", "32", "18", "1"}});
    struct Case {
        double x, y;
        bool kept;
    };
    const Case cases[] = {{610, -90, true},    {0, 0, true},       {640, -360, true},
                          {641, -90, false},   {300, -361, false}, {300, 5, false},
                          {2560, -2560, false}};
    SaveStore save(kSaveName, dir);
    writeFirstRunDefaults(save);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        save.setNumber("levelNumber", 1);
        save.setNumber("lastDoorX", c.x);
        save.setNumber("lastDoorY", c.y);
        keepLevelNumberInRooms(save, rooms);
        EXPECT_EQ(save.number("levelNumber"), c.kept ? 1 : 0);
        EXPECT_EQ(save.number("lastDoorX"), c.kept ? c.x : 230);
        EXPECT_EQ(save.number("lastDoorY"), c.kept ? c.y : -138);
    }
}

TEST_F(SaveRecordTest, EveryNumberIsBroughtIntoItsRangeOnLoadAndSaidOnce) {
    struct Case {
        const char* fields; // besides "version": 1
        std::vector<std::pair<const char*, double>> numbers;
        std::vector<std::pair<const char*, std::vector<double>>> lists;
    };
    const Case cases[] = {
        {R"("lastDoorX": 1e300, "lastDoorY": -1e300)",
         {{"lastDoorX", 2560}, {"lastDoorY", -2560}},
         {}},
        {R"("lastDoorX": -4, "lastDoorY": 90)", {{"lastDoorX", 0}, {"lastDoorY", 0}}, {}},
        {R"("bombArrows": 1e12, "maxBombArrows": 10)",
         {{"bombArrows", 10}, {"maxBombArrows", 10}},
         {}},
        {R"("bombArrows": 1e12, "maxBombArrows": 1e12)",
         {{"bombArrows", 65}, {"maxBombArrows", 65}},
         {}},
        {R"("bombArrows": -3)", {{"bombArrows", 0}}, {}},
        {R"("jumpLevel": 1e15, "shotLevel": 2147483647, "heartPieces": 9)",
         {{"jumpLevel", 2}, {"shotLevel", 1}, {"heartPieces", 2}},
         {}},
        {R"("jumpLevel": -1, "shotLevel": -2147483648, "playerLife": -1e300)",
         {{"jumpLevel", 0}, {"shotLevel", 0}, {"playerLife", 3}},
         {}},
        {R"("levelNumber": 1e300, "lastDoorX": 400, "lastDoorY": -200)",
         {{"levelNumber", 0}, {"lastDoorX", 230}, {"lastDoorY", -138}},
         {}},
        {R"("levelNumber": -2)", {{"levelNumber", 0}}, {}},
        {R"("version": 1e300, "musicLevel": -1, "sfxLevel": 1e300)",
         {{"version", 2147483647}, {"musicLevel", 0}, {"sfxLevel", 1}},
         {}},
        {R"("bossData": [5, -1, 1e300, 0.5], "levelExplored": [3, -7, 1])",
         {},
         {{"bossData", {1, 0, 1, 0, 0}}, {"levelExplored", {1, 0, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        std::ofstream(dir / "skarnelSave.json")
            << R"({"data": {"version": 1, )" << c.fields << "}}";
        SaveStore save(kSaveName, dir);
        TraceCapture traces;
        checkLoadedRecord(save);
        for (const auto& [field, value] : c.numbers)
            EXPECT_EQ(save.number(field), value) << field;
        for (const auto& [field, list] : c.lists)
            EXPECT_EQ(save.numberList(field), list) << field;
        EXPECT_EQ(traces.count("skarnel: "), 1) << "one line for the player";
        EXPECT_EQ(traces.count("have been corrected"), 1);
    }

    // A list longer than the world is cut; a sound record says nothing.
    std::string ones = "1";
    for (int i = 1; i < 2 * kMaxRooms; ++i)
        ones += ",1";
    std::ofstream(dir / "skarnelSave.json")
        << R"({"data": {"version": 1, "levelExplored": [)" << ones << "]}}";
    SaveStore longList(kSaveName, dir);
    checkLoadedRecord(longList);
    EXPECT_EQ(longList.numberList("levelExplored")->size(), std::size_t{kMaxRooms});

    SaveStore fresh(kSaveName, dir / "fresh");
    writeFirstRunDefaults(fresh);
    fresh.setNumber("levelNumber", 43);
    fresh.setNumber("maxBombArrows", 65);
    fresh.setNumber("bombArrows", 65);
    fresh.setNumber("lastDoorX", 610);
    TraceCapture traces;
    checkLoadedRecord(fresh);
    EXPECT_EQ(traces.count("skarnel: "), 0);
    EXPECT_EQ(fresh.number("bombArrows"), 65);
    EXPECT_EQ(fresh.number("levelNumber"), 43);
}

TEST_F(SaveRecordTest, ExploredRoomsAndTheResets) {
    SaveStore save(kSaveName, dir);
    writeFirstRunDefaults(save);
    fillLevelExplored(save, 4);
    EXPECT_EQ(save.numberList("levelExplored"), (std::vector<double>{1, 0, 0, 0}));
    markExplored(save, 2);
    fillLevelExplored(save, 9); // a list that is not empty stays as it is
    EXPECT_EQ(save.numberList("levelExplored"), (std::vector<double>{1, 0, 1, 0}));

    save.setNumber("jumpLevel", 2);
    save.setNumber("levelNumber", 3);
    save.setBoolean("firstPlay", false);
    save.setNumber("musicLevel", 0.1);
    resetCharacter(save);
    EXPECT_EQ(save.number("jumpLevel"), 2);
    EXPECT_EQ(save.number("levelNumber"), 0);

    deleteProgress(save);
    EXPECT_EQ(save.number("jumpLevel"), 0);
    EXPECT_EQ(save.numberList("levelExplored"), std::vector<double>{});
    EXPECT_EQ(save.boolean("firstPlay"), false);
    EXPECT_EQ(save.number("musicLevel"), 0.1);
    markExplored(save, 3); // after deletion the list grows again as rooms are entered
    EXPECT_EQ(save.numberList("levelExplored"), (std::vector<double>{0, 0, 0, 1}));
}

} // namespace
} // namespace skarnel
