// Edits of a swept section in sequence: accepted, rejected and undone, over sections with arcs and short lines,
// at several resolutions and scales. After every step the mesh is closed, oriented and free of duplicates and
// crossings, and a rejected edit or an undo gives back the mesh as it was. The sanitizer build reads every point
// the steps could have freed.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mesher/sweep/S3DTriangulator.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/mesher/SweepChecks.h"
#include "tests/mesher/SweepGeometry.h"

namespace ZQ {
namespace {

using test::ExpectClosedAndSound;
using test::Scaled;
using test::SweepGeometry;
using test::TrianglesOf;
using Triangles = std::multiset<test::TrianglePoints>;

// A closed section: its points, and the curvatures of its lines (arcs where not 0).
struct Section {
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<double> curvatures;
};

const Section kSquare{"Square", test::kUnitSquare, {}};
const Section kArc{"Arc", test::kUnitSquare, {0, 0, 0.8, 0}};
// A line 0.2 % of the section long.
const Section kShortLine{"ShortLine", {{0, 0}, {1, 0}, {1, 1}, {0.998, 1}, {0, 1}}, {}};

// The section and its stations times the scale, both ends covered.
struct CappedSweep : SweepGeometry {
    CappedSweep(const Section& section, const std::vector<double>& stations, double dScale = 1.0)
        : SweepGeometry(Scaled(section.points, dScale), true, Scaled(stations, dScale), section.curvatures)
    {
        g.CoverEdge(0, true);
        g.CoverEdge(1, true);
    }
};

// A triangulator of the geometry, at a manual resolution when one is given (0: its own).
S3DTriangulator* NewTriangulator(S3DGeometry& g, int nSimplPDim)
{
    auto* t = new S3DTriangulator(&g);
    if (nSimplPDim > 0) {
        t->SetManualGeomResolution(true);
        t->SetResolution(nSimplPDim);
    }
    return t;
}

// Moves the profile point at the station by (dx, dy), ready for Undo, and re-meshes after it.
bool EditPoint(SweepGeometry& sweep, S3DTriangulator& t, int nPoint, int nStation, double dx, double dy)
{
    PrPoint* p = sweep.Point(nPoint);
    p->Push();
    p->SetStationOffset(nStation, dx, dy);
    return t.UpdateMesh(p, nStation, 2);
}

// --- Undo, and so every rejected edit, gives back the mesh as it was --------------------------------------------

struct UndoCase {
    const char* name;
    const Section* pSection;
    int nSimplPDim;
    bool bRejectedEdit;  // else an undo with nothing edited
};

class S3DRefresh_Undo : public testing::TestWithParam<UndoCase> {};

TEST_P(S3DRefresh_Undo, GivesBackTheMeshAsItWas)
{
    const UndoCase& c = GetParam();
    CappedSweep sweep(*c.pSection, {0.0, 1.0, 2.0});
    S3DTriangulator* t = NewTriangulator(sweep.g, c.nSimplPDim);
    const Triangles before = TrianglesOf(*t->GetMesh());
    sweep.g.AcceptEdits();
    theState.ClearMessages();
    if (c.bRejectedEdit) {
        // Point 2 below point 1 at station 1 turns line 1 round.
        EXPECT_FALSE(EditPoint(sweep, *t, 2, 1, 0.0, -2.0));
    } else {
        EXPECT_TRUE(t->Undo(false));
    }
    EXPECT_EQ(theState.GetMessages().size(), 1u);
    ExpectClosedAndSound(*t->GetMesh(), "undone");
    EXPECT_EQ(TrianglesOf(*t->GetMesh()), before);
    t->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, S3DRefresh_Undo,
                         testing::Values(UndoCase{"ArcNothingEdited", &kArc, 0, false},
                                         UndoCase{"ArcRejectedEdit", &kArc, 0, true},
                                         UndoCase{"SquareAt16NothingEdited", &kSquare, 16, false},
                                         UndoCase{"SquareAt16RejectedEdit", &kSquare, 16, true}),
                         [](const testing::TestParamInfo<UndoCase>& i) { return std::string(i.param.name); });

// --- An edit after a rejected edit meshes its cells once --------------------------------------------------------

TEST(S3DRefresh_EditAfterRejection, MeshesEachCellOnce)
{
    CappedSweep sweep(kSquare, {0.0, 1.0, 2.0, 3.0, 4.0});
    S3DTriangulator* t = NewTriangulator(sweep.g, 0);
    t->GetMesh();
    sweep.g.AcceptEdits();
    EXPECT_TRUE(EditPoint(sweep, *t, 2, 2, 0.022, -0.0242));
    sweep.g.AcceptEdits();
    EXPECT_FALSE(EditPoint(sweep, *t, 2, 2, 0.0, -2.0));
    sweep.g.AcceptEdits();
    EXPECT_TRUE(EditPoint(sweep, *t, 1, 1, -0.0384, -0.0318));
    ExpectClosedAndSound(*t->GetMesh(), "after the third edit");
    S3DTriangulator* fresh = NewTriangulator(sweep.g, 0);
    EXPECT_EQ(t->GetMesh()->GetSimplexCount(), fresh->GetMesh()->GetSimplexCount());
    EXPECT_EQ(TrianglesOf(*t->GetMesh()), TrianglesOf(*fresh->GetMesh()));
    fresh->Release();
    t->Release();
}

// --- Sequences of edits over sections, resolutions and scales ---------------------------------------------------

// One step of a sequence. An edit moves a profile point at a station by (dx, dy) times the scale and re-meshes;
// a rejection turns a line round there; Accept marks the state Undo goes back to.
struct Step {
    enum EKind { eEdit, eReject, eAccept, eUndo } kind;
    int nPoint = 0;
    int nStation = 0;
    double dx = 0.0, dy = 0.0;
};

Step Edit(int p, int st, double dx, double dy) { return {Step::eEdit, p, st, dx, dy}; }
// Point 2 below point 1 turns line 1 round at the station; point 1 left of point 0 turns line 0 round.
Step Reject(int p, int st)
{
    return p == 2 ? Step{Step::eReject, 2, st, 0.0, -2.0} : Step{Step::eReject, 1, st, -2.0, 0.0};
}
const Step kAccept{Step::eAccept};
const Step kUndo{Step::eUndo};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Points 0, 1, 2 are (0, 0), (1, 0), (1, 1) in every section; stations 0, 1, 2, so that the edits at stations 0
// and 2 reach the caps.
const Sequence kSequences[] = {
    {"EditAfterRejection", {Edit(2, 1, 0.05, -0.05), kAccept, Reject(2, 1), Edit(1, 1, -0.04, -0.03), kAccept}},
    {"UndoAtTheEnds", {kUndo, Reject(1, 0), Edit(2, 2, 0.05, 0.05), kUndo, Edit(0, 0, 0.05, 0.05), kAccept}},
    {"RejectionsInARow", {Reject(2, 1), Reject(1, 2), Edit(2, 2, 0.03, 0.04), kAccept, Reject(2, 2), kUndo}},
};

struct SequenceCase {
    const Section* pSection;
    int nSimplPDim;
    const Sequence* pSequence;
    double dScale;
};

class S3DRefresh_EditSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(S3DRefresh_EditSequences, KeepTheMeshClosedAndGiveBackWhatTheyTakeBack)
{
    const SequenceCase& c = GetParam();
    const double s = c.dScale;
    CappedSweep sweep(*c.pSection, {0.0, 1.0, 2.0}, s);
    S3DTriangulator* t = NewTriangulator(sweep.g, c.nSimplPDim);
    ExpectClosedAndSound(*t->GetMesh(), "first mesh");
    sweep.g.AcceptEdits();
    Triangles accepted = TrianglesOf(*t->GetMesh(), s);
    int k = 0;
    for (const Step& step : c.pSequence->steps) {
        const std::string where = "step " + std::to_string(k++);
        const Triangles before = TrianglesOf(*t->GetMesh(), s);
        theState.ClearMessages();
        switch (step.kind) {
        case Step::eEdit:
        case Step::eReject:
            EXPECT_EQ(EditPoint(sweep, *t, step.nPoint, step.nStation, step.dx * s, step.dy * s),
                      step.kind == Step::eEdit)
                << where;
            break;
        case Step::eAccept:
            sweep.g.AcceptEdits();
            accepted = before;
            break;
        case Step::eUndo:
            EXPECT_TRUE(t->Undo(false)) << where;
            break;
        }
        ExpectClosedAndSound(*t->GetMesh(), where);
        if (step.kind == Step::eReject) {
            EXPECT_EQ(TrianglesOf(*t->GetMesh(), s), before) << where;
        } else if (step.kind == Step::eUndo) {
            EXPECT_EQ(TrianglesOf(*t->GetMesh(), s), accepted) << where;
        }
        const bool bMessage = step.kind == Step::eReject || step.kind == Step::eUndo;
        EXPECT_EQ(theState.GetMessages().size(), bMessage ? 1u : 0u) << where;
    }
    t->Release();
}

// 3 sections x 2 resolutions x 3 sequences x 3 scales.
std::vector<SequenceCase> AllSequenceCases()
{
    std::vector<SequenceCase> cases;
    for (const Section* pSection : {&kSquare, &kArc, &kShortLine})
        for (int n : {4, 16})
            for (const Sequence& sequence : kSequences)
                for (double dScale : {1e-3, 1.0, 1e3})
                    cases.push_back({pSection, n, &sequence, dScale});
    return cases;
}

std::string SequenceCaseName(const testing::TestParamInfo<SequenceCase>& i)
{
    const SequenceCase& c = i.param;
    const char* scale = c.dScale < 1.0 ? "Milli" : c.dScale > 1.0 ? "Kilo" : "Unit";
    return std::string(c.pSection->name) + "At" + std::to_string(c.nSimplPDim) + "_" + c.pSequence->name + "_" +
           scale;
}

INSTANTIATE_TEST_SUITE_P(Cases, S3DRefresh_EditSequences, testing::ValuesIn(AllSequenceCases()), SequenceCaseName);

}  // namespace
}  // namespace ZQ
