#pragma once
// A curve through control points, parameterised by arc length: a percentage of 0.5 is half-way
// along the curve's length, whatever the spacing of the points. Open curves run from the first
// point to the last (percentages clamped to 0..1); closed curves return to the first point
// (percentages wrap).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

enum class PathShape {
    /// Catmull-Rom through every point: smooth, passes through the points.
    CatmullRom,
    /// Straight segments between the points.
    Linear,
};

class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::vector<glm::vec3> points, bool closed, PathShape shape = PathShape::CatmullRom);

    const std::vector<glm::vec3>& Points() const { return points_; }
    bool Closed() const { return closed_; }
    PathShape Shape() const { return shape_; }
    float Length() const { return length_; }

    /// The point at `percentage` of the length. The end points are the first and last control
    /// points exactly. An empty curve reads as the origin.
    glm::vec3 Position(float percentage) const;
    /// The unit tangent at `percentage`, pointing along the direction of travel; +z when the
    /// curve has no extent.
    glm::vec3 Direction(float percentage) const;
    /// A value given at every control point (`perPoint`, one per point), blended linearly
    /// along the segment that `percentage` falls in. Empty or mismatched lists give zero.
    glm::vec3 Blend(const std::vector<glm::vec3>& perPoint, float percentage) const;

private:
    struct Sample {
        float distance;  // arc length from the start to this sample
        std::size_t segment;
        float s;  // parameter within the segment, 0..1
    };
    struct Location {
        std::size_t segment;
        float s;
    };

    std::size_t SegmentCount() const;
    glm::vec3 Control(std::ptrdiff_t index) const;
    glm::vec3 Evaluate(std::size_t segment, float s) const;
    glm::vec3 Derivative(std::size_t segment, float s) const;
    float Normalise(float percentage) const;
    Location Locate(float percentage) const;
    void BuildTable();

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    PathShape shape_ = PathShape::CatmullRom;
    std::vector<Sample> table_;
    float length_ = 0.0f;
};

}  // namespace stuntway
