#pragma once
// Small value types of the physics layer: vectors, collision filters, surface materials
// and the tolerances of the layer's exactness rules.
#include <cmath>
#include <cstdint>

namespace skarnel {

/// A 2D vector in world units. The game works in y-down coordinates: x grows to the right,
/// y grows downward, and a positive rotation turns clockwise on screen.
struct PhysicsVec {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const PhysicsVec&, const PhysicsVec&) = default;
    PhysicsVec operator-() const { return {-x, -y}; }
};

/// Normals closer than this to an axis are snapped onto it (a floor run of 85 tiles
/// gives a normal one ulp short of 1).
inline constexpr double kNormalSnapTolerance = 1e-9;
/// Velocities closer than this to zero count as zero (units per second).
inline constexpr double kVelocityTolerance = 1e-6;

/// True when a velocity component counts as zero.
inline bool isStill(double velocity) { return std::abs(velocity) <= kVelocityTolerance; }

/// Bits of a collision group or mask.
using CollisionBits = std::uint32_t;
inline constexpr CollisionBits kAllCollisionBits = 0xFFFFFFFFu;

/// Collision filter of a shape. Two shapes meet only when each one's group shares a bit
/// with the other's mask. Sensors use the same filter for their overlaps.
struct CollisionFilter {
    /// Bit 1 unless set.
    CollisionBits group = 1;
    /// Every bit unless set.
    CollisionBits mask = kAllCollisionBits;

    friend bool operator==(const CollisionFilter&, const CollisionFilter&) = default;
    bool admits(const CollisionFilter& other) const {
        return (group & other.mask) != 0 && (other.group & mask) != 0;
    }
};

/// Surface material of a shape. The engine combines two touching shapes' values by
/// multiplying them, so a frictionless shape slides on everything.
struct Material {
    /// Bounciness, 0 (none) to 1.
    double elasticity = 0.0;
    /// Coulomb friction coefficient; the default 1 lets thrown objects come to rest.
    double friction = 1.0;

    friend bool operator==(const Material&, const Material&) = default;
    /// Elasticity 0 and friction 0: for the player's and the enemies' shapes.
    static constexpr Material frictionless() { return Material{0.0, 0.0}; }
};

} // namespace skarnel
