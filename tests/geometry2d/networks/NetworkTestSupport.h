#pragma once
// Small hand-drawn networks for the network tests, and their lines and points as sorted texts, so that a result
// is compared with the expected geometry (not with the network's own order).
#include "generation/Generation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/WQPolygon.h"

namespace ZQ::nettest {

using Seg = std::array<double, 4>;

inline std::string Str(double x, double y)
{
    char text[64];
    // Rounded to 1e-6, so that -0 and rounding noise read as the numbers drawn.
    auto round = [](double v) { return std::fabs(v) < 5e-7 ? 0.0 : std::round(v * 1e6) / 1e6; };
    std::snprintf(text, sizeof text, "(%g,%g)", round(x), round(y));
    return text;
}
inline std::string Str(const Point2D* p) { return Str(p->m_x, p->m_y); }

// A segment as "(a)-(b)" with its ends in text order, so that a turned line reads the same.
inline std::string Str(const MLine* pLine)
{
    std::string a = Str(pLine->GetP());
    std::string b = Str(pLine->GetQ());
    if (b < a)
        std::swap(a, b);
    return a + "-" + b;
}
inline std::string Str(const Seg& s)
{
    std::string a = Str(s[0], s[1]);
    std::string b = Str(s[2], s[3]);
    if (b < a)
        std::swap(a, b);
    return a + "-" + b;
}

inline std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

inline std::vector<std::string> Lines(std::initializer_list<Seg> segs)
{
    std::vector<std::string> out;
    for (const Seg& s : segs)
        out.push_back(Str(s));
    return Sorted(out);
}

inline std::vector<std::string> Lines(const NetworkMLine& net)
{
    std::vector<std::string> out;
    for (POSITION pos = net.GetHeadPosition(); pos;)
        out.push_back(Str(net.GetNextLine(pos)));
    return Sorted(out);
}

inline std::vector<std::string> Lines(const MLineStrip& strip)
{
    std::vector<std::string> out;
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        out.push_back(Str(strip.GetNext(pos)));
    return Sorted(out);
}

inline std::vector<std::string> Points(const NetworkMLine& net)
{
    std::vector<std::string> out;
    for (POSITION pos = net.m_points.GetHeadPosition(); pos;)
        out.push_back(Str(net.GetNextPoint(pos)));
    return Sorted(out);
}

inline std::vector<std::string> Points(std::initializer_list<std::pair<double, double>> at)
{
    std::vector<std::string> out;
    for (const auto& [x, y] : at)
        out.push_back(Str(x, y));
    return Sorted(out);
}

// The segments entered as single lines between coordinate pairs (ends within 1e-10 share a point); with
// bLayers the node and line layers are built and the positions recorded, as the editing operations expect.
inline void Build(NetworkMLine& net, std::initializer_list<Seg> segs, bool bLayers = true)
{
    for (const Seg& s : segs) {
        const double p[2] = {s[0], s[1]};
        const double q[2] = {s[2], s[3]};
        net.AddLine(p, q);
    }
    if (bLayers)
        net.InitEx2(true, true);
}

// The point of the network at (x, y); null when none.
inline Point2D* At(const NetworkMLine& net, double x, double y) { return net.FindPointGeom(x, y); }

// Strips that separations hand out refer to the network's lines: emptied, then freed.
struct StripList {
    CPtrList list;
    ~StripList()
    {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            NetworkMLine::DeleteStrip(static_cast<MLineStrip*>(list.GetNext(pos)));
    }
    MLineStrip* Get(int i) const { return static_cast<MLineStrip*>(list.GetAt(list.FindIndex(i))); }
};

// The unit square with its diagonal from (0, 0) to (1, 1).
inline constexpr std::initializer_list<Seg> kSquareWithDiagonal = {
    {0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 1}};

}  // namespace ZQ::nettest

namespace ZQ::nettest {

// A closed polygon through the corners at one elevation (its vertices carry node layers). The polygon frees its
// lines; the vertices are freed here.
struct Polygon {
    WQPolygon* poly = new WQPolygon;
    std::vector<Point2D*> vertices;
    bool bOwned = true;

    Polygon(std::initializer_list<std::pair<double, double>> corners, float fElevation)
    {
        poly->SetClosed(eTriFalse);  // a new polygon counts as closed and takes no points
        for (const auto& [x, y] : corners)
            vertices.push_back(poly->AddPoint(x, y, MLine::eTypeLine, false));
        poly->CloseLoop(false);
        for (Point2D* p : vertices)
            Point2DEx::GetEx(p, true)->m_fElevation = fElevation;
    }
    ~Polygon()
    {
        if (bOwned)
            delete poly;
        for (Point2D* p : vertices) {
            p->ClearExLayer();
            delete p;
        }
    }
    // The processor takes the polygon over; the vertices stay here.
    WQPolygon* Give()
    {
        bOwned = false;
        return poly;
    }
};

// Sets the elevation of the network point at (x, y).
inline void Elevate(NetworkMLine& net, double x, double y, float z)
{
    Point2DEx::GetEx(net.FindPointGeom(x, y), true)->m_fElevation = z;
}

}  // namespace ZQ::nettest
