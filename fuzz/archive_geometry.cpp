// Archives of the 2D library's serial classes (elements, points, segments with or without their own ends, arcs,
// and lists of them) as a file someone else wrote. The input's first bytes say how many objects to read and
// which class each must have (any, or a given one); the archive is the rest. Property: the objects read,
// stored again, load to objects that store to the same bytes.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GeometryObjects.h"
#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/LineElem.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/collections/CObList.h"

using namespace ZQ;

namespace {
CRuntimeClass* const kAsked[] = {nullptr,
                                 RUNTIME_CLASS(Elemt),
                                 RUNTIME_CLASS(Point2D),
                                 RUNTIME_CLASS(LineElem),
                                 RUNTIME_CLASS(MLine),
                                 RUNTIME_CLASS(MArc),
                                 RUNTIME_CLASS(CObList),
                                 nullptr};

// Reads the objects asked for until the archive ends or fails; answers those read whole.
std::vector<CObject*> Load(const std::vector<CRuntimeClass*>& asked, const std::string& bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::vector<CObject*> objects;
    try {
        for (CRuntimeClass* pClass : asked)
            objects.push_back(ar.ReadObject(pClass));
    } catch (CException* e) {
        e->Delete();
    }
    ar.Abort();
    return objects;
}

}  // namespace

namespace {
std::string Input(const std::vector<unsigned>& picks, const std::vector<CObject*>& objects)
{
    std::string input(1, static_cast<char>(picks.size() - 1));
    for (unsigned pick : picks)
        input += static_cast<char>(pick);
    return input + fuzz::StoreObjects(objects);
}

// Archives as the library stores its objects: a point, segments sharing a connector, a segment owning its
// ends, an arc, the bare element classes, and a list of segments.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    Point2D a(0, 0);
    Point2D b(1, 0);
    Point2D c(1, 2);
    c.m_cMark = '1';
    MLine first(&a, &b);
    MLine second(&b, &c);
    seeds.Add("point", Input({2}, {&c}));
    seeds.Add("shared-connector", Input({4, 0}, {&first, &second}));
    MLine owning(eLineCreateOwned);
    owning.SetP(Point2D(1, 2));
    owning.SetQ(Point2D(2, 1));
    seeds.Add("owning", Input({4}, {&owning}));
    MArc arc(&a, &c);
    arc.SetCurv(0.5, false);
    seeds.Add("arc", Input({5, 2}, {&arc, &a}));
    Elemt element;
    LineElem lineElem;
    lineElem.m_bOwnsEnds = true;
    seeds.Add("elements", Input({1, 3}, {&element, &lineElem}));
    CObList list;
    list.AddTail(&first);
    list.AddTail(&second);
    list.AddTail(&arc);
    seeds.Add("list", Input({6, 0}, {&list, &b}));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitPleximDll();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Up to four objects, each of any class or of one asked for.
    const size_t nObjects = std::min<size_t>(data[0] % 4 + 1, size - 1);
    std::vector<CRuntimeClass*> asked;
    for (size_t i = 1; i <= nObjects; ++i)
        asked.push_back(kAsked[data[i] % std::size(kAsked)]);
    const std::string archive(reinterpret_cast<const char*>(data) + 1 + nObjects, size - 1 - nObjects);

    const std::vector<CObject*> first = Load(asked, archive);
    const std::string stored = fuzz::StoreObjects(first);
    asked.resize(first.size());
    const std::vector<CObject*> second = Load(asked, stored);
    FUZZ_CHECK(second.size() == first.size(), "stored objects do not load again");
    FUZZ_CHECK(fuzz::StoreObjects(second) == stored, "stored objects load to objects that store to other bytes");
    fuzz::FreeObjects(first);
    fuzz::FreeObjects(second);
    return 0;
}
