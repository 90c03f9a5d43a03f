// A program of another project on the installed 2D library and mesher: a segment's distance from a point, a
// quarter arc's length, a font borrowed from the 2D render context and given back (as a program's own scene item
// draws its text) and the mesher's mapping of a row of points onto a section line at a height. Prints what it
// found and fails on a wrong answer, so that a build that links but calls into the wrong library does not pass.
#include "generation/Generation.h"

#include <cmath>
#include <cstdio>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/scene/RC2D.h"
#include "mesher/base/Mapping1D.h"

using namespace ZQ;

namespace {
constexpr double kTolerance = 1e-9;
constexpr double kHalfPi = 1.570796326794896619;
constexpr int kRowPoints = 5;

bool Near(double a, double b) { return std::fabs(a - b) < kTolerance; }
}  // namespace

int main()
{
    InitPleximDll();

    // A segment refers to its ends without owning them.
    MLine* segment = MLine::CreateMLine(0, 0, 4, 3);
    Point2D nearest;
    const double dist = segment->DistSegm(Point2D(4, 0), &nearest);
    const double length = segment->GetLength();
    delete segment->GetP();
    delete segment->GetQ();
    delete segment;

    MArc* arc = MArc::CreateArc(eLineCreateOwned);
    arc->Define(Point2D(0, 0), 2.0, 0.0, kHalfPi);
    const double arcLength = arc->GetLength();
    delete arc;

    // The render context's font members: SetFont exchanges the specs (the caller holds the old ones), RestoreFont
    // gives them back, SwapFont exchanges them and, asked to, makes the font at once. Without a device context
    // nothing is selected.
    RC2D rc;
    FontSpecs title("Arial", 200);
    CFont* previous = rc.SetFont(title);
    const bool borrowed = !previous && rc.GetCurrentFontSpecs().GetSize() == 200 && title == FontSpecs();
    rc.RestoreFont(title, previous);
    const bool givenBack = rc.GetCurrentFontSpecs() == FontSpecs() && title.GetSize() == 200;
    rc.SwapFont(title, true);
    rc.SwapFont(title, false);
    const bool swappedBack = rc.GetCurrentFontSpecs() == FontSpecs() && title.GetSize() == 200;

    // The mapping owns the line and its ends; points come out as (x, y, z).
    double row[3 * kRowPoints];
    CMapping1DCross(MLine::CreateMLine(0, 0, 4, 0), 1.5).Map(kRowPoints, row);

    std::printf("segment length %.3f, distance %.3f; arc length %.6f; font borrowed %s, given back %s, swapped back "
                "%s; row from (%.2f, %.2f, %.2f) to (%.2f, %.2f, %.2f)\n", length, dist, arcLength,
                borrowed ? "yes" : "no", givenBack ? "yes" : "no", swappedBack ? "yes" : "no", row[0], row[1], row[2],
                row[12], row[13], row[14]);
    const bool ok = Near(length, 5.0) && Near(dist, 2.4) && Near(arcLength, 2.0 * kHalfPi) && borrowed && givenBack &&
                    swappedBack && Near(row[3], 1.0) && Near(row[7], 0.0) && Near(row[11], 1.5) &&
                    Near(row[12], 4.0);
    return ok ? 0 : 1;
}
