#pragma once
// A particle emitter built from a particle-designer configuration (the XML document the asset
// store gives by name) and a texture. A display node whose particles live in its own local
// coordinates: the emission point moves, the node itself usually stays where it was put.
//
// Emission: while emitting, particles are born at a steady rate of maxParticles /
// particleLifeSpan per second, the first at the moment of start(); a birth that finds every
// slot taken is skipped, and one advance bears at most as many particles as there are
// slots (the earliest births of a longer advance are skipped). A burst of T seconds
// therefore emits ceil(T x rate) particles (fewer only when the slots are full). Each particle
// moves under gravity (plus the radial and tangential accelerations) or, for a radial emitter,
// turns around the emission point, while its size, spin and colour go from their start to their
// finish values over its life.
//
// Completion: once the emission time of a start() is over (or stop() ended it) and the last
// particle has died, the completion handler runs, once per start().
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/BlendMode.hpp"
#include "platform/DisplayObject.hpp"
#include "platform/Lifetime.hpp"
#include "platform/Texture.hpp"

namespace skarnel {

/// The values of one configuration, in the emitter's units: seconds, units, units per second
/// (squared), radians, colour channels 0..1, particle sizes in pixels.
struct ParticleConfig {
    enum class Type { Gravity = 0, Radial = 1 };
    static constexpr int kGlOne = 1; // the OpenGL blend factors of the documents
    static constexpr int kGlSourceAlpha = 770;
    static constexpr int kGlOneMinusSourceAlpha = 771;
    struct Colour {
        double r = 1, g = 1, b = 1, a = 1;
    };

    Type type = Type::Gravity;
    int maxParticles = 0;
    double lifespan = 0, lifespanVariance = 0;                      // s
    double duration = -1;                                           // s; -1 without end
    double sourceVarianceX = 0, sourceVarianceY = 0;                // units
    double speed = 0, speedVariance = 0;                            // units/s
    double angle = 0, angleVariance = 0;                            // rad, from +x, y down
    double gravityX = 0, gravityY = 0;                              // units/s^2
    double radialAcceleration = 0, radialAccelVariance = 0;         // units/s^2
    double tangentialAcceleration = 0, tangentialAccelVariance = 0; // units/s^2
    Colour startColour, startColourVariance{0, 0, 0, 0};
    Colour finishColour, finishColourVariance{0, 0, 0, 0};
    double startSize = 0, startSizeVariance = 0;                // pixels
    double finishSize = 0, finishSizeVariance = 0;              // pixels
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0; // units (radial)
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;    // rad/s (radial)
    double rotationStart = 0, rotationStartVariance = 0;        // rad (spin)
    double rotationEnd = 0, rotationEndVariance = 0;            // rad
    int blendFuncSource = kGlSourceAlpha;                       // OpenGL blend factors
    int blendFuncDestination = kGlOneMinusSourceAlpha;

    /// How the particles are drawn: a destination factor of GL_ONE adds them to what lies
    /// beneath (the source factor only weighs their colour, which the alpha does here);
    /// every other pair draws them normally.
    BlendMode blendMode() const {
        return blendFuncDestination == kGlOne ? BlendMode::Add : BlendMode::Normal;
    }

    /// Particles born per second (0 for a configuration without life span).
    double emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }

    /// Reads a particle-designer document (root <particleEmitterConfig>, angles in degrees);
    /// a missing field keeps its default above.
    static ParticleConfig fromXml(const pugi::xml_document& document);
};

/// Every particle-designer field the emitter reads, checked against its range: the first
/// one out of range (or not a number) as `maxParticles value="1e9" is outside 0..1000`;
/// nothing when every field is fine. A missing field is fine (it keeps its default).
std::optional<std::string> checkParticleConfig(const pugi::xml_document& document);

/// One live particle (local coordinates of the emitter).
struct Particle {
    double x = 0, y = 0;
    double startX = 0, startY = 0;       // the emission point at birth
    double velocityX = 0, velocityY = 0; // units/s
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double emitRotation = 0, emitRotationDelta = 0; // radial emitter: rad, rad/s
    double emitRadius = 0, emitRadiusDelta = 0;     // radial emitter: units, units/s
    double scale = 1, scaleDelta = 0;               // of the texture width, per s
    double rotation = 0, rotationDelta = 0;         // rad, rad/s
    ParticleConfig::Colour colour, colourDelta;     // per s
    double age = 0, lifespan = 0;                   // s
};

/// Refers to its texture (owned by the asset store); owns a fixed particle array of
/// maxParticles slots made at construction, so running it allocates nothing.
class ParticleEmitter : public DisplayObject, public IAnimatable {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;
    static constexpr int kMaxParticles = 1000; ///< slots of one emitter, at most
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    ParticleEmitter(const ParticleConfig& config, const Texture* texture,
                    std::uint32_t seed = kDefaultSeed);
    ParticleEmitter(const pugi::xml_document& config, const Texture* texture,
                    std::uint32_t seed = kDefaultSeed)
        : ParticleEmitter(ParticleConfig::fromXml(config), texture, seed) {}
    ~ParticleEmitter() override = default;

    double emitterX = 0; ///< the emission point, local units
    double emitterY = 0;
    bool smoothing = false; ///< false: nearest-neighbour sampling
    BlendMode blend;        ///< the configuration's blend mode unless changed

    /// Direction of emission: radians from +x, y growing downward (-pi/2 is straight up).
    double emitAngle() const { return emitAngle_; }
    void setEmitAngle(double radians) { emitAngle_ = radians; }
    /// Acceleration of every particle, live ones included, units per second squared.
    double gravityX() const { return gravityX_; }
    void setGravityX(double value) { gravityX_ = value; }
    double gravityY() const { return gravityY_; }
    void setGravityY(double value) { gravityY_ = value; }

    /// Emits for `seconds` (kForever: until stop()). Live particles stay; the emission time
    /// starts again from zero.
    void start(double seconds = kForever);
    /// Ends the emission and clears every particle at once. If a start() is still pending
    /// its completion, that completion comes with the next advance.
    void stop();
    /// Removes every live particle.
    void clear() { count_ = 0; }

    /// Runs after each start() once its emission is over and its last particle has died.
    /// Setting it again replaces the handler; an empty function removes it.
    void onComplete(std::function<void(ParticleEmitter&)> handler) {
        onComplete_ = std::move(handler);
    }

    /// Restarts the random numbers (births draw them in a fixed order).
    void seed(std::uint32_t value);

    bool emitting() const { return emitting_; }
    int numParticles() const { return count_; }
    int capacity() const { return static_cast<int>(particles_.size()); }
    /// A live particle, 0 <= index < numParticles().
    const Particle& particle(int index) const {
        return particles_[static_cast<std::size_t>(index)];
    }
    const ParticleConfig& config() const { return config_; }
    const Texture* texture() const { return texture_; }

    void advanceTime(double seconds) override;
    void draw(Renderer& renderer, const Matrix& world, double alpha) const override;

private:
    /// A uniform number in [-1, 1).
    double spread();
    void bear(Particle& p);
    void advanceParticle(Particle& p, double seconds) const;

    ParticleConfig config_;
    const Texture* texture_;
    std::vector<Particle> particles_; ///< [0, count_) are alive
    int count_ = 0;
    double emitAngle_;
    double gravityX_;
    double gravityY_;
    double emissionTime_ = 0; ///< seconds of the current emission
    double emitted_ = 0;      ///< seconds already emitted of it
    long long births_ = 0;    ///< births of the current emission so far, slots full or not
    bool emitting_ = false;
    bool pendingComplete_ = false;
    std::uint32_t random_ = kDefaultSeed;
    std::function<void(ParticleEmitter&)> onComplete_;
};

} // namespace skarnel
