#pragma once
// Plain 2D value types of the display tree: points, axis-aligned rectangles and affine
// matrices. Stage units, y grows downward, angles in radians (positive turns clockwise on
// screen).
#include <algorithm>
#include <cmath>

namespace skarnel {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    /// Half-open: the left and top edges belong to the rectangle, the right and bottom do not.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

/// An affine map p' = (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// This map followed by `next`.
    Matrix then(const Matrix& next) const {
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }

    double determinant() const { return a * d - b * c; }
    bool invertible() const { return determinant() != 0; }

    /// The inverse map; the identity when the map is not invertible (check invertible()).
    Matrix inverted() const {
        const double det = determinant();
        if (det == 0) {
            return {};
        }
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    /// Moves by -pivot, scales, rotates, then moves to (x, y): the local map of a display node.
    static Matrix compose(double x, double y, double pivotX, double pivotY, double scaleX,
                          double scaleY, double rotation) {
        const double cs = rotation == 0 ? 1.0 : std::cos(rotation);
        const double sn = rotation == 0 ? 0.0 : std::sin(rotation);
        Matrix m{scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, 0, 0};
        m.tx = x - (pivotX * m.a + pivotY * m.c);
        m.ty = y - (pivotX * m.b + pivotY * m.d);
        return m;
    }
};

/// The smallest rectangle holding the four corners of `local` mapped by `m`.
inline Rect transformedBounds(const Matrix& m, const Rect& local) {
    const Point p[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                        m.apply({local.right(), local.bottom()}),
                        m.apply({local.x, local.bottom()})};
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

/// The smallest rectangle holding both.
inline Rect unite(const Rect& r, const Rect& s) {
    const double x0 = std::min(r.x, s.x);
    const double y0 = std::min(r.y, s.y);
    return {x0, y0, std::max(r.right(), s.right()) - x0, std::max(r.bottom(), s.bottom()) - y0};
}

} // namespace skarnel
