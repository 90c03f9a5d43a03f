// The generation half of the model descriptions, built once per generation (see SampleModel.h).
#include "generation/Generation.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "samples/models/SampleModel.h"
#include "samples/models/SampleModelText.h"

#if ZQ_LEGACY
// ZQ_SAMPLE_NAME(Write) becomes WriteLegacy here and WriteCurrent in the other branch, so the two
// builds of this source define different functions and can be linked into one program.
#define ZQ_SAMPLE_NAME(name) name##Legacy
#else
#define ZQ_SAMPLE_NAME(name) name##Current
#endif

namespace samplemodel {

namespace {

using ::ZQ::MArc;
using ::ZQ::MLine;
using ::ZQ::MLineStrip;
using ::ZQ::Model;
using ::ZQ::ModelEntity;
using ::ZQ::ModelPoint;
using ::ZQ::Point2D;

// Elements name their ends by index into the profile's points, and equal indices give the very
// same Point2D: {0, 1} and {1, 2} both hold points[1]. DescribeModel finds the ends again by
// address, so a copy per element would lose them. The indices are not checked here and must lie
// within the points.
MLineStrip* BuildProfile(const Profile& profile)
{
    auto* strip = new MLineStrip;
    std::vector<Point2D*> points;
    for (const auto& [x, y] : profile.points) {
        points.push_back(new Point2D(x, y));
        // Appended in the profile's order, which DescribeModel numbers from 0, so index 2 is
        // written back as place 2.
        strip->GetConnectors().AddTail(points.back());
    }
    for (const Element& e : profile.elements) {
        MLine* line = nullptr;
        if (e.dCurv == 0.0) {
            line = new MLine(points[e.p], points[e.q]);
        } else {
            auto* arc = new MArc(points[e.p], points[e.q]);
            arc->m_dCurv = e.dCurv;
            // Called once the curvature is set, so that Init sees the final value.
            arc->Init();
            line = arc;
        }
        strip->AddTail(line);
    }
    return strip;
}

std::string DescribeModel(const Model& model)
{
    text::Writer out;
    for (int i = 0; i < model.GetEntityCount(); ++i) {
        const ModelEntity& e = *model.GetEntity(i);
        out.Entity(e.GetName().GetString(), e.GetType().GetString(), e.IsVisible(), e.GetPoints().size());
        for (const ModelPoint& p : e.GetPoints())
            out.Point3(p.x, p.y, p.z);
        MLineStrip* profile = e.GetProfile();
        if (!profile)
            continue;
        // The place of each point by its address, counted from 0: the map's size before an
        // insertion is the next number.
        std::map<const Point2D*, int> places;
        for (POSITION pos = profile->GetConnectors().GetHeadPosition(); pos;) {
            const Point2D* p = profile->GetConnectors().GetNext(pos);
            places.emplace(p, static_cast<int>(places.size()));
        }
        // An end that is not among the connectors shows as -1 rather than being added to the map.
        const auto placeOf = [&](const Point2D* p) { return places.contains(p) ? places[p] : -1; };
        out.Profile(profile->IsClosed(), places.size(), static_cast<std::size_t>(profile->GetCount()));
        for (POSITION pos = profile->GetConnectors().GetHeadPosition(); pos;) {
            const Point2D* p = profile->GetConnectors().GetNext(pos);
            out.Point2(p->m_x, p->m_y);
        }
        for (POSITION pos = profile->GetHeadPosition(); pos;) {
            MLine* line = profile->GetNext(pos);
            // The element's class decides between arc and line, not its curvature. BuildProfile
            // makes an MArc just for a curvature other than 0, so the text agrees with Describe,
            // which goes by the curvature.
            const auto* arc = dynamic_cast<const MArc*>(line);
            out.Element(arc != nullptr, placeOf(line->GetP()), placeOf(line->GetQ()), arc ? arc->m_dCurv : 0.0);
        }
    }
    for (int i = 0; i < model.GetViewPointCount(); ++i) {
        const ::ZQ::ViewPoint& vp = model.GetViewPoint(i);
        out.View(vp.strName.GetString(), vp.eye, vp.target);
    }
    return out.Text();
}

}  // namespace

bool ZQ_SAMPLE_NAME(Write)(const Description& description, const std::string& path)
{
    Model model;
    for (const Entity& e : description.entities) {
        auto* entity = model.AddEntity(new ModelEntity(e.name.c_str(), e.type.c_str()));
        entity->SetVisible(e.bVisible);
        for (const auto& p : e.points)
            entity->GetPoints().push_back({p[0], p[1], p[2]});
        if (e.profile)
            entity->SetProfile(BuildProfile(*e.profile));
    }
    for (const ViewPoint& v : description.viewPoints) {
        ::ZQ::ViewPoint vp;
        vp.strName = v.name.c_str();
        std::copy(v.eye.begin(), v.eye.end(), vp.eye);
        std::copy(v.target.begin(), v.target.end(), vp.target);
        model.AddViewPoint(vp);
    }
    return model.Persist(path.c_str(), true, nullptr);
}

// Earlier errors are cleared first, so that the reason taken after a failed load belongs to this
// load. On success *pWhy is left as it was.
std::string ZQ_SAMPLE_NAME(Describe)(const std::string& path, std::string* pWhy)
{
    ::ZQ::theState.ClearErrors();
    Model model;
    if (model.Load(path.c_str(), false))
        return DescribeModel(model);
    // The library's error begins with the path, which the caller names itself.
    const CString why = ::ZQ::theState.TakeLastError(path.c_str());
    if (pWhy)
        *pWhy = why.GetString();
    // No described model can give this text: its lines begin with "entity", "view" or spaces, and
    // an empty model gives an empty text.
    return kLoadFailed;
}

}  // namespace samplemodel
