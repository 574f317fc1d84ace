/*
 * Turns the running game into a JSON object and saves it as text. writeStateReport opens the
 * target and streams the object that stateReport builds from the level manager, the player, the
 * physics space and the save record. What is absent becomes null but keeps its key, so the same
 * seven top-level keys appear whether or not a room is being played.
 */
#include "code/StateReport.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

#include "code/Game.hpp"
#include "code/SaveRecord.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "objects/Enemy.hpp"
#include "objects/Level.hpp"
#include "objects/Player.hpp"
#include "states/Play.hpp"

namespace skarnel {
namespace {

/// Whole numbers as integers, so that readers compare them exactly.
nlohmann::json number(double v) {
    // The 9e15 bound lies just under 2^53, so the cast is exact and fits long long: 3.0 becomes 3,
    // while 2.5, NaN and the infinities stay doubles.
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 9e15)
        return static_cast<long long>(v);
    return v;
}

nlohmann::json saveValue(const SaveValue& value) {
    if (const auto* n = std::get_if<double>(&value)) return number(*n);
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    nlohmann::json list = nlohmann::json::array();
    // std::get throws if the value holds some other alternative than the three handled here.
    for (const double v : std::get<std::vector<double>>(value))
        list.push_back(number(v));
    return list;
}

/// The save record without its settings.
nlohmann::json progress(const SaveRecord& save) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [field, value] : save.progress())
        out[std::string(field)] = saveValue(value);
    return out;
}

/// Bodies in the room's space that carry the enemy type and are not dead.
int liveEnemies(Game& game, Play& play) {
    int count = 0;
    for (const Body* body : play.space.bodies()) {
        // The type test comes first, so user data is read as an Enemy only for bodies that carry
        // the enemy type.
        if (!body->hasType(game.collisionManager->enemyCb)) continue;
        const auto* enemy = body->userData().parentAs<Enemy>();
        if (enemy != nullptr && !enemy->dead) ++count;
    }
    return count;
}

} // namespace

nlohmann::json stateReport(Game& game, long long ticks) {
    nlohmann::json out = nlohmann::json::object();
    out["tick"] = ticks;
    LevelManager* lm = game.levelManager.get();
    Player* player = lm != nullptr ? lm->player.get() : nullptr;
    Play* play = lm != nullptr ? lm->play : nullptr;
    // A non-null player implies a non-null lm, so the short-circuit keeps lm->level from being
    // read through a null manager.
    const bool inPlay = player != nullptr && play != nullptr && lm->level != nullptr;
    out["room"] = inPlay ? nlohmann::json(lm->level->levelNumber) : nlohmann::json();
    if (inPlay) {
        const PhysicsVec at = player->body.position();
        const PhysicsVec v = player->body.velocity();
        // y is measured from deviceHeight, negative above it: a body at 462 with a height of 600
        // is reported as -138.
        out["player"] = {
            {"x", at.x},
            {"y", at.y - game.deviceHeight},
            {"vx", v.x},
            {"vy", v.y},
            {"state", player->animationState()},
            {"legState", player->legAnimationState()},
            {"onGround", player->onGround},
            {"facing", player->facing()},
            {"noControls", player->noControls},
            {"dead", player->dead},
        };
        out["enemies"] = liveEnemies(game, *play);
    } else {
        out["player"] = nullptr;
        out["enemies"] = nullptr;
    }
    out["life"] = number(game.life);
    out["bombArrows"] = game.saveFile ? number(game.saveFile->bombArrows()) : nlohmann::json();
    out["save"] = game.saveFile ? progress(*game.saveFile) : nlohmann::json();
    return out;
}

bool writeStateReport(Game& game, long long ticks, const std::filesystem::path& file,
                      std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << stateReport(game, ticks).dump(2) << "\n";
    // A failed open also lands here, because the stream is then already in its failed state and
    // the write above was skipped.
    if (!out) {
        error = "skarnel: cannot write the state to '" + file.string() + "'";
        return false;
    }
    return true;
}

} // namespace skarnel
