// The polyline shown in the outside debugging viewer: a line strip section through its points for a strip of
// straight elements (closed back to the first point, the last point blue), one child section per element for a
// strip with arcs, a point set for a strip without elements. The strip itself is not changed: point strips and
// strips with points at infinity are shown through scratch copies.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <memory>

#include "geometry2d/module/PleximState.h"
#include "geometry2d/primitives/DebugSection.h"
#include "platform/afx/CException.h"
#include "platform/afx/collections/CArray.h"

namespace ZQ {

namespace {

struct Releaser {
    void operator()(IUnknown* p) const { p->Release(); }
};
template <class I>
using Ref = std::unique_ptr<I, Releaser>;

template <class I>
Ref<I> Query(IUnknown* pObject, REFIID iid)
{
    void* pInterface = nullptr;
    if (!pObject || FAILED(pObject->QueryInterface(iid, &pInterface)))
        return nullptr;
    return Ref<I>(static_cast<I*>(pInterface));
}

void SetRow(IMatrixData& matrix, int nRow, double a, double b, double c)
{
    matrix.Set(nRow, 0, a);
    matrix.Set(nRow, 1, b);
    matrix.Set(nRow, 2, c);
}

// A strip that clears itself when it goes: the scratch copies own their points and elements.
struct ScratchStrip : MLineStrip {
    ScratchStrip() = default;
    explicit ScratchStrip(const MLineStrip& other) : MLineStrip(other) {}
    ~ScratchStrip() override { ClearAll(); }
};

}  // namespace

ISection* MLineStrip::CreateDumpCore() const
{
    if (IsPointStrip(false) && m_connectors.GetCount() >= 2) {
        ScratchStrip scratch;
        scratch.Replicate(*this, nullptr, false);
        scratch.CreateLines2();
        return scratch.CreateDumpCore();
    }
    IUnknown* pCreated = nullptr;
    theStatePlexim.Create(IsEmpty() ? eObjTypePointSet : eObjTypeLineStrip, &pCreated);
    const Ref<IUnknown> created(pCreated);
    Ref<ISection> section = Query<ISection>(created.get(), IID_ISection);
    const Ref<ISectionPointSet> pointSet = Query<ISectionPointSet>(section.get(), IID_ISectionPointSet);
    const Ref<IArray2> pointCount = Query<IArray2>(pointSet.get(), IID_IArray2);
    if (!pointCount)
        return nullptr;

    int nCount = static_cast<int>(m_connectors.GetCount());
    if (nCount > 0 || !IsEmpty()) {
        QVPtrList<Point2D> listed;
        const QVPtrList<Point2D>* pPoints = &m_connectors;
        if (nCount == 0) {
            ListPoints(listed);
            pPoints = &listed;
            nCount = static_cast<int>(listed.GetCount());
        }
        pointCount->SetCount(nCount);
        IMatrixData* pMatrix = nullptr;
        pointSet->GetPoints(&pMatrix);
        const Ref<IMatrixData> points(pMatrix);
        if (!points)
            return nullptr;
        int nRow = 0;
        for (POSITION pos = pPoints->GetHeadPosition(); pos; ++nRow) {
            const Point2D* pt = pPoints->GetNext(pos);
            SetRow(*points, nRow, pt->m_x, pt->m_y, 0.0);
        }
    }

    pointSet->put_PointSize(kDumpPointSize);
    IMatrixData* pColorMatrix = nullptr;
    pointSet->GetColors(&pColorMatrix);
    const Ref<IMatrixData> colors(pColorMatrix);

    if (IsStraightAll()) {
        if (IsClosed()) {
            if (const Ref<ISectionLineStrip> lineStrip = Query<ISectionLineStrip>(section.get(), IID_ISectionLineStrip)) {
                int n = 0;
                pointCount->GetCount(&n);
                IArray2* pIndexArray = nullptr;
                lineStrip->GetIndex(&pIndexArray);
                const Ref<IArray2> index(pIndexArray);
                if (!index)
                    return nullptr;
                int m = 0;
                index->GetCount(&m);
                auto insert = [&index](int nAt, int nValue) {
                    VARIANT value;
                    VariantInit(&value);
                    value.vt = VT_INT;
                    value.intVal = nValue;
                    index->InsertAt(nAt, &value);
                };
                if (m == 0) {
                    // The loop closes back to the first point.
                    for (int i = 0; i < n; ++i)
                        insert(i, i);
                    insert(n, 0);
                } else if (m > n) {
                    insert(m - 1, 0);
                }
            }
        }
        pointSet->put_ColorPerVertex(VARIANT_TRUE);
        if (colors) {
            for (int i = 0; i + 1 < nCount; ++i)
                SetRow(*colors, i, 0.0, 0.0, 0.0);
            if (nCount > 0)
                SetRow(*colors, nCount - 1, 0.0, 0.0, 1.0);
        }
    } else {
        if (const Ref<IArray> children = Query<IArray>(section.get(), IID_IArray)) {
            for (POSITION pos = GetHeadPosition(); pos;) {
                const MLine* e = GetNext(pos);
                ISection* pChild = e->CreateDump(pos == nullptr);
                // The array keeps the reference it is given: storing adds none of its own.
                if (pChild && FAILED(children->Add(pChild)))
                    pChild->Release();
            }
        }
        if (colors)
            SetRow(*colors, 0, 1.0, 0.0, 0.0);
    }
    return section.release();
}

ISection* MLineStrip::CreateDump() const
{
    if (!IsInfinite())
        return CreateDumpCore();
    ScratchStrip finite(*this);
    finite.ConstructFinitePresentation();
    return finite.CreateDumpCore();
}

void MLineStrip::Dump(const CString& sTitle, INT_PTR nId) const
{
    ISection* pSection = CreateDump();
    if (!pSection)
        return;
    DebugSection::Name(pSection, sTitle);
    DebugSection::Dump(pSection, reinterpret_cast<const void*>(nId));
}

void MLineStrip::Dp() const { Dump(DebugSection::NameOf(kDumpName, this), reinterpret_cast<INT_PTR>(this)); }

// --- The library state's dump of a chain of points ---

void PleximState::DumpPointArray(const CArray<double, double>& values)
{
    ScratchStrip strip;
    const INT_PTR n = values.GetSize();
    for (INT_PTR i = 0; i + 1 < n; i += 2)
        strip.AddPointNoLine(values[i], values[i + 1], false);
    // The last value has no partner: nothing is dumped.
    if (n % 2 != 0)
        AfxThrowInvalidArgException();
    strip.Dp();
}

}  // namespace ZQ
