/*
 * Gives COM callers access to a box held by value: GetRange and SetRange work directly on the
 * owner's m_box, inside a WrapperCall that is told which arguments to check.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Range2DOI.h"

#include "geometry2d/base/ComWrapper.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Range2DOI, RefObj)

HRESULT Range2DOI::QueryInterface(REFIID riid, void** ppvObject)
{
    // A null out pointer is answered with DISP_E_PARAMNOTOPTIONAL rather than E_POINTER, before
    // the interface lookup.
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IRectangleAxisAligned_WQ, &m_xRectangleAxisAligned_WQ}});
}

HRESULT Range2DOI::XRectangleAxisAligned_WQ::GetRange(int axis, double* min, double* max)
{
    return WrapperCall().Index(axis, 2).Need(min, max).Run([&] {
        const RangeR1& range = GetOwner()->m_box[axis];
        *min = range.GetMin();
        *max = range.GetMax();
    });
}

HRESULT Range2DOI::XRectangleAxisAligned_WQ::SetRange(int axis, double min, double max)
{
    return WrapperCall().Index(axis, 2).Run([&] { GetOwner()->m_box[axis].Set(min, max); });
}

}  // namespace ZQ
