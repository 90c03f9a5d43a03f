/*
 * Loads a model into a local object and copies its visible entities' points and profiles into
 * plain coordinate pairs, so the outline doesn't depend on the model after return.
 */
#include "generation/Generation.h"

#include "samples/demo/ModelOutline.h"

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqmodel32/Model.h"

namespace zqdemo {

ModelOutline ReadModelOutline(const std::string& path)
{
    ModelOutline outline;
    ZQ::Model model;
    if (!model.Load(path.c_str(), false))
        return outline;
    for (int i = 0; i < model.GetEntityCount(); ++i) {
        const ZQ::ModelEntity& entity = *model.GetEntity(i);
        if (!entity.IsVisible())
            continue;
        for (const ZQ::ModelPoint& p : entity.GetPoints())
            outline.points.emplace_back(p.x, p.y);
        // An entity without a profile has already given its points.
        ZQ::MLineStrip* pProfile = entity.GetProfile();
        if (!pProfile)
            continue;
        std::vector<std::pair<double, double>> polyline;
        for (POSITION pos = pProfile->GetHeadPosition(); pos;) {
            const ZQ::MLine* pLine = pProfile->GetNext(pos);
            // A line followed by an arc gives 2 + 4 = 6 vertices, the shared one stored once.
            const int nSteps = dynamic_cast<const ZQ::MArc*>(pLine) ? kArcSegments : 1;
            // Each element starts where the one before it ended: its first point only opens the polyline.
            for (int k = polyline.empty() ? 0 : 1; k <= nSteps; ++k) {
                ZQ::Point2D p;
                // The cast keeps the fraction: an arc's first step is 0.25, where integer division
                // would give 0.
                pLine->GetPoint(static_cast<double>(k) / nSteps, p);
                polyline.emplace_back(p.m_x, p.m_y);
            }
        }
        // A profile without elements still adds an empty polyline.
        outline.polylines.push_back(std::move(polyline));
    }
    return outline;
}

}  // namespace zqdemo
