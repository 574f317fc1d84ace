/*
 * Simulates and draws a particle effect described by an XML document. checkParticleConfig()
 * reports the first field out of range, and fromXml() turns the document into a config with angles
 * in radians. advanceTime() drives the emitter: it ages the live particles, creates new ones
 * through bear() and finally reports completion. Live particles fill the first count_ slots of
 * particles_, which ageing, births and draw() all depend on. Random variation comes from one
 * seeded generator, so the order of the draws in bear() is part of the result.
 */
#include "platform/ParticleEmitter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "platform/Renderer.hpp"

namespace skarnel {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0; // radians per degree
constexpr double kTimeEpsilon = 1e-9;                 // s: births and deaths on a boundary
constexpr double kMinParticleSize = 0.1;              // pixels
constexpr double kMinRadialDistance = 0.01;           // units: radial direction near the source

// Falls back when the element or attribute is missing or the number is not finite, so no NaN or
// infinity from the document gets into the simulation.
double value(const pugi::xml_node& root, const char* element, const char* attribute,
             double fallback) {
    const pugi::xml_node node = root.child(element);
    if (!node) return fallback;
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) return fallback;
    const double v = a.as_double(fallback);
    return std::isfinite(v) ? v : fallback;
}

double value(const pugi::xml_node& root, const char* element, double fallback) {
    return value(root, element, "value", fallback);
}

// Each channel falls back by itself: an element with just a red attribute keeps the other three
// from the fallback.
ParticleConfig::Colour colour(const pugi::xml_node& root, const char* element,
                              const ParticleConfig::Colour& fallback) {
    return {value(root, element, "red", fallback.r), value(root, element, "green", fallback.g),
            value(root, element, "blue", fallback.b), value(root, element, "alpha", fallback.a)};
}

/// A field of a particle-designer document and its range; `zeroToo`: 0 is fine as well.
struct FieldRange {
    const char* element;
    const char* attribute;
    double lo, hi;
    bool zeroToo = false;
};

constexpr double kMaxDistance = 1e5;   // units, units/s, units/s^2
constexpr double kMaxDegrees = 1e5;    // degrees, degrees/s
constexpr double kMaxSize = 4096;      // pixels
constexpr double kMaxSeconds = 600;    // a particle's life
constexpr double kMinLifespan = 0.001; // s: shorter lives would need endless births

// Element names must match those read in fromXml() letter for letter, since XML names are
// case-sensitive; note the capital F of FinishParticleSizeVariance. Bounds are inclusive.
const FieldRange kFieldRanges[] = {
    {"emitterType", "value", 0, 1},
    {"maxParticles", "value", 0, ParticleEmitter::kMaxParticles},
    {"particleLifeSpan", "value", kMinLifespan, kMaxSeconds, true},
    {"particleLifespanVariance", "value", 0, kMaxSeconds},
    {"duration", "value", -1, 86400},
    {"sourcePositionVariance", "x", -kMaxDistance, kMaxDistance},
    {"sourcePositionVariance", "y", -kMaxDistance, kMaxDistance},
    {"speed", "value", -kMaxDistance, kMaxDistance},
    {"speedVariance", "value", -kMaxDistance, kMaxDistance},
    {"angle", "value", -kMaxDegrees, kMaxDegrees},
    {"angleVariance", "value", -kMaxDegrees, kMaxDegrees},
    {"gravity", "x", -kMaxDistance, kMaxDistance},
    {"gravity", "y", -kMaxDistance, kMaxDistance},
    {"radialAcceleration", "value", -kMaxDistance, kMaxDistance},
    {"radialAccelVariance", "value", -kMaxDistance, kMaxDistance},
    {"tangentialAcceleration", "value", -kMaxDistance, kMaxDistance},
    {"tangentialAccelVariance", "value", -kMaxDistance, kMaxDistance},
    {"startColor", "red", 0, 1},
    {"startColor", "green", 0, 1},
    {"startColor", "blue", 0, 1},
    {"startColor", "alpha", 0, 1},
    {"startColorVariance", "red", 0, 1},
    {"startColorVariance", "green", 0, 1},
    {"startColorVariance", "blue", 0, 1},
    {"startColorVariance", "alpha", 0, 1},
    {"finishColor", "red", 0, 1},
    {"finishColor", "green", 0, 1},
    {"finishColor", "blue", 0, 1},
    {"finishColor", "alpha", 0, 1},
    {"finishColorVariance", "red", 0, 1},
    {"finishColorVariance", "green", 0, 1},
    {"finishColorVariance", "blue", 0, 1},
    {"finishColorVariance", "alpha", 0, 1},
    {"startParticleSize", "value", 0, kMaxSize},
    {"startParticleSizeVariance", "value", -kMaxSize, kMaxSize},
    {"finishParticleSize", "value", 0, kMaxSize},
    {"FinishParticleSizeVariance", "value", -kMaxSize, kMaxSize},
    {"maxRadius", "value", 0, kMaxDistance},
    {"maxRadiusVariance", "value", -kMaxDistance, kMaxDistance},
    {"minRadius", "value", 0, kMaxDistance},
    {"rotatePerSecond", "value", -kMaxDegrees, kMaxDegrees},
    {"rotatePerSecondVariance", "value", -kMaxDegrees, kMaxDegrees},
    {"rotationStart", "value", -kMaxDegrees, kMaxDegrees},
    {"rotationStartVariance", "value", -kMaxDegrees, kMaxDegrees},
    {"rotationEnd", "value", -kMaxDegrees, kMaxDegrees},
    {"rotationEndVariance", "value", -kMaxDegrees, kMaxDegrees},
};

// %g prints limits without trailing zeros: 0.001 stays "0.001" and 600.0 becomes "600".
std::string rangeText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

} // namespace

// Returns a message for the first bad field, or nothing when all present fields pass. Missing
// fields are skipped, as fromXml() has a fallback for them; pugixml's empty nodes make the chained
// lookup work even without the root element.
std::optional<std::string> checkParticleConfig(const pugi::xml_document& document) {
    const pugi::xml_node root = document.child("particleEmitterConfig");
    for (const FieldRange& f : kFieldRanges) {
        const pugi::xml_attribute a = root.child(f.element).attribute(f.attribute);
        if (!a) continue;
        const std::string text = a.value();
        const std::string field = std::string(f.element) + " " + f.attribute + "=\"" + text + "\"";
        char* stop = nullptr;
        const double v = std::strtod(text.c_str(), &stop);
        const char* rest = stop;
        // strtod must have used at least one character and may leave just white space behind: "1.5
        // " is a number, "1.5x" and "" are not.
        const bool number =
            rest != text.c_str() && std::all_of(rest, text.c_str() + text.size(), [](char c) {
                return std::isspace(static_cast<unsigned char>(c)) != 0;
            });
        if (!number || !std::isfinite(v)) return field + " is not a number";
        // For particleLifeSpan, 0 and 0.001 pass while 0.0005 is refused.
        if ((v < f.lo || v > f.hi) && !(f.zeroToo && v == 0)) {
            return field + " is outside " + rangeText(f.lo) + ".." + rangeText(f.hi) +
                   (f.zeroToo ? " (or 0)" : "");
        }
    }
    return std::nullopt;
}

ParticleConfig ParticleConfig::fromXml(const pugi::xml_document& document) {
    ParticleConfig c;
    const pugi::xml_node r = document.child("particleEmitterConfig");
    // A document without the root element gives the default config, not an error.
    if (!r) return c;
    // Any value other than 1 counts as gravity.
    c.type = value(r, "emitterType", 0) == 1 ? Type::Radial : Type::Gravity;
    // Kept within the slots an emitter may have, whether or not the document was checked.
    c.maxParticles = static_cast<int>(
        std::clamp(value(r, "maxParticles", 0), 0.0, double(ParticleEmitter::kMaxParticles)));
    c.lifespan = std::max(0.0, value(r, "particleLifeSpan", 0));
    c.lifespanVariance = value(r, "particleLifespanVariance", 0);
    c.duration = value(r, "duration", -1);
    c.sourceVarianceX = value(r, "sourcePositionVariance", "x", 0);
    c.sourceVarianceY = value(r, "sourcePositionVariance", "y", 0);
    c.speed = value(r, "speed", 0);
    c.speedVariance = value(r, "speedVariance", 0);
    // All angles and turning speeds are converted here, so the simulation works in radians
    // throughout: 90 becomes about 1.571.
    c.angle = value(r, "angle", 0) * kDegrees;
    c.angleVariance = value(r, "angleVariance", 0) * kDegrees;
    c.gravityX = value(r, "gravity", "x", 0);
    c.gravityY = value(r, "gravity", "y", 0);
    c.radialAcceleration = value(r, "radialAcceleration", 0);
    c.radialAccelVariance = value(r, "radialAccelVariance", 0);
    c.tangentialAcceleration = value(r, "tangentialAcceleration", 0);
    c.tangentialAccelVariance = value(r, "tangentialAccelVariance", 0);
    c.startColour = colour(r, "startColor", c.startColour);
    c.startColourVariance = colour(r, "startColorVariance", c.startColourVariance);
    c.finishColour = colour(r, "finishColor", c.finishColour);
    c.finishColourVariance = colour(r, "finishColorVariance", c.finishColourVariance);
    c.startSize = value(r, "startParticleSize", 0);
    c.startSizeVariance = value(r, "startParticleSizeVariance", 0);
    c.finishSize = value(r, "finishParticleSize", 0);
    c.finishSizeVariance = value(r, "FinishParticleSizeVariance", 0);
    c.maxRadius = value(r, "maxRadius", 0);
    c.maxRadiusVariance = value(r, "maxRadiusVariance", 0);
    c.minRadius = value(r, "minRadius", 0);
    c.rotatePerSecond = value(r, "rotatePerSecond", 0) * kDegrees;
    c.rotatePerSecondVariance = value(r, "rotatePerSecondVariance", 0) * kDegrees;
    c.rotationStart = value(r, "rotationStart", 0) * kDegrees;
    c.rotationStartVariance = value(r, "rotationStartVariance", 0) * kDegrees;
    c.rotationEnd = value(r, "rotationEnd", 0) * kDegrees;
    c.rotationEndVariance = value(r, "rotationEndVariance", 0) * kDegrees;
    // The struct's own defaults serve as fallbacks, so they are read before being overwritten.
    c.blendFuncSource = static_cast<int>(value(r, "blendFuncSource", c.blendFuncSource));
    c.blendFuncDestination =
        static_cast<int>(value(r, "blendFuncDestination", c.blendFuncDestination));
    return c;
}

// All slots are allocated here; births reuse them instead of growing the vector. The clamp also
// covers a config that did not come from fromXml(): a negative count would otherwise convert to a
// huge size.
ParticleEmitter::ParticleEmitter(const ParticleConfig& config, const Texture* texture,
                                 std::uint32_t seedValue)
    : blend(config.blendMode()), config_(config), texture_(texture),
      particles_(static_cast<std::size_t>(std::clamp(config.maxParticles, 0, kMaxParticles))),
      emitAngle_(config.angle), gravityX_(config.gravityX), gravityY_(config.gravityY) {
    seed(seedValue);
}

// Zero has to be replaced: xorshift maps 0 to 0, so spread() would return -1 for every draw.
void ParticleEmitter::seed(std::uint32_t value) { random_ = value != 0 ? value : kDefaultSeed; }

double ParticleEmitter::spread() {
    // xorshift32: the same numbers on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits are scaled to -1 up to just below 1: 0 gives -1, 8388608 gives 0. 24 bits
    // fit a double exactly, so nothing is lost to rounding.
    return static_cast<double>(random_ >> 8) * (2.0 / 16777216.0) - 1.0;
}

// Restarts the emission clock but leaves live particles alone. With zero, negative or NaN seconds
// nothing is born, yet completion stays pending and is reported by an advance that finds no live
// particles. Infinite seconds emit without an end time.
void ParticleEmitter::start(double seconds) {
    emissionTime_ = std::isnan(seconds) ? 0 : seconds;
    emitted_ = 0;
    births_ = 0;
    emitting_ = emissionTime_ > 0;
    pendingComplete_ = true;
}

void ParticleEmitter::stop() {
    emitting_ = false;
    clear();
}

// Fills a slot with a new particle. Each property is its base value plus variance times a draw
// from -1 to 1: a lifespan of 2 with variance 0.5 falls between 1.5 and 2.5. Adding, removing or
// moving a spread() call changes the effect a given seed produces.
void ParticleEmitter::bear(Particle& p) {
    const ParticleConfig& c = config_;
    // Every birth draws the same numbers in the same order, whatever the emitter type.
    const double life = c.lifespan + c.lifespanVariance * spread();
    const double offsetX = c.sourceVarianceX * spread();
    const double offsetY = c.sourceVarianceY * spread();
    const double angle = emitAngle_ + c.angleVariance * spread();
    const double speed = c.speed + c.speedVariance * spread();
    const double radialAcc = c.radialAcceleration + c.radialAccelVariance * spread();
    const double tangentialAcc = c.tangentialAcceleration + c.tangentialAccelVariance * spread();
    const double radius = c.maxRadius + c.maxRadiusVariance * spread();
    const double turn = c.rotatePerSecond + c.rotatePerSecondVariance * spread();
    // The lower bound keeps variance from giving a zero or negative size, which would hide or
    // mirror the particle.
    const double startSize =
        std::max(kMinParticleSize, c.startSize + c.startSizeVariance * spread());
    const double finishSize =
        std::max(kMinParticleSize, c.finishSize + c.finishSizeVariance * spread());
    const double spinStart = c.rotationStart + c.rotationStartVariance * spread();
    const double spinEnd = c.rotationEnd + c.rotationEndVariance * spread();
    // Braces evaluate their entries from left to right, so the draws stay in the order r, g, b, a.
    // Function arguments would not guarantee that.
    const ParticleConfig::Colour from{c.startColour.r + c.startColourVariance.r * spread(),
                                      c.startColour.g + c.startColourVariance.g * spread(),
                                      c.startColour.b + c.startColourVariance.b * spread(),
                                      c.startColour.a + c.startColourVariance.a * spread()};
    const ParticleConfig::Colour to{c.finishColour.r + c.finishColourVariance.r * spread(),
                                    c.finishColour.g + c.finishColourVariance.g * spread(),
                                    c.finishColour.b + c.finishColourVariance.b * spread(),
                                    c.finishColour.a + c.finishColourVariance.a * spread()};

    // Sizes are in pixels but drawing needs a scale, hence the division by the width. 1.0 stands
    // in for a missing or empty texture to avoid dividing by zero.
    const double textureWidth =
        texture_ != nullptr && texture_->width() > 0 ? texture_->width() : 1.0;
    const double perLife = life > 0 ? 1.0 / life : 0.0; // a particle without life is dropped
    p.age = 0;
    p.lifespan = life;
    // The emitter's position at birth, without the random offset: advanceParticle() measures the
    // outward direction from here, even if the emitter moves later.
    p.startX = emitterX;
    p.startY = emitterY;
    p.x = emitterX + offsetX;
    p.y = emitterY + offsetY;
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.radialAcceleration = radialAcc;
    p.tangentialAcceleration = tangentialAcc;
    p.emitRotation = angle;
    p.emitRotationDelta = turn;
    p.emitRadius = radius;
    // Chosen so that the radius reaches minRadius exactly at the end of life.
    p.emitRadiusDelta = (c.minRadius - radius) * perLife;
    p.scale = startSize / textureWidth;
    // Size 32 to 16 over 2 s on a texture 64 wide: the scale starts at 0.5 and changes by (16 -
    // 32) * 0.5 / 64 = -0.125 per second, ending at 0.25.
    p.scaleDelta = (finishSize - startSize) * perLife / textureWidth;
    p.rotation = spinStart;
    p.rotationDelta = (spinEnd - spinStart) * perLife;
    p.colour = from;
    p.colourDelta = {(to.r - from.r) * perLife, (to.g - from.g) * perLife,
                     (to.b - from.b) * perLife, (to.a - from.a) * perLife};
    // A radial particle is placed by angle and radius, replacing the offset position set above.
    // The formula has to match the one in advanceParticle(), or the particle would jump at its
    // first step: angle 0 and radius 50 put it 50 units to the left of the emitter.
    if (c.type == ParticleConfig::Type::Radial) {
        p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
    }
}

void ParticleEmitter::advanceParticle(Particle& p, double seconds) const {
    // Capped at the remaining life, so size, rotation and colour stop at their final values. With
    // lifespan 1 and age 0.9, a step of 0.25 counts as 0.1.
    const double dt = std::min(seconds, p.lifespan - p.age);
    if (dt <= 0) return;
    p.age += dt;
    if (config_.type == ParticleConfig::Type::Radial) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        // Uses the emitter's present position, so radial particles move along with the emitter;
        // gravity particles keep their own course.
        p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX;
        const double dy = p.y - p.startY;
        // Exactly on the birth point dx and dy are 0, so the direction becomes (0, 0) and neither
        // radial nor tangential acceleration acts, instead of dividing by zero.
        const double distance = std::max(kMinRadialDistance, std::hypot(dx, dy));
        const double ux = dx / distance; // outward from the birth point
        const double uy = dy / distance;
        // The tangential direction is the outward one turned by a quarter: with ux 1 and uy 0,
        // radial acceleration acts along x and tangential acceleration along y.
        const double ax = gravityX_ + ux * p.radialAcceleration - uy * p.tangentialAcceleration;
        const double ay = gravityY_ + uy * p.radialAcceleration + ux * p.tangentialAcceleration;
        p.velocityX += ax * dt;
        p.velocityY += ay * dt;
        // Moves with the velocity just updated. Swapping the two steps would alter every path that
        // has acceleration.
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }
    // Floored at 0 so that rounding cannot flip the particle. Colours are left unclamped; draw()
    // clamps them.
    p.scale = std::max(0.0, p.scale + p.scaleDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.colour.r += p.colourDelta.r * dt;
    p.colour.g += p.colourDelta.g * dt;
    p.colour.b += p.colourDelta.b * dt;
    p.colour.a += p.colourDelta.a * dt;
}

void ParticleEmitter::advanceTime(double seconds) {
    // Negative, NaN and infinite steps count as 0. The rest still runs, so a pending completion
    // can be reported without time passing.
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;

    // 1. The live particles age; the dead leave (the last live one takes the slot).
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        advanceParticle(p, seconds);
        // The tolerance lets a particle whose summed steps fall a rounding error short of its
        // lifespan die now instead of one advance later.
        if (p.age >= p.lifespan - kTimeEpsilon) {
            // i stays put, because the particle moved into this slot has not been aged yet. The
            // order of the slots, and with it the drawing order, may change.
            p = particles_[static_cast<std::size_t>(--count_)];
        } else {
            ++i;
        }
    }

    // 2. Births of this advance: at emission times k / rate inside [emitted_, end), each
    //    then aged by the rest of the advance.
    if (emitting_) {
        // Runs after the ageing loop so that newborns are not aged twice. The cap bounds the rate
        // even for extremely short lifespans.
        const double rate = std::min(config_.emissionRate(), kMaxParticles / kMinLifespan);
        const double frameEnd = emitted_ + seconds;
        const double end = std::min(frameEnd, emissionTime_);
        if (rate > 0) {
            // Births that one advance cannot hold anyway are passed over, earliest first, so
            // a very high rate costs no more than a full set of slots.
            const double due =
                std::ceil((end - kTimeEpsilon) * rate) - static_cast<double>(births_);
            // With rate 100, end 0.1 and no births so far, 10 are due. A capacity of 4 skips the
            // first 6 and leaves those at 0.06 to 0.09 s.
            if (due > capacity()) births_ += static_cast<long long>(due) - capacity();
            // The bound holds the work to one full set of slots, plus two as slack for rounding in
            // the count above.
            for (int left = capacity() + 2; left > 0; --left) {
                // Computed from the birth's index instead of adding up intervals, so no error
                // builds up: at rate 10 the third birth, with births_ at 2, is due at 0.2 s.
                const double birth = static_cast<double>(births_) / rate;
                if (birth >= end - kTimeEpsilon) break;
                ++births_;
                // Already counted as born, so a birth that finds no free slot is lost and does not
                // come late once a slot is freed.
                if (count_ >= capacity()) continue;
                Particle& p = particles_[static_cast<std::size_t>(count_)];
                bear(p);
                // count_ has not been raised yet, so the slot stays free and the next birth
                // overwrites it.
                if (!(p.lifespan > 0)) continue;
                // Ages up to frameEnd, not end, since particles live on after emission stops. In a
                // first advance of 0.1 s, a birth at 0.06 gets 0.04 s.
                advanceParticle(p, frameEnd - birth);
                // A particle that outlives its first step takes the slot; one that died within
                // this advance was never visible.
                if (p.age < p.lifespan - kTimeEpsilon) ++count_;
            }
        }
        emitted_ = frameEnd;
        // Set after the births, so the last advance still emits up to emissionTime_.
        if (emitted_ >= emissionTime_ - kTimeEpsilon) emitting_ = false;
    }

    // 3. Completion, once per start().
    if (pendingComplete_ && !emitting_ && count_ == 0) {
        // Cleared before the handler runs, so a handler that calls start() again keeps its new
        // pending completion.
        pendingComplete_ = false;
        if (onComplete_) {
            // The handler may replace itself; keep it alive while it runs.
            auto handler = std::move(onComplete_);
            // A moved-from std::function has an unspecified state; setting it to null makes the
            // test after the call reliable.
            onComplete_ = nullptr;
            handler(*this);
            // Put back for the next start(), unless the handler has installed another one.
            if (!onComplete_) onComplete_ = std::move(handler);
        }
    }
}

void ParticleEmitter::draw(Renderer& renderer, const Matrix& world, double alpha) const {
    if (texture_ == nullptr) return;
    const double w = texture_->width();
    const double h = texture_->height();
    // Centred on the origin, so that scale and rotation act about the particle's middle.
    const Rect local{-w * 0.5, -h * 0.5, w, h};
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        // Clamped before the inherited alpha is applied, so an overshooting colour cannot make the
        // particle more opaque than its parent allows.
        const double a = std::clamp(p.colour.a, 0.0, 1.0) * alpha;
        if (a <= 0 || p.scale <= 0) continue;
        // Packed as 0xRRGGBB: red 1, green 0.5 and blue 0 give 0xFF8000.
        const std::uint32_t tint = (std::uint32_t{channel(p.colour.r)} << 16) |
                                   (std::uint32_t{channel(p.colour.g)} << 8) | channel(p.colour.b);
        // The particle's own scale, rotation and position come first, then the emitter's world
        // transform.
        const Matrix m = Matrix::compose(p.x, p.y, 0, 0, p.scale, p.scale, p.rotation).then(world);
        renderer.drawTexture(*texture_, local, m, tint, a, smoothing, blend);
    }
}

} // namespace skarnel
