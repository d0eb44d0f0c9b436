/*
 * Runs a curve through a list of points and addresses it by share of its length, so equal
 * percentage steps cover nearly equal distances. Construction samples the segments into a table of
 * running distances. A query normalises its percentage, looks up the segment and local parameter
 * in that table, then evaluates the position, direction or per-point blend there. The table is
 * built from the points, so it must be rebuilt if they change.
 */
#include "platform/anim/PathCurve.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

namespace stuntway {

namespace {
// Samples per segment of the arc-length table: enough that equal percentage steps differ in
// length by well under a percent on curves of the shape a track has.
constexpr int kSamplesPerSegment = 32;
// Stands in where the curve has no usable tangent, so callers still get a unit vector.
constexpr glm::vec3 kNoDirection{0.0f, 0.0f, 1.0f};
}  // namespace

PathCurve::PathCurve(std::vector<glm::vec3> points, bool closed, PathShape shape)
    : points_(std::move(points)), closed_(closed), shape_(shape) {
    BuildTable();
}

std::size_t PathCurve::SegmentCount() const {
    if (points_.size() < 2) return 0;
    // A closed curve has one more segment, from the last point back to the first: four points give
    // four segments, or three when open.
    return closed_ ? points_.size() : points_.size() - 1;
}

glm::vec3 PathCurve::Control(std::ptrdiff_t index) const {
    const auto n = static_cast<std::ptrdiff_t>(points_.size());
    // The remainder of a negative index is negative in C++, so n is added before the second one:
    // with four points, -1 gives 3.
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    // Open ends continue in a straight line beyond the end points, so the curve leaves the
    // first point and arrives at the last one heading along the end segments.
    if (index < 0) return 2.0f * points_[0] - points_[1];
    // Points at 0 and 10 continue to 20. Open curves need at least two points here, which callers
    // ensure by checking the segment count.
    if (index >= n) return 2.0f * points_[n - 1] - points_[n - 2];
    return points_[static_cast<std::size_t>(index)];
}

glm::vec3 PathCurve::Evaluate(std::size_t segment, float s) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    // Segment ends return the control points themselves, so rounding in the spline cannot move
    // them.
    if (s <= 0.0f) return Control(i);
    if (s >= 1.0f) return Control(i + 1);
    if (shape_ == PathShape::Linear) return glm::mix(Control(i), Control(i + 1), s);
    return glm::catmullRom(Control(i - 1), Control(i), Control(i + 1), Control(i + 2), s);
}

glm::vec3 PathCurve::Derivative(std::size_t segment, float s) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const glm::vec3 p1 = Control(i);
    const glm::vec3 p2 = Control(i + 1);
    // The result is a rate per unit of s, not a unit vector.
    if (shape_ == PathShape::Linear) return p2 - p1;
    const glm::vec3 p0 = Control(i - 1);
    const glm::vec3 p3 = Control(i + 2);
    // The derivative of glm's uniform Catmull-Rom weights.
    const float f0 = -3.0f * s * s + 4.0f * s - 1.0f;
    const float f1 = 9.0f * s * s - 10.0f * s;
    const float f2 = -9.0f * s * s + 8.0f * s + 1.0f;
    const float f3 = 3.0f * s * s - 2.0f * s;
    // At s = 0 the weights are -1, 0, 1 and 0, so the tangent is half of p2 - p0.
    return 0.5f * (f0 * p0 + f1 * p1 + f2 * p2 + f3 * p3);
}

void PathCurve::BuildTable() {
    table_.clear();
    length_ = 0.0f;
    const std::size_t segments = SegmentCount();
    if (segments == 0) return;
    table_.reserve(segments * kSamplesPerSegment + 1);
    // The zero entry gives the first real sample a predecessor to interpolate from.
    table_.push_back({0.0f, 0, 0.0f});
    glm::vec3 previous = Evaluate(0, 0.0f);
    for (std::size_t seg = 0; seg < segments; ++seg) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float s = static_cast<float>(k) / kSamplesPerSegment;
            const glm::vec3 p = Evaluate(seg, s);
            // Chords stand for arcs, so the total falls slightly short on bends.
            length_ += glm::length(p - previous);
            previous = p;
            table_.push_back({length_, seg, s});
        }
    }
}

float PathCurve::Normalise(float percentage) const {
    if (!std::isfinite(percentage)) return 0.0f;
    // On a closed curve 1.25 becomes 0.25 and -0.25 becomes 0.75; exactly 1 becomes 0, the same
    // point.
    if (closed_) return percentage - std::floor(percentage);
    return std::clamp(percentage, 0.0f, 1.0f);
}

PathCurve::Location PathCurve::Locate(float percentage) const {
    if (table_.empty() || length_ <= 0.0f) return {0, 0.0f};
    // Names the end outright, so an open curve finishes exactly on its last point.
    if (!closed_ && percentage >= 1.0f) return {SegmentCount() - 1, 1.0f};
    const float distance = percentage * length_;
    const auto it = std::lower_bound(table_.begin(), table_.end(), distance,
                                     [](const Sample& a, float d) { return a.distance < d; });
    if (it == table_.begin()) return {0, 0.0f};
    if (it == table_.end()) return {table_.back().segment, 1.0f};
    const Sample& before = *(it - 1);
    const Sample& after = *it;
    const float span = after.distance - before.distance;
    // Repeated points give samples at equal distances, and the test avoids dividing by zero.
    const float f = span > 0.0f ? (distance - before.distance) / span : 0.0f;
    // A segment's first stored sample follows the previous segment's last one, which is the
    // same point: the segment parameter starts from 0 there.
    const float fromS = before.segment == after.segment ? before.s : 0.0f;
    // For straight segments of length 1 and 3, 0.5 is distance 2: segment 1 at s = 1/3.
    return {after.segment, fromS + (after.s - fromS) * f};
}

glm::vec3 PathCurve::Position(float percentage) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1) return points_[0];
    const Location at = Locate(Normalise(percentage));
    return Evaluate(at.segment, at.s);
}

glm::vec3 PathCurve::Direction(float percentage) const {
    if (SegmentCount() == 0) return kNoDirection;
    const Location at = Locate(Normalise(percentage));
    glm::vec3 d = Derivative(at.segment, at.s);
    if (glm::length(d) < 1e-6f) {
        const auto i = static_cast<std::ptrdiff_t>(at.segment);
        // Coinciding neighbours can cancel the tangent; the chord between the segment's ends still
        // gives a heading.
        d = Control(i + 1) - Control(i);
    }
    if (glm::length(d) < 1e-6f) return kNoDirection;
    return glm::normalize(d);
}

glm::vec3 PathCurve::Blend(const std::vector<glm::vec3>& perPoint, float percentage) const {
    // A list that does not match the points gives the zero vector, which callers can tell from a
    // real up.
    if (perPoint.size() != points_.size() || perPoint.empty()) return glm::vec3(0.0f);
    if (SegmentCount() == 0) return perPoint[0];
    const Location at = Locate(Normalise(percentage));
    // The wrap matters only on a closed curve, whose last segment blends into the first value.
    const std::size_t next = (at.segment + 1) % perPoint.size();
    // Blended vectors are not renormalised: halfway between two perpendicular unit vectors the
    // length is about 0.71.
    return glm::mix(perPoint[at.segment], perPoint[next], at.s);
}

}  // namespace stuntway
