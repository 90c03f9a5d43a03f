/*
 * Gives geometry kinds their default answers, mostly "not handled", and the shared parts of
 * deletion notice and copying.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/Geometry.h"

#include "platform/win/HResult.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Geometry, Elemt)

Geometry::~Geometry()
{
    m_refManager.NotifyDeleting(this);
}

bool Geometry::GetDims(Box&) const
{
    return false;
}

bool Geometry::Init(bool)
{
    return true;
}

bool Geometry::Execute(QC&)
{
    return false;
}

void Geometry::GetContext(ObjectContext&) {}

bool Geometry::Is(const char*, Dictionary*)
{
    return false;
}

HRESULT Geometry::QueryInterface(REFIID, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    // The out-pointer is already null here, so a caller that ignores the result holds no stale
    // pointer.
    return E_NOINTERFACE;
}

bool Geometry::Copy(Geometry* pSource, bool, void*)
{
    if (!pSource)
        return false;
    CopyElemt(pSource);
    // The copy takes the source's stamp, not the current time.
    SetModifiedTime(pSource->GetTimeModified());
    return true;
}

}  // namespace ZQ
