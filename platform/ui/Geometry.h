/*
 * Provides the value types for layout and drawing arithmetic: points, sizes, insets, rectangles
 * and affine transforms, with stream output. The operations return new values and leave their
 * operands alone. A rectangle may hold a negative size: the min and max accessors put its edges in
 * order, and containment, intersection and union build on them, while insetting and offsetting
 * work on the stored numbers. Transforms compose left to right, so a.concat(b) applies a first and
 * then b.
 */
#pragma once

#include <cmath>
#include <ostream>

namespace ui {

// Geometry in points (double precision), with the y axis pointing down.

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // With x 10 and width -4, minX() is 6 and maxX() is 10, while x() and width() still answer 10
    // and -4.
    double minX() const { return std::fmin(origin.x, origin.x + size.width); }
    double minY() const { return std::fmin(origin.y, origin.y + size.height); }
    double maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    double maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // A negative size counts as empty here, although contains() orders the edges first and can
    // still accept points inside them.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Half-open containment, as hit testing uses it.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    Rect insetBy(const EdgeInsets& i) const {
        // Nothing is clamped: a width of 10 with insets of 6 on both sides becomes -2, which
        // isEmpty() reports as empty.
        return {origin.x + i.left, origin.y + i.top, size.width - i.left - i.right, size.height - i.top - i.bottom};
    }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    Rect intersection(const Rect& o) const {
        const double x0 = std::fmax(minX(), o.minX()), y0 = std::fmax(minY(), o.minY());
        const double x1 = std::fmin(maxX(), o.maxX()), y1 = std::fmin(maxY(), o.maxY());
        // Rectangles that only touch, such as 0 to 10 and 10 to 20, share no area. The result is
        // then the zero rectangle at the origin, not one at the shared edge.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool intersects(const Rect& o) const { return !intersection(o).isEmpty(); }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect unionWith(const Rect& o) const {
        // Skipping empty rectangles lets a default one start a running union; its origin at 0, 0
        // would otherwise stretch the result. If both are empty, this one is returned.
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        const double x0 = std::fmin(minX(), o.minX()), y0 = std::fmin(minY(), o.minY());
        return {x0, y0, std::fmax(maxX(), o.maxX()) - x0, std::fmax(maxY(), o.maxY()) - y0};
    }
    bool operator==(const Rect&) const = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // As y points down, a positive angle turns clockwise on the screen: a quarter turn takes (1,
    // 0) to (0, 1).
    static AffineTransform rotation(double radians) {
        const double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    bool isIdentity() const { return *this == AffineTransform{}; }
    // This transform followed by t.
    AffineTransform concat(const AffineTransform& t) const {
        // Scaling by 2 and then translating x by 5 takes 3 to 6 and then to 11.
        return {a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
                tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    // The new step runs before this transform, the reverse of concat(): scale(2, 2).translated(5,
    // 0) takes x from 3 to 8 and then to 16. scaled() and rotated() work the same way.
    AffineTransform translated(double x, double y) const { return translation(x, y).concat(*this); }
    AffineTransform scaled(double sx, double sy) const { return scale(sx, sy).concat(*this); }
    AffineTransform rotated(double radians) const { return rotation(radians).concat(*this); }
    bool invertible() const { return std::fabs(a * d - b * c) > 1e-12; }
    AffineTransform inverted() const {
        const double det = a * d - b * c;
        // A transform that cannot be inverted comes back unchanged, so callers that must tell the
        // difference check invertible() first.
        if (std::fabs(det) <= 1e-12) return *this;
        // For a scale of 2 with tx 10, det is 4, the new a is 0.5 and the new tx is -5, so 16 goes
        // back to 3.
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the outermost. A 10
        // by 4 rectangle at the origin, given a quarter turn, spans x from -4 to 0 and y from 0 to
        // 10.
        const Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                            apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Point& q : p) {
            x0 = std::fmin(x0, q.x), x1 = std::fmax(x1, q.x);
            y0 = std::fmin(y0, q.y), y1 = std::fmax(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const AffineTransform&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Size& s) { return os << "(" << s.width << " x " << s.height << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << "[" << r.origin << " " << r.size << "]"; }
inline std::ostream& operator<<(std::ostream& os, const EdgeInsets& i) {
    return os << "{" << i.top << ", " << i.left << ", " << i.bottom << ", " << i.right << "}";
}

}  // namespace ui
