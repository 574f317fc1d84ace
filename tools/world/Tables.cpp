/*
 * Holds the fixed vocabulary of a level: the names of enemies, items and doodads with their pool
 * sizes, the stamp names, the valid tile and background codes and the boss rooms. The room
 * compiler checks a name by passing one of the pooled tables to findName. The tables are built on
 * first use and then stay unchanged, so the references handed out remain valid while the program
 * runs.
 */
#include "Tables.hpp"

#include <algorithm>
#include <array>

namespace skarnel::world {

namespace {

/// The pool size of a pooled class, from the game's table of pooled kinds.
constexpr int limit(std::string_view className) { return static_cast<int>(kinds::poolSize(className)); }

} // namespace

// The first field is the name a room file writes, the second the pooled class behind it. Names
// such as impHorz and impVert share the class Imp, so both carry the size of that one pool rather
// than having a pool each.
const std::vector<PooledName>& enemyTypes() {
    static const std::vector<PooledName> table = {
        {"skeleton", "Skeleton", limit("Skeleton")},
        {"armorSkeleton", "ArmorSkeleton", limit("ArmorSkeleton")},
        {"ninjaSkeleton", "NinjaSkeleton", limit("NinjaSkeleton")},
        {"goblin", "Goblin", limit("Goblin")},
        {"plant", "Plant", limit("Plant")},
        {"wallBossLeft", "WallBoss", limit("WallBoss")},
        {"wallBossRight", "WallBoss", limit("WallBoss")},
        {"spiderBoss", "SpiderBoss", limit("SpiderBoss")},
        {"lizard", "Lizard", limit("Lizard")},
        {"armorGoblin", "ArmorGoblin", limit("ArmorGoblin")},
        {"spider", "Spider", limit("Spider")},
        {"greenSpider", "GreenSpider", limit("GreenSpider")},
        {"daddySpider", "DaddySpider", limit("DaddySpider")},
        {"blueWizard", "BlueWizard", limit("BlueWizard")},
        {"impHorz", "Imp", limit("Imp")},
        {"impVert", "Imp", limit("Imp")},
        {"yellowImpHorz", "YellowImp", limit("YellowImp")},
        {"yellowImpVert", "YellowImp", limit("YellowImp")},
        {"dragonBoss", "Dragon", limit("Dragon")},
        {"worgen", "Worgen", limit("Worgen")},
        {"slime", "Slime", limit("Slime")},
        {"bat", "Bat", limit("Bat")},
        {"jumpingSpider", "JumpingSpider", limit("JumpingSpider")},
        {"pod", "Pod", limit("Pod")},
        {"bigGoblin", "BigGoblin", limit("BigGoblin")},
        {"crawlingGargoyle", "CrawlingGargoyle", limit("CrawlingGargoyle")},
        {"scorpion", "Scorpion", limit("Scorpion")},
        {"blackKnight", "BlackKnight", limit("BlackKnight")},
    };
    return table;
}

// The three switch names likewise stand for one class, Switch, and its single pool.
const std::vector<PooledName>& itemTypes() {
    static const std::vector<PooledName> table = {
        {"HeartContainer", "HeartContainer", limit("HeartContainer")},
        {"QuiverContainer", "QuiverContainer", limit("QuiverContainer")},
        {"HighJump", "HighJump", limit("HighJump")},
        {"FloatJump", "FloatJump", limit("FloatJump")},
        {"FireArrow", "FireArrow", limit("FireArrow")},
        {"Pot", "Pot", limit("Pot")},
        {"DragonStone", "DragonStone", limit("DragonStone")},
        {"SwitchLeft", "Switch", limit("Switch")},
        {"SwitchRight", "Switch", limit("Switch")},
        {"SwitchTop", "Switch", limit("Switch")},
    };
    return table;
}

namespace {

// Looks the size up by the exact name: "SmallTorch" gives 20, while "Torch" is not listed and
// gives 10. An unknown name gets 10 as well, so this is no test of whether a doodad exists; that
// is what findName on doodadTypes answers. A new doodad needs a row here only if its pool is not
// 10.
int doodadPoolSize(std::string_view type) {
    struct Size { std::string_view type; int size; };
    static constexpr std::array sizes = {
        Size{"TreeOfLife", 2}, Size{"Tent", 2},
        Size{"Door", 5}, Size{"House", 5}, Size{"Church", 5},
        Size{"Tombstone1", 15}, Size{"Tombstone2", 15}, Size{"Tombstone3", 15},
        Size{"Tombstone4", 15}, Size{"BrownFence1", 15},
        Size{"Window", 20}, Size{"GreenBanner", 20}, Size{"SmallTorch", 20}, Size{"Gold", 20},
        Size{"Gold2", 20}, Size{"Gold3", 20}, Size{"CaveColumn8", 20}, Size{"CaveColumn4", 20},
        Size{"Shield", 20},
        Size{"Column2", 30}, Size{"Column3", 30}, Size{"Column5", 30}, Size{"Column8", 30},
        Size{"BrokenColumn1", 30}, Size{"BrokenColumn2", 30},
        Size{"PurpleBanner", 40}, Size{"OutsideColumn2", 40}, Size{"OutsideColumn3", 40},
        Size{"OutsideColumn4", 40},
        Size{"BrownFence2", 50},
        Size{"WhiteFence2", 100},
    };
    for (const Size& s : sizes) {
        if (s.type == type) return s.size;
    }
    return 10;  // every other doodad pool
}

// Builds the table from one list of names, each serving as both the name in the room file and the
// class. A doodad missing from this list is rejected by the room compiler, even if doodadPoolSize
// has a row for it.
std::vector<PooledName> makeDoodads() {
    // Static, so the strings outlive this call and a view into one of them stays valid after the
    // table is returned.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "Window", "BlueBanner", "GreenBanner", "PurpleBanner", "RedBanner", "Chair1", "Chair2",
            "Chair3", "Dragon", "Gargoyle", "Gargoyle2", "Fireplace", "Picture", "SmallPicture",
            "Throne", "Torch", "SmallTorch", "PotionShelf1", "PotionShelf2", "PotionShelf3", "Axes",
            "Swords", "SpearRack", "Door", "Column2", "Column3", "Column5", "Column8", "Bookshelf1",
            "Bookshelf2", "Table1", "Table2", "House", "Well", "Church", "OutsideColumn2",
            "OutsideColumn3", "OutsideColumn4", "BrokenColumn1", "BrokenColumn2", "Statue",
            "Statue2", "Statue3", "Tombstone1", "Tombstone2", "Tombstone3", "Tombstone4"};
        // Adds Tree1 to Tree22, both ends included; TreeOfLife is listed on its own below.
        for (int i = 1; i <= 22; ++i) n.push_back("Tree" + std::to_string(i));
        for (const char* s : {"TreeOfLife", "WhiteFence1", "WhiteFence2", "BrownFence1",
                              "BrownFence2", "Gold", "Gold2", "Gold3", "CaveColumn8", "CaveColumn4",
                              "Eyes", "Cracks1", "Cracks2", "Cracks3", "SpiderWeb1", "SpiderWeb2",
                              "SpiderWeb3", "Pickaxe", "Shovel", "Bush1", "Bush2", "Bush3", "Cart1",
                              "Cart2", "Shield", "Tent"}) {
            n.emplace_back(s);
        }
        return n;
    }();
    std::vector<PooledName> table;
    table.reserve(names.size());
    for (const std::string& n : names) table.push_back({n, n, doodadPoolSize(n)});
    return table;
}

constexpr std::array kEarthStamps = {
    "noEdge", "center1", "center2", "center3", "oneSide", "oneSide2", "oneSideOneCornerLeft",
    "oneSideOneCornerRight", "oneSideOneCornerLeft2", "oneSideOneCornerRight2", "oneSideTwoCorners",
    "oneSideTwoCorners2", "twoSidesCorner", "twoSidesCorner2", "twoSidesCorner3",
    "twoSidesCornerOneCorner", "twoSidesCornerOneCorner2", "twoSidesCornerOneCorner3",
    "twoSidesStraight", "twoSidesStraight2", "threeSides", "threeSides2", "threeSides3",
    "threeSides4", "fourSides", "oneCorner", "twoCornersAdj", "twoCornersOpp", "threeCorners",
    "fourCorners"};

// Apart from "center", each of these names is in the earth list too, so a stamp's name alone does
// not tell earth from cloud; the tile code is needed as well. "brick", which the room compiler
// writes for codes 1 to 4, is in neither list.
constexpr std::array kCloudStamps = {
    "noEdge", "center", "oneSide", "oneSideOneCornerLeft", "oneSideOneCornerRight",
    "oneSideTwoCorners", "twoSidesCorner", "twoSidesCornerOneCorner", "twoSidesStraight",
    "threeSides", "fourSides", "oneCorner", "twoCornersAdj", "twoCornersOpp", "threeCorners",
    "fourCorners"};

// A template because the two stamp arrays differ in length and are therefore different types.
template <typename Array>
bool contains(const Array& a, std::string_view s) {
    return std::any_of(a.begin(), a.end(), [&](std::string_view e) { return e == s; });
}

} // namespace

const std::vector<PooledName>& doodadTypes() {
    static const std::vector<PooledName> table = makeDoodads();
    return table;
}

// Compares whole names, case included: in the enemy table "skeleton" is found, but the class name
// "Skeleton" is not. The result is a copy of the first match, or empty when there is none.
std::optional<PooledName> findName(const std::vector<PooledName>& table, std::string_view name) {
    for (const PooledName& p : table) {
        if (p.name == name) return p;
    }
    return std::nullopt;
}

bool isEarthStamp(std::string_view type) { return contains(kEarthStamps, type); }
bool isCloudStamp(std::string_view type) { return contains(kCloudStamps, type); }

// These are exactly the codes the room compiler's classify gives out: 1 to 4 for bricks, 11 to 13
// for earth and cloud. 0 and the gap from 5 to 10 are unknown. A new map character with a new code
// needs this range widened too.
bool isKnownTileCode(int code) {
    return (code >= 1 && code <= 4) || (code >= 11 && code <= 13);
}

// 0, the value a PlanEntry starts with, is not a known background.
bool isKnownBackground(int code) { return code >= 1 && code <= 4; }

// The first field of each row is a name from enemyTypes. In the first four rows the third field is
// a name from itemTypes and the last a word that the plan's arrive column accepts, so renaming any
// of these means changing this table as well.
const std::vector<BossRoom>& bossRooms() {
    static const std::vector<BossRoom> table = {
        {"spiderBoss", 23, "HighJump", 580, -100, "high"},
        {"scorpion", 42, "QuiverContainer", 540, -140, "quiver"},
        {"blackKnight", 13, "FloatJump", 600, -100, "double"},
        {"dragonBoss", 36, "FireArrow", 380, -140, "fire"},
        {"blueWizard", 43, "", 0, 0, ""},
    };
    return table;
}

} // namespace skarnel::world
