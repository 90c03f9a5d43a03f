// The generation-free half of the model descriptions: the sample models and the text a description gives.
#include "samples/models/SampleModel.h"

#include <cmath>
#include <cstdio>

#include "samples/models/SampleModelText.h"

namespace samplemodel {

Description SampleModel()
{
    Description description;
    // A closed loop: a segment, an arc, a segment, an arc back to the start; every point shared by two elements.
    Profile loop;
    loop.points = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    loop.elements = {{0, 1, 0}, {1, 2, 0.25}, {2, 3, 0}, {3, 0, -0.3}};
    description.entities.push_back({"Housing", "SOR", true, {{0, 0, 0}, {1.5, -2.25, 3.125}, {1e-9, 1e300, -7}}, loop});
    // An open strip: segment, arc, segment.
    Profile open;
    open.points = {{0, 0}, {2, 0}, {4, 0}, {4, 3}};
    open.elements = {{0, 1, 0}, {1, 2, -0.4}, {2, 3, 0}};
    description.entities.push_back({"Bracket", "Pipe", true, {{0.1, 0.2, 0.3}}, open});
    description.entities.push_back({"Cloud", "PointArray", true, {{1, 2, 3}, {4, 5, 6}}, std::nullopt});
    description.entities.push_back({"Hidden part", "3DS", false, {}, std::nullopt});
    description.viewPoints.push_back({"Front", {0, -10, 0}, {0, 0, 0}});
    description.viewPoints.push_back({"Iso", {5.5, 5.5, 5.5}, {0.25, 0, -1}});
    return description;
}

Description GasketModel()
{
    Description description;
    Profile outline;
    outline.points = {{1, 0}, {9, 0}, {10, 1}, {10, 5}, {9, 6}, {1, 6}, {0, 5}, {0, 1}};
    // A quarter circle of radius 1 has curvature 1 (the sign turns it outwards on a counter-clockwise loop).
    outline.elements = {{0, 1, 0}, {1, 2, 1}, {2, 3, 0}, {3, 4, 1}, {4, 5, 0}, {5, 6, 1}, {6, 7, 0}, {7, 0, 1}};
    description.entities.push_back({"Outline", "Extrusion", true, {}, outline});
    // Three holes of radius 0.5 on the middle line, each a closed profile of two half circles between the ends of
    // its horizontal diameter (curvature 2: radius 0.5, counter-clockwise), its centre its one point.
    constexpr double kHoleRadius = 0.5;
    int nHole = 0;
    for (const double x : {2.0, 5.0, 8.0}) {
        Profile hole;
        hole.points = {{x - kHoleRadius, 3}, {x + kHoleRadius, 3}};
        hole.elements = {{0, 1, 1 / kHoleRadius}, {1, 0, 1 / kHoleRadius}};
        description.entities.push_back({"Hole " + std::to_string(++nHole), "Extrusion", true, {{x, 3, 0}}, hole});
    }
    description.viewPoints.push_back({"Plan", {5, 3, 20}, {5, 3, 0}});
    return description;
}

Description LargeModel(int nEntities, int nPointsEach)
{
    Description description;
    for (int k = 0; k < nEntities; ++k) {
        Entity entity;
        entity.name = "Part " + std::to_string(k);
        entity.type = "SOR";
        Profile profile;
        // Points on a circle of radius 100, so that every arc between neighbours is well defined.
        for (int i = 0; i < nPointsEach; ++i) {
            const double t = 2 * M_PI * i / nPointsEach;
            profile.points.emplace_back(100 * std::cos(t), 100 * std::sin(t) + k);
            entity.points.push_back({std::cos(t), std::sin(t), 0.001 * i});
        }
        for (int i = 0; i < nPointsEach; ++i)
            profile.elements.push_back({i, (i + 1) % nPointsEach, i % 2 ? 0.01 : 0.0});
        entity.profile = std::move(profile);
        description.entities.push_back(std::move(entity));
    }
    description.viewPoints.push_back({"Top", {0, 0, 500}, {0, 0, 0}});
    return description;
}

std::string Describe(const Description& description)
{
    text::Writer out;
    for (const Entity& e : description.entities) {
        out.Entity(e.name, e.type, e.bVisible, e.points.size());
        for (const auto& p : e.points)
            out.Point3(p[0], p[1], p[2]);
        if (e.profile) {
            const Profile& profile = *e.profile;
            const bool bClosed = !profile.elements.empty() && profile.elements.back().q == profile.elements.front().p;
            out.Profile(bClosed, profile.points.size(), profile.elements.size());
            for (const auto& [x, y] : profile.points)
                out.Point2(x, y);
            for (const Element& el : profile.elements)
                out.Element(el.dCurv != 0.0, el.p, el.q, el.dCurv);
        }
    }
    for (const ViewPoint& vp : description.viewPoints)
        out.View(vp.name, vp.eye.data(), vp.target.data());
    return out.Text();
}

}  // namespace samplemodel
