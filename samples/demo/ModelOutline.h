#pragma once
// The outline a host draws of a model file it reads itself with the model library: every visible entity's
// profile as a polyline (arcs sampled), and its points as small crosses. The demo draws it into the 2D view
// through IDraw when the control does not project its model there itself.
#include <string>
#include <utility>
#include <vector>

namespace zqdemo {

struct ModelOutline {
    // Polylines through (x, y) points.
    std::vector<std::vector<std::pair<double, double>>> polylines;
    // Points (x, y) of the entities.
    std::vector<std::pair<double, double>> points;
};

// Segments per arc of a profile: each vertex gets ruler ticks, so few keep the rulers readable.
inline constexpr int kArcSegments = 4;

// The outline of the model file at a path of the system's form; empty when the file cannot be loaded.
ModelOutline ReadModelOutline(const std::string& path);

}  // namespace zqdemo
