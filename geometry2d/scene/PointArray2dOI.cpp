/*
 * Lets COM callers read and edit a PointArray2D, either the wrapper's own or one lent by its
 * creator. Each interface method fetches the array from the owner and passes its tests to a
 * WrapperCall chain, whose Run holds the actual work. Methods that take another array first turn
 * its interface back into a wrapper through GetInverse and then work on the two arrays directly.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/PointArray2dOI.h"

#include <cmath>

#include "geometry2d/base/ComWrapper.h"
#include "platform/com/HostArrayLimit.h"
#include "geometry2d/scene/PointArray2D.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PointArray2dOI, RefObj)

namespace {

// The array behind another point-array interface, or null when it is not one of ours or has none.
PointArray2D* ArrayOf(I2DPointArray_ZQ* pOther)
{
    const PointArray2dOI* pWrapper = PointArray2dOI::GetInverse(pOther);
    return pWrapper ? pWrapper->GetArray() : nullptr;
}

}  // namespace

PointArray2dOI::PointArray2dOI(bool) : m_pArray(new PointArray2D), m_bOwning(true) {}

// A lent array is left to its owner.
PointArray2dOI::~PointArray2dOI()
{
    if (m_bOwning)
        delete m_pArray;
}

HRESULT PointArray2dOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // No reference is added here, and GetInverse relies on that: it returns this wrapper without
    // releasing anything.
    if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_I2DPointArray_ZQ, &m_x2DPointArray_ZQ}});
}

PointArray2dOI* PointArray2dOI::GetInverse(I2DPointArray_ZQ* pInterface)
{
    // Another object may answer the internal query too, so the runtime class is tested before the
    // cast.
    CObject* pObject = GetObjectIntern<CObject>(pInterface);
    if (pObject && pObject->IsKindOf(RUNTIME_CLASS(PointArray2dOI)))
        return static_cast<PointArray2dOI*>(pObject);
    // The record arrays hand themselves out with a reference, which goes back here.
    if (pObject && pObject->IsKindOf(RUNTIME_CLASS(PtrArrayOI)))
        static_cast<PtrArrayOI*>(pObject)->Release();
    return nullptr;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::GetCount(int* count)
{
    const PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Wanted(count).Object(pArray).Run([&] { *count = static_cast<int>(pArray->GetSize()); });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::SetCount(int count)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    // The sign is tested before the cast to unsigned, where -1 would become 4294967295.
    return WrapperCall()
        .Object(pArray)
        .Check(count >= 0, DISP_E_PARAMNOTOPTIONAL)
        .Check(platform::FitsHostArray(count, sizeof(Zq2d)), E_OUTOFMEMORY)
        .Run([&] { pArray->SetSize(static_cast<unsigned>(count)); });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::GetPoint(int index, double* x, double* y)
{
    const PointArray2D* pArray = GetOwner()->m_pArray;
    // The size is given as a function because chained arguments are evaluated even when an earlier
    // test has failed; a direct pArray->GetSize() would dereference a null array.
    return WrapperCall().Object(pArray).Index(index, [&] { return pArray->GetSize(); }).Run([&] {
        const Zq2d& v = (*pArray)[static_cast<unsigned>(index)];
        // Either coordinate may be left out by passing null.
        if (x)
            *x = v.m_x;
        if (y)
            *y = v.m_y;
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::GetPoint1(int index, ZQ2D* point)
{
    return WrapperCall().Wanted(point).Run([&] { return GetPoint(index, &point->x[0], &point->x[1]); });
}

// The element is replaced by a new Zq2d rather than changed through PointArray2D::Set, which keeps
// the element's flag.
HRESULT PointArray2dOI::X2DPointArray_ZQ::SetPoint(int index, double x, double y)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Index(index, [&] { return pArray->GetSize(); }).Run([&] {
        (*pArray)[static_cast<unsigned>(index)] = Zq2d(x, y);
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::SetPoint1(int index, ZQ2D* point)
{
    return WrapperCall().Object(GetOwner()->m_pArray).Need(point).Run([&] {
        return SetPoint(index, point->x[0], point->x[1]);
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::Add(double x, double y)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Run([&] { pArray->Add(x, y); });
}

// The 1LL makes the limit a 64-bit sum, so adding one to the unsigned size cannot wrap. With three
// points the indexes 0 to 3 pass, and 3 appends.
HRESULT PointArray2dOI::X2DPointArray_ZQ::InsertAt(int indexAt, double x, double y)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    // A point may go in at the end as well.
    return WrapperCall().Object(pArray).Index(indexAt, [&] { return pArray->GetSize() + 1LL; }).Run([&] {
        pArray->InsertAt(static_cast<unsigned>(indexAt), Zq2d(x, y));
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::RemoveAt(int index)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Index(index, [&] { return pArray->GetSize(); }).Run([&] {
        pArray->RemoveAt(static_cast<unsigned>(index));
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::RemoveAll()
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Run([&] { pArray->RemoveAll(); });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::FindPoint(double x, double y, double tolerance, int* index)
{
    const PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Wanted(index).Object(pArray).Run([&] {
        *index = -1;
        for (unsigned i = 0; i < pArray->GetSize(); ++i) {
            const Zq2d& v = (*pArray)[i];
            // The test is per axis and strict: with tolerance 0.5 the point (1, 1) matches (1.4,
            // 1.4) but not (1.5, 1), and with tolerance 0 nothing matches, not even an equal
            // point.
            if (std::fabs(v.m_x - x) < tolerance && std::fabs(v.m_y - y) < tolerance) {
                *index = static_cast<int>(i);
                // The lowest matching index wins.
                break;
            }
        }
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::Copy(I2DPointArray_ZQ* other)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Need(other).Object(pArray).Run([&] {
        PointArray2D* pOther = ArrayOf(other);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        // Both interfaces may lead to the same array, for instance when two wrappers refer to it.
        if (pOther != pArray)
            *pArray = *pOther;
        return S_OK;
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::Append(I2DPointArray_ZQ* other)
{
    const PointArray2D* pArray = GetOwner()->m_pArray;
    // The size is read inside Run, after the array has been tested. A null or foreign other array
    // is refused by InsertArrayAt.
    return WrapperCall().Object(pArray).Run([&] { return InsertArrayAt(static_cast<int>(pArray->GetSize()), other); });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::InsertArrayAt(int indexAt, I2DPointArray_ZQ* other)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    return WrapperCall().Object(pArray).Run([&] {
        // The outer chain has already tested pArray, so the inner one can take its size directly.
        // Inserting the array into itself works because PointArray2D::InsertAt copies the source
        // first.
        const PointArray2D* pOther = ArrayOf(other);
        // The other array is vetted before the index, and may go in at the end as well.
        return WrapperCall()
            .Need(pOther)
            .Index(indexAt, pArray->GetSize() + 1LL)
            .Run([&] { pArray->InsertAt(static_cast<unsigned>(indexAt), *pOther); });
    });
}

}  // namespace ZQ
