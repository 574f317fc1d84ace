/*
 * Runs the boss fight as states inside phases: update picks the phase, the phase method advances
 * state_, and changeState does what comes with entering a state, such as a shot, a launch or a
 * change of gravity. The steps share count, which times the current state, and walkLeft, which
 * directs both the glides and the push after a hit. takeHit works from outside this loop: it sets
 * HURT or DEATH, and the next update goes on from there. Phases only rise until add starts the
 * fight over, and DEATH takes over from whichever phase was running.
 */
#include "objects/BlueWizard.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "code/Game.hpp"
#include "managers/CollisionManager.hpp"
#include "managers/LevelManager.hpp"
#include "objects/Player.hpp"
#include "objects/PlayerShot.hpp"
#include "states/Play.hpp"

namespace skarnel {

namespace {

constexpr double kBoxWidth = 16, kBoxHeight = 36;     ///< units, the hit box
constexpr double kDeathWidth = 16, kDeathHeight = 32; ///< units, the standing box
constexpr double kPivotLeft = -2, kPivotDown = 3;     ///< pixels from the pictures' centres
constexpr int kPushSpeed = 220;                       ///< units per second
constexpr int kRecoverTime = 8;
// The wait is tested with ++count > attackWait, so a wind-up lasts five updates.
constexpr int kAttackWait = 4;
constexpr double kMuzzleAhead = 26, kMuzzleRise = 5; ///< units from the body centre
constexpr double kDownShotDrop = 20;                 ///< units below the body centre
constexpr int kDownShotEvery = 30;                   ///< frames between down shots
constexpr int kPhase2DiveEnd = 240;                  ///< a phase-2 dive ends after this count
// In phase 3 the count goes back from 181 to 120, so the shot at 130 repeats every 61 updates for
// as long as the hover lasts.
constexpr int kHoverEnd1 = 160, kHoverEnd3 = 180, kHoverRewind = 120;

constexpr const char* kEarlyHitLine = "So you strike before I have even said a word?";

bool hoverShot(int count) { return count == 10 || count == 70 || count == 130; }

} // namespace

BlueWizard::BlueWizard(Game& G)
    : Enemy(G, kBoxWidth, kBoxHeight), deathBox(Shape::Box{kDeathWidth, kDeathHeight}) {
    type = "blueWizard";
    maxLife = kMaxLife;
    pushBackSpeed = kPushSpeed;
    recoverTime = kRecoverTime;
    attackWait = kAttackWait;
    box.setMaterial(Material{0.0, 0.0});
    // The hit box joins the body in add; the standing box stays for good.
    body.detach(box);
    // Meets only the room's solids, so it can hold up the dying wizard after takeHit has detached
    // the hit box.
    deathBox.setFilter({groups::BOSS_SECOND, groups::WORLD});
    deathBox.setMaterial(Material{0.0, 0.0});
    body.attach(deathBox);
    const auto picture = [this](const char* texture) {
        std::unique_ptr<Image> image = makeImage(texture, 0);
        image->scaleX = 1; // drawn facing right, as the container's scale 1 means
        // Truncating keeps the pivot on a whole pixel: a picture 33 wide gives 16 - 2 = 14. The
        // shared offset keeps the body in place when the pictures change.
        image->pivotX = std::trunc(image->width / 2) + kPivotLeft;
        image->pivotY = std::trunc(image->height / 2) + kPivotDown;
        return image;
    };
    standImage = picture("blueWizardStand");
    windUp = picture("blueWizardWindUp");
    attackImage = picture("blueWizardAttack");
    jumpImage = picture("blueWizardJump");
    jumpAttack = picture("blueWizardFloatAttack");
    fallImage = picture("blueWizardFall");
    downThrust = picture("blueWizardDownThrust");
    hurtImage = picture("blueWizardHurt");
    deathImage = picture("blueWizardDeath");
}

BlueWizard::~BlueWizard() = default;

// A new state needs its picture here and its id in the lists of add and remove, or the picture
// could still be showing when the pooled wizard is used again.
DisplayObject* BlueWizard::pictureOf(int State) const {
    switch (State) {
    case STAND:
        return standImage.get();
    case WIND_UP:
        return windUp.get();
    case ATTACK:
        return attackImage.get();
    case JUMP:
        return jumpImage.get();
    case FLOAT_ATTACK:
        return jumpAttack.get();
    case FALL:
        return fallImage.get();
    case DOWN_ATTACK:
        return downThrust.get();
    case HURT:
        return hurtImage.get();
    case DEATH:
        return deathImage.get();
    default:
        return nullptr;
    }
}

void BlueWizard::add(Play& P, int X, int Y) {
    // The rest undoes what the last fight left behind: a shown picture, a detached hit box, a
    // faded container or switched-off gravity. STAND comes last, once all pictures are hidden.
    Enemy::add(P, X, Y);
    for (int s : {STAND, WIND_UP, ATTACK, JUMP, FLOAT_ATTACK, FALL, DOWN_ATTACK, HURT, DEATH})
        hide(pictureOf(s));
    body.attach(box);
    container.alpha = 1;
    phase = 0;
    walkLeft = true;
    container.scaleX = -1;
    body.setGravityMass(1);
    seesArrow = false;
    arrowPosition = 0;
    changeState(STAND);
}

void BlueWizard::remove() {
    for (int s : {STAND, WIND_UP, ATTACK, JUMP, FLOAT_ATTACK, FALL, DOWN_ATTACK, HURT, DEATH})
        hide(pictureOf(s));
    body.detach(box);
    leaveRoom();
}

void BlueWizard::changeState(int State) {
    // Must run before state_ changes, since the old state is what names the picture to hide.
    hide(pictureOf(state_));
    // Gravity comes back before the new state may switch it off again, so going from one air
    // attack to the other stays weightless, while a hit in the air lets the wizard fall.
    if (state_ == DOWN_ATTACK || state_ == FLOAT_ATTACK) body.setGravityMass(1);
    count = 0;
    show(pictureOf(State));
    state_ = State;
    // The shot leaves on entry, so each ATTACK fires once however long its recovery lasts.
    if (State == ATTACK)
        aimedShot();
    else if (State == JUMP)
        body.setVelocity({body.velocity().x, kJumpSpeed});
    else if (State == DOWN_ATTACK || State == FLOAT_ATTACK)
        body.setGravityMass(0);
}

// ---- Shared steps -----------------------------------------------------------------------

double BlueWizard::playerDistance() const {
    // Without a player the distance is huge: tests for a close archer fail, and tests for a far
    // one pass.
    const Player* player = game.levelManager->player.get();
    return player ? std::abs(player->body.position().x - body.position().x) : 1e9;
}

bool BlueWizard::drawing() const {
    const Player* player = game.levelManager->player.get();
    return player && player->arrow != nullptr;
}

void BlueWizard::facePlayer() {
    const Player* player = game.levelManager->player.get();
    if (!player) return;
    walkLeft = body.position().x > player->body.position().x;
    container.scaleX = walkLeft ? -1 : 1;
}

void BlueWizard::aimedShot() {
    const Player* player = game.levelManager->player.get();
    if (!player) return;
    const PhysicsVec p = body.position();
    const double mx = p.x + (container.scaleX == 1 ? kMuzzleAhead : -kMuzzleAhead);
    const double my = p.y - kMuzzleRise;
    const PhysicsVec target = player->body.position();
    // atan2 gets the vector from target to muzzle, and adding pi turns it round. With the muzzle
    // at (126, 95) and the target at (226, 95), atan2(0, -100) is pi, and the sum 2 pi points
    // right.
    const double angle = std::numbers::pi + std::atan2(my - target.y, mx - target.x);
    game.levelManager->spawnDragonShot(static_cast<int>(mx), static_cast<int>(my), angle);
}

void BlueWizard::downShot() {
    const PhysicsVec p = body.position();
    // y grows downward, so pi / 2 is straight down.
    game.levelManager->spawnDragonShot(static_cast<int>(p.x), static_cast<int>(p.y + kDownShotDrop),
                                       std::numbers::pi / 2);
}

// Follows walkLeft without looking at the archer, so a leap keeps the direction it had on leaving
// STAND until a wall or a hit changes it.
void BlueWizard::glide() {
    body.setVelocity({walkLeft ? -kRunSpeed : kRunSpeed, body.velocity().y});
}

bool BlueWizard::pushBack() {
    // Moves against walkLeft. takeHit has turned the wizard toward the hit, so a hit from the
    // right pushes it left.
    body.setVelocity(
        {walkLeft ? static_cast<double>(pushBackSpeed) : -static_cast<double>(pushBackSpeed),
         body.velocity().y});
    // With recoverTime at 8, eight updates push and the ninth ends the hurt.
    if (count < recoverTime) {
        ++count;
        return false;
    }
    body.setVelocity({0, body.velocity().y});
    const Player* player = game.levelManager->player.get();
    walkLeft = !(player && body.position().x < player->body.position().x);
    changeState(STAND);
    return true;
}

// ---- Hits -------------------------------------------------------------------------------

void BlueWizard::takeHit(double X, bool Bomb) {
    const int shotLevel = game.saveFile->shotLevel();
    // The lowest shot level, 0, still costs one life.
    life_ -= Bomb ? kBombDamage : shotLevel + 1;
    walkLeft = !(X > body.position().x);
    container.scaleX = walkLeft ? -1 : 1;
    // Cuts off a rise, so a wizard hit during its leap starts to fall at once.
    if (body.velocity().y < 0) body.setVelocity({body.velocity().x, 0});
    if (life_ > 0) {
        game.playSound("enemyHit");
        changeState(HURT);
        return;
    }
    // The lethal hit, once: without its hit box nothing reaches the wizard again.
    game.playSound("enemyDie");
    changeState(DEATH);
    LevelManager& lm = *game.levelManager;
    lm.openTalkText(3, "No this isn't right! You were not supposed to stop me!", 0,
                    std::string("A once valiant hero, gone mad with power has been laid to rest."));
    body.detach(box);
    // From here until the credits the archer takes no damage and passes no door.
    lm.beginEnding();
    if (Player* player = lm.player.get()) {
        player->noControls = true;
        player->body.setVelocity({0, player->body.velocity().y});
    }
    // Recorded at the hit itself, so the defeat does not depend on the fade in dying running to
    // its end.
    game.saveFile->setBossBeaten(kBoss);
    game.saveFile->flush();
}

void BlueWizard::hitWall() {
    // One turn per contact. A contact that lasts (resting against a wall, pressed there by
    // the archer) reports on every physics step; turning and restarting the count on each
    // would freeze the wizard where it stands.
    if (!wallContactBegins()) return;
    // walkLeft turns the later glides and the velocity turns the current motion. Restarting count
    // gives a phase-2 dive its full 240 updates again after a wall.
    walkLeft = !walkLeft;
    const PhysicsVec v = body.velocity();
    body.setVelocity({-v.x, v.y});
    count = 0;
}

// ---- The phases -------------------------------------------------------------------------

void BlueWizard::update() {
    // Tested before the phase, because the phase methods have no step for DEATH.
    if (state_ == DEATH) {
        dying();
        return;
    }
    switch (phase) {
    case 0:
        phase0();
        break;
    case 1:
        phase1();
        break;
    case 2:
        phase2();
        break;
    default:
        phase3();
        break;
    }
}

void BlueWizard::phase0() {
    if (state_ == STAND) {
        body.setVelocity({0, body.velocity().y});
        facePlayer();
        if (playerDistance() < kGreetDistance) {
            game.levelManager->openTalkText(3, "What? Who are you?", 0,
                                            std::string("This madness will stop with your end!"),
                                            std::string("Haha, I cannot be stopped!"));
            phase = 1;
        }
    } else if (state_ == HURT) {
        // Shot before it spoke: the archer's one line, and the fight starts without the greeting.
        if (count >= recoverTime) {
            game.levelManager->openTalkText(0, kEarlyHitLine);
            phase = 1;
        }
        pushBack();
    }
}

void BlueWizard::phase1() {
    switch (state_) {
    case STAND: {
        body.setVelocity({0, body.velocity().y});
        facePlayer();
        if (count < kStandTime)
            ++count;
        else if (playerDistance() < kCloseDistance)
            changeState(WIND_UP);
        // The arrow watch (its choice stands over the ground attack's).
        const Player* player = game.levelManager->player.get();
        // A release is a draw seen earlier that is now gone. Levels 1 and 2 are dodged with a
        // jump, level 3 is answered with a wind-up and shot. The level has to be stored during the
        // draw, since the arrow is no longer there to read at the release.
        if (!seesArrow) {
            if (drawing()) seesArrow = true;
        } else if (!drawing()) {
            seesArrow = false;
            changeState(arrowPosition < 3 ? JUMP : WIND_UP);
        } else if (player) {
            arrowPosition = player->arrow->position;
        }
        break;
    }
    case WIND_UP:
        body.setVelocity({0, body.velocity().y});
        if (++count > attackWait) changeState(ATTACK);
        break;
    case ATTACK:
        body.setVelocity({0, body.velocity().y});
        if (++count > attackRecover) changeState(STAND);
        break;
    case JUMP:
        body.setVelocity({0, body.velocity().y});
        // The launch speed is negative, so reaching 0 marks the top of the jump, where the hover
        // begins.
        if (body.velocity().y >= 0) changeState(FLOAT_ATTACK);
        break;
    case FLOAT_ATTACK:
        body.setVelocity({0, 0});
        facePlayer();
        if (hoverShot(++count)) aimedShot();
        if (count > kHoverEnd1) changeState(FALL);
        break;
    case FALL:
        body.setVelocity({0, body.velocity().y});
        // Zero vertical speed means landed. The hover leaves that speed at 0, so a physics step
        // must come between entering FALL and this test, or the fall would end in mid-air.
        if (body.velocity().y == 0) changeState(STAND);
        break;
    case HURT:
        // Waits for the push to end, so phase 2 begins in STAND.
        if (pushBack() && life_ < kPhase2Life) phase = 2;
        break;
    default:
        break;
    }
}

void BlueWizard::phase2() {
    switch (state_) {
    case STAND: {
        body.setVelocity({0, body.velocity().y});
        facePlayer();
        // A hurt can end in the air; no new leap starts until the wizard has landed.
        if (body.velocity().y != 0) break;
        if (playerDistance() < kLeapDistance) changeState(JUMP);
        if (!seesArrow) {
            if (drawing()) changeState(JUMP);
        } else if (!drawing()) {
            seesArrow = false;
        } else {
            // drawing() was true just above, so neither the player nor the arrow is null here.
            arrowPosition = game.levelManager->player->arrow->position;
        }
        break;
    }
    case JUMP:
        glide();
        if (body.velocity().y >= 0) changeState(DOWN_ATTACK);
        break;
    case DOWN_ATTACK:
        glide();
        // Shots fall at 30, 60 and so on up to 240, eight in a dive that no wall or hit
        // interrupts.
        if (++count % kDownShotEvery == 0) downShot();
        if (count > kPhase2DiveEnd) changeState(FALL);
        break;
    case FALL:
        glide();
        if (body.velocity().y == 0) changeState(STAND);
        break;
    case HURT:
        pushBack();
        break;
    default:
        break;
    }
    // Checked in every state, so the change can come in the middle of a push; phase 3 then
    // finishes that push in its own HURT step.
    if (life_ < kPhase3Life) phase = 3;
}

void BlueWizard::phase3() {
    switch (state_) {
    case STAND:
        body.setVelocity({0, body.velocity().y});
        facePlayer();
        if (body.velocity().y == 0) changeState(JUMP);
        break;
    case JUMP:
        glide();
        if (body.velocity().y >= 0) changeState(DOWN_ATTACK);
        break;
    case DOWN_ATTACK:
        body.setVelocity({walkLeft ? -kBombRunSpeed : kBombRunSpeed, body.velocity().y});
        if (++count % kDownShotEvery == 0) downShot();
        // This dive ends by distance, not by count: starting 90 units away, it passes over the
        // archer and goes on until it is more than 200 beyond.
        if (playerDistance() > kHoverFar) changeState(FLOAT_ATTACK);
        break;
    case FLOAT_ATTACK:
        body.setVelocity({0, 0});
        facePlayer();
        if (hoverShot(++count)) aimedShot();
        if (count > kHoverEnd3) {
            // Inside the band from 120 to 200 units the hover goes on from here; outside it,
            // changeState clears the count for the dive.
            count = kHoverRewind;
            const double d = playerDistance();
            if (d < kHoverNear || d > kHoverFar) changeState(DOWN_ATTACK);
        }
        break;
    case HURT:
        pushBack();
        break;
    default:
        break;
    }
}

void BlueWizard::dying() {
    body.setVelocity({0, body.velocity().y});
    // After 90 still frames, a step of 0.02 takes about 50 more to fade from full alpha, and then
    // the ending text comes up.
    if (fadeAway(kDeathRest, kFadeStep)) game.levelManager->addCongratsText();
}

} // namespace skarnel
