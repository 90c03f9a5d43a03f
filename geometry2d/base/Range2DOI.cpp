#include "generation/Generation.h"

#include "geometry2d/base/Range2DOI.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Range2DOI, RefObj)

HRESULT Range2DOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IRectangleAxisAligned_WQ, &m_xRectangleAxisAligned_WQ}});
}

HRESULT Range2DOI::XRectangleAxisAligned_WQ::GetRange(int axis, double* min, double* max)
{
    if (axis != 0 && axis != 1)
        return DISP_E_BADINDEX;
    if (!min || !max)
        return DISP_E_PARAMNOTOPTIONAL;
    const RangeR1& range = GetOwner()->m_box[axis];
    *min = range.GetMin();
    *max = range.GetMax();
    return S_OK;
}

HRESULT Range2DOI::XRectangleAxisAligned_WQ::SetRange(int axis, double min, double max)
{
    if (axis != 0 && axis != 1)
        return DISP_E_BADINDEX;
    GetOwner()->m_box[axis].Set(min, max);
    return S_OK;
}

}  // namespace ZQ
