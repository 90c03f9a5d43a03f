// The legacy 2D library's archive forms as a file someone else wrote: the legacy points, segments and arcs
// (classes "C2DPoint", "CMLine", "CMArc", ...) and the legacy strip's form (its points, then its elements). The
// first byte picks the form: even, up to three objects of any class; odd, a strip. Properties: objects read
// store, load and store to the same bytes; a strip stream loads whole or is refused with the strip as it was,
// and a loaded strip stores, loads and stores to the same bytes.
#include "generation/Generation.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GeometryObjects.h"
#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/collections/CObList.h"

using namespace ZQ;

namespace {

struct OwnedStrip : MLineStrip {
    ~OwnedStrip() override { ClearAll(); }
};

template <class F>
bool LoadWith(const std::string& bytes, F read)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    bool bLoaded = true;
    try {
        read(ar);
    } catch (CException* e) {
        e->Delete();
        bLoaded = false;
    }
    ar.Abort();
    return bLoaded;
}

std::vector<CObject*> LoadObjects(size_t nObjects, const std::string& bytes)
{
    std::vector<CObject*> objects;
    LoadWith(bytes, [&](CArchive& ar) {
        for (size_t i = 0; i < nObjects; ++i)
            objects.push_back(ar.ReadObject(nullptr));
    });
    return objects;
}

void CheckObjects(size_t nObjects, const std::string& bytes)
{
    const std::vector<CObject*> first = LoadObjects(nObjects, bytes);
    const std::string stored = fuzz::StoreObjects(first);
    const std::vector<CObject*> second = LoadObjects(first.size(), stored);
    FUZZ_CHECK(second.size() == first.size(), "stored objects do not load again");
    FUZZ_CHECK(fuzz::StoreObjects(second) == stored, "stored objects load to objects that store to other bytes");
    fuzz::FreeObjects(first);
    fuzz::FreeObjects(second);
}

void CheckStrip(const std::string& bytes)
{
    // A strip that holds something already, to see that a refused stream leaves it alone.
    OwnedStrip strip;
    auto* a = new Point2D(0, 0);
    auto* b = new Point2D(1, 0);
    strip.GetConnectors().AddTail(a);
    strip.GetConnectors().AddTail(b);
    strip.AddTail(new MLine(a, b));
    if (!LoadWith(bytes, [&](CArchive& ar) { strip.Serialize(ar); })) {
        FUZZ_CHECK(strip.GetCount() == 1 && strip.GetConnectors().GetHead() == a, "a refused strip changed");
        return;
    }
    const std::string stored = fuzz::StoreWith([&](CArchive& ar) { strip.Serialize(ar); });
    OwnedStrip again;
    FUZZ_CHECK(LoadWith(stored, [&](CArchive& ar) { again.Serialize(ar); }), "a stored strip does not load again");
    FUZZ_CHECK(fuzz::StoreWith([&](CArchive& ar) { again.Serialize(ar); }) == stored,
               "a stored strip loads to a strip that stores to other bytes");
}

std::string Input(char mode, const std::string& archive) { return std::string(1, mode) + archive; }

// The legacy library's own archives: a point, segments sharing a connector, arcs, and a strip.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    Point2D a(0, 0);
    Point2D b(1, 0);
    Point2D c(1, 2);
    c.m_cMark = 'A';
    MLine first(&a, &b);
    MLine second(&b, &c);
    seeds.Add("point", Input(0, fuzz::StoreObjects({&c})));
    seeds.Add("shared-connector", Input(2, fuzz::StoreObjects({&first, &second})));
    MArc arc(&a, &c);
    arc.SetCurv(0.5, false);
    seeds.Add("arc", Input(2, fuzz::StoreObjects({&arc, &a})));
    OwnedStrip strip;
    auto* p = new Point2D(0, 0);
    auto* q = new Point2D(4, 0);
    auto* r = new Point2D(0, 3);
    for (Point2D* x : {p, q, r})
        strip.GetConnectors().AddTail(x);
    strip.AddTail(new MLine(p, q));
    strip.AddTail(new MLine(q, r));
    strip.AddTail(new MLine(r, p));
    seeds.Add("strip", Input(1, fuzz::StoreWith([&](CArchive& ar) { strip.Serialize(ar); })));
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
    const std::string archive(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2)
        CheckStrip(archive);
    else
        CheckObjects(data[0] / 2 % 3 + 1, archive);
    return 0;
}
