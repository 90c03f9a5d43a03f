// A small program that uses the 2D geometry library directly, as a program of another project would: it
// measures a segment and an arc, sends the segment through an archive and back, and shows where a path of the
// system's form lies on this host. `make run` does not start it; every full build makes it (build/<preset>/bin/
// zq_sample), and `cmake --build --preset dev --target zq_sample` makes it alone.
#include "generation/Generation.h"

#include <cstdio>
#include <memory>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/base/RangeR12D.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/win/HostPath.h"

using namespace ZQ;

namespace {
// A segment refers to its ends without owning them (strips share them between neighbours); a lone one hands
// them to whoever drops it.
struct SegmentWithEnds {
    void operator()(MLine* line) const
    {
        delete line->GetP();
        delete line->GetQ();
        delete line;
    }
};
using SegmentPtr = std::unique_ptr<MLine, SegmentWithEnds>;
}  // namespace

int main()
{
    InitPleximDll();

    SegmentPtr segment(MLine::CreateMLine(0, 0, 4, 3));
    const Point2D probe(4, 0);
    Point2D nearest;
    // The distance to the segment itself; Dist would measure to its infinite carrier line.
    const double dist = segment->DistSegm(probe, &nearest);
    std::printf("Segment (0,0)-(4,3): length %.3f, distance from (4,0) %.3f at (%.3f, %.3f)\n",
                segment->GetLength(), dist, nearest.m_x, nearest.m_y);

    std::unique_ptr<MArc> arc(MArc::CreateArc(eLineCreateOwned));
    arc->Define(Point2D(0, 0), 2.0, 0.0, 1.570796326794895);
    std::printf("Quarter arc of radius 2: length %.6f, slice area %.6f\n", arc->GetLength(), arc->GetSliceArea());

    // The segment travels through an archive and comes back with its shared ends.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(segment.get());
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* loaded = nullptr;
    ar >> loaded;
    SegmentPtr copy(static_cast<MLine*>(loaded));
    std::printf("Archived in %llu bytes, loaded back with length %.3f\n",
                static_cast<unsigned long long>(file.GetLength()), copy->GetLength());

    std::printf("System path C:\\models\\box.mzq lives at %s on this host.\n",
                platform::ToHostPath("C:\\models\\box.mzq").c_str());
    return 0;
}
