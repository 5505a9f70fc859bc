/*
 * Reads, writes, blends and sums layer properties that are named by a string key path. An
 * animation typically reads a property with get, works out a value with interpolate or add, and
 * stores it with set. Sub-paths of the transform have no storage of their own, so they are split
 * out of the matrix, changed and put together again. Unknown paths and values of the wrong kind
 * are ignored and raise no error.
 */
#include "platform/ui/animation/AnimationValue.h"

#include <cmath>

namespace ui {

namespace {

// The parts a transform is split into, with the rotation in radians. There is no part for shear,
// so a sheared transform does not survive a split and rebuild unchanged.
struct Parts {
    double sx = 1, sy = 1, rotation = 0, tx = 0, ty = 0;
};

// The x scale is a length and so never negative, which puts any mirroring into sy. With a = -1, d
// = 1 and b = c = 0, the result is sx 1, rotation pi and sy -1.
Parts decompose(const AffineTransform& t) {
    Parts p;
    p.sx = std::hypot(t.a, t.b);
    p.rotation = std::atan2(t.b, t.a);
    // The determinant divided by sx gives sy with its sign. When sx is 0 that division is
    // impossible, so the plain length of (c, d) is used.
    p.sy = p.sx != 0 ? (t.a * t.d - t.b * t.c) / p.sx : std::hypot(t.c, t.d);
    p.tx = t.tx;
    p.ty = t.ty;
    return p;
}

// The order matters: scaling comes before rotation and translation last, so that the offset is
// neither scaled nor turned and decompose finds the same parts again.
AffineTransform compose(const Parts& p) {
    return AffineTransform::scale(p.sx, p.sy)
        .concat(AffineTransform::rotation(p.rotation))
        .concat(AffineTransform::translation(p.tx, p.ty));
}

// Not clamped, so that springs can overshoot: from 10 to 20 at t = 1.1 gives 21.
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

// The kind returned here is the kind that set expects for the same path. An empty result means the
// path is unknown, which BasicAnimation takes as nothing to animate.
std::optional<AnimationValue> KeyPath::get(const LayerState& s, const std::string& k) {
    if (k == "position") return s.position;
    if (k == "position.x") return s.position.x;
    if (k == "position.y") return s.position.y;
    if (k == "bounds") return s.bounds;
    if (k == "bounds.size") return s.bounds.size;
    if (k == "bounds.origin") return s.bounds.origin;
    if (k == "bounds.size.width") return s.bounds.size.width;
    if (k == "bounds.size.height") return s.bounds.size.height;
    if (k == "transform") return s.transform;
    if (k == "opacity") return s.opacity;
    if (k == "cornerRadius") return s.cornerRadius;
    if (k == "borderWidth") return s.borderWidth;
    if (k == "shadowOpacity") return s.shadowOpacity;
    if (k == "shadowRadius") return s.shadowRadius;
    if (k == "shadowOffset") return s.shadowOffset;
    if (k == "strokeEnd") return s.strokeEnd;
    if (k == "strokeStart") return s.strokeStart;
    if (k == "backgroundColor") return s.backgroundColor;
    if (k == "borderColor") return s.borderColor;
    if (k == "shadowColor") return s.shadowColor;
    if (k.rfind("transform.", 0) == 0) {
        const Parts p = decompose(s.transform);
        if (k == "transform.scale") return p.sx;
        if (k == "transform.scale.x") return p.sx;
        if (k == "transform.scale.y") return p.sy;
        if (k == "transform.rotation" || k == "transform.rotation.z") return p.rotation;
        // A flat transform keeps no turn about x or y, so these read as zero whatever was set
        // before.
        if (k == "transform.rotation.x" || k == "transform.rotation.y") return 0.0;
        if (k == "transform.translation") return Size(p.tx, p.ty);
        if (k == "transform.translation.x") return p.tx;
        if (k == "transform.translation.y") return p.ty;
    }
    return std::nullopt;
}

// Each path accepts one kind of value, and a value of another kind leaves the state as it was. The
// paths that take a point, size, rect or transform come first, then colours, and numbers last.
void KeyPath::set(LayerState& s, const std::string& k, const AnimationValue& v) {
    const double* d = std::get_if<double>(&v);
    if (k == "position") {
        if (auto* p = std::get_if<Point>(&v)) s.position = *p;
        return;
    }
    if (k == "bounds") {
        if (auto* r = std::get_if<Rect>(&v)) s.bounds = *r;
        return;
    }
    if (k == "bounds.size") {
        if (auto* z = std::get_if<Size>(&v)) s.bounds.size = *z;
        return;
    }
    if (k == "bounds.origin") {
        if (auto* p = std::get_if<Point>(&v)) s.bounds.origin = *p;
        return;
    }
    if (k == "transform") {
        if (auto* t = std::get_if<AffineTransform>(&v)) s.transform = *t;
        return;
    }
    if (k == "shadowOffset") {
        if (auto* z = std::get_if<Size>(&v)) s.shadowOffset = *z;
        return;
    }
    // A colour never gets past this block, whichever path it came with.
    if (auto* c = std::get_if<Color>(&v)) {
        if (k == "backgroundColor")
            s.backgroundColor = *c;
        else if (k == "borderColor")
            s.borderColor = *c;
        else if (k == "shadowColor")
            s.shadowColor = *c;
        return;
    }
    // This path takes a Size, so it must be handled before the check below turns away everything
    // that is not a number.
    if (k == "transform.translation") {
        if (auto* z = std::get_if<Size>(&v)) {
            Parts p = decompose(s.transform);
            p.tx = z->width;
            p.ty = z->height;
            s.transform = compose(p);
        }
        return;
    }
    if (d == nullptr) return;
    if (k == "position.x")
        s.position.x = *d;
    else if (k == "position.y")
        s.position.y = *d;
    else if (k == "bounds.size.width")
        s.bounds.size.width = *d;
    else if (k == "bounds.size.height")
        s.bounds.size.height = *d;
    else if (k == "opacity")
        s.opacity = *d;
    else if (k == "cornerRadius")
        s.cornerRadius = *d;
    else if (k == "borderWidth")
        s.borderWidth = *d;
    else if (k == "shadowOpacity")
        s.shadowOpacity = *d;
    else if (k == "shadowRadius")
        s.shadowRadius = *d;
    else if (k == "strokeEnd")
        s.strokeEnd = *d;
    else if (k == "strokeStart")
        s.strokeStart = *d;
    else if (k.rfind("transform.", 0) == 0) {
        // Only the named part is replaced; the others go back as they were read. The x and y turns
        // instead multiply the scale already there: a turn of pi/3 about x halves sy.
        Parts p = decompose(s.transform);
        if (k == "transform.scale")
            p.sx = p.sy = *d;
        else if (k == "transform.scale.x")
            p.sx = *d;
        else if (k == "transform.scale.y")
            p.sy = *d;
        else if (k == "transform.rotation" || k == "transform.rotation.z")
            p.rotation = *d;
        // Turning about the x (y) axis, seen flat from the front, shortens the height (width).
        else if (k == "transform.rotation.x")
            p.sy *= std::cos(*d);
        else if (k == "transform.rotation.y")
            p.sx *= std::cos(*d);
        else if (k == "transform.translation.x")
            p.tx = *d;
        else if (k == "transform.translation.y")
            p.ty = *d;
        s.transform = compose(p);
    }
}

// Both ends should hold the same kind. If they differ there is no value in between, so the result
// stays at from until t reaches 1 and then becomes to.
AnimationValue KeyPath::interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    if (from.index() != to.index()) return t < 1 ? from : to;
    if (auto* a = std::get_if<double>(&from)) return lerp(*a, std::get<double>(to), t);
    if (auto* a = std::get_if<Point>(&from)) {
        const Point b = std::get<Point>(to);
        return Point(lerp(a->x, b.x, t), lerp(a->y, b.y, t));
    }
    if (auto* a = std::get_if<Size>(&from)) {
        const Size b = std::get<Size>(to);
        return Size(lerp(a->width, b.width, t), lerp(a->height, b.height, t));
    }
    if (auto* a = std::get_if<Rect>(&from)) {
        const Rect b = std::get<Rect>(to);
        return Rect(lerp(a->x(), b.x(), t), lerp(a->y(), b.y(), t), lerp(a->width(), b.width(), t),
                    lerp(a->height(), b.height(), t));
    }
    if (auto* a = std::get_if<Color>(&from)) return a->interpolated(std::get<Color>(to), t);
    // Transforms are blended part by part, not by matrix entry, to keep their size while turning.
    // Halfway from no turn to a quarter turn this gives 45 degrees at scale 1, where averaging the
    // entries would shrink it to about 0.71.
    const Parts a = decompose(std::get<AffineTransform>(from));
    const Parts b = decompose(std::get<AffineTransform>(to));
    return compose({lerp(a.sx, b.sx, t), lerp(a.sy, b.sy, t), lerp(a.rotation, b.rotation, t),
                    lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)});
}

// Used to apply by-values. Rects, colours and pairs of different kinds have no sum here and return
// the first value unchanged.
AnimationValue KeyPath::add(const AnimationValue& a, const AnimationValue& b) {
    if (a.index() != b.index()) return a;
    if (auto* x = std::get_if<double>(&a)) return *x + std::get<double>(b);
    if (auto* x = std::get_if<Point>(&a)) return *x + std::get<Point>(b);
    if (auto* x = std::get_if<Size>(&a)) {
        const Size y = std::get<Size>(b);
        return Size(x->width + y.width, x->height + y.height);
    }
    // Transforms combine by concatenation, so b acts after a and is not added entry by entry.
    if (auto* x = std::get_if<AffineTransform>(&a)) return x->concat(std::get<AffineTransform>(b));
    return a;
}

}  // namespace ui
