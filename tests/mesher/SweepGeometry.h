#pragma once
// Swept-section geometries for the mesher's tests: a profile through points (closed or open, arcs where a
// curvature is given) swept along an axis of stations, initialised.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/S3DGeometry.h"

namespace ZQ::test {

inline const std::vector<std::pair<double, double>> kUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Stations 0, dLength / nLinks, ..., dLength.
inline std::vector<double> EvenStations(int nLinks, double dLength)
{
    std::vector<double> s;
    for (int i = 0; i <= nLinks; ++i)
        s.push_back(dLength * i / nLinks);
    return s;
}

// The points times s.
inline std::vector<std::pair<double, double>> Scaled(std::vector<std::pair<double, double>> points, double s)
{
    for (auto& [x, y] : points) {
        x *= s;
        y *= s;
    }
    return points;
}

inline std::vector<double> Scaled(std::vector<double> stations, double s)
{
    for (double& z : stations)
        z *= s;
    return stations;
}

struct SweepGeometry {
    SweepGeometry(const std::vector<std::pair<double, double>>& profile, bool bClosed, std::vector<double> stations,
                  const std::vector<double>& curvatures = {})
    {
        g.GetAxiBase()->SetStations(std::move(stations));
        g.GetGeometry()->Create(profile, bClosed, curvatures);
        EXPECT_TRUE(g.Init(true));
    }
    PrLineStrip& Profile() { return *g.GetGeometry(); }
    PrPoint* Point(int i) { return g.GetGeometry()->GetConnector(i); }
    PrLine* Line(int i) { return g.GetGeometry()->GetLine(i); }

    S3DGeometry g;
};

}  // namespace ZQ::test
