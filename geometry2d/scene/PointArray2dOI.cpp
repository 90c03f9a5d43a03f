#include "generation/Generation.h"

#include "geometry2d/scene/PointArray2dOI.h"

#include <cmath>

#include "geometry2d/base/ComWrapper.h"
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

bool IsIndex(int nIndex, unsigned nCount) { return nIndex >= 0 && static_cast<unsigned>(nIndex) < nCount; }
bool IsInsertIndex(int nIndex, unsigned nCount) { return nIndex >= 0 && static_cast<unsigned>(nIndex) <= nCount; }

}  // namespace

PointArray2dOI::PointArray2dOI(bool) : m_pArray(new PointArray2D), m_bOwning(true) {}

PointArray2dOI::~PointArray2dOI()
{
    if (m_bOwning)
        delete m_pArray;
}

HRESULT PointArray2dOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    }
    return platform::ComQueryInterface(riid, ppvObject, {{IID_I2DPointArray_ZQ, &m_x2DPointArray_ZQ}});
}

PointArray2dOI* PointArray2dOI::GetInverse(I2DPointArray_ZQ* pInterface)
{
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
    if (!count)
        return S_OK;
    const PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    *count = static_cast<int>(pArray->GetSize());
    return S_OK;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::SetCount(int count)
{
    return ComGuard([&]() -> HRESULT {
        PointArray2D* pArray = GetOwner()->m_pArray;
        if (!pArray)
            return E_UNEXPECTED;
        if (count < 0)
            return DISP_E_PARAMNOTOPTIONAL;
        pArray->SetSize(static_cast<unsigned>(count));
        return S_OK;
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::GetPoint(int index, double* x, double* y)
{
    const PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (!IsIndex(index, pArray->GetSize()))
        return DISP_E_BADINDEX;
    const Zq2d& v = (*pArray)[static_cast<unsigned>(index)];
    if (x)
        *x = v.m_x;
    if (y)
        *y = v.m_y;
    return S_OK;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::GetPoint1(int index, ZQ2D* point)
{
    if (!point)
        return S_OK;
    return GetPoint(index, &point->x, &point->y);
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::SetPoint(int index, double x, double y)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (!IsIndex(index, pArray->GetSize()))
        return DISP_E_BADINDEX;
    (*pArray)[static_cast<unsigned>(index)] = Zq2d(x, y);
    return S_OK;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::SetPoint1(int index, ZQ2D* point)
{
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    if (!point)
        return DISP_E_PARAMNOTOPTIONAL;
    return SetPoint(index, point->x, point->y);
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::Add(double x, double y)
{
    return ComGuard([&]() -> HRESULT {
        PointArray2D* pArray = GetOwner()->m_pArray;
        if (!pArray)
            return E_UNEXPECTED;
        pArray->Add(x, y);
        return S_OK;
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::InsertAt(int indexAt, double x, double y)
{
    return ComGuard([&]() -> HRESULT {
        PointArray2D* pArray = GetOwner()->m_pArray;
        if (!pArray)
            return E_UNEXPECTED;
        if (!IsInsertIndex(indexAt, pArray->GetSize()))
            return DISP_E_BADINDEX;
        pArray->InsertAt(static_cast<unsigned>(indexAt), Zq2d(x, y));
        return S_OK;
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::RemoveAt(int index)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    if (!IsIndex(index, pArray->GetSize()))
        return DISP_E_BADINDEX;
    pArray->RemoveAt(static_cast<unsigned>(index));
    return S_OK;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::RemoveAll()
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    pArray->RemoveAll();
    return S_OK;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::FindPoint(double x, double y, double tolerance, int* index)
{
    if (!index)
        return S_OK;
    const PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    *index = -1;
    for (unsigned i = 0; i < pArray->GetSize(); ++i) {
        const Zq2d& v = (*pArray)[i];
        if (std::fabs(v.m_x - x) < tolerance && std::fabs(v.m_y - y) < tolerance) {
            *index = static_cast<int>(i);
            break;
        }
    }
    return S_OK;
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::Copy(I2DPointArray_ZQ* other)
{
    return ComGuard([&]() -> HRESULT {
        if (!other)
            return DISP_E_PARAMNOTOPTIONAL;
        PointArray2D* pArray = GetOwner()->m_pArray;
        if (!pArray)
            return E_UNEXPECTED;
        PointArray2D* pOther = ArrayOf(other);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        if (pOther != pArray)
            *pArray = *pOther;
        return S_OK;
    });
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::Append(I2DPointArray_ZQ* other)
{
    PointArray2D* pArray = GetOwner()->m_pArray;
    if (!pArray)
        return E_UNEXPECTED;
    return InsertArrayAt(static_cast<int>(pArray->GetSize()), other);
}

HRESULT PointArray2dOI::X2DPointArray_ZQ::InsertArrayAt(int indexAt, I2DPointArray_ZQ* other)
{
    return ComGuard([&]() -> HRESULT {
        PointArray2D* pArray = GetOwner()->m_pArray;
        if (!pArray)
            return E_UNEXPECTED;
        const PointArray2D* pOther = ArrayOf(other);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        if (!IsInsertIndex(indexAt, pArray->GetSize()))
            return DISP_E_BADINDEX;
        pArray->InsertAt(static_cast<unsigned>(indexAt), *pOther);
        return S_OK;
    });
}

}  // namespace ZQ
