/*
 * Forwards each IRange call to a range that another object owns, with the arguments checked before
 * the lambda touches that range.
 */
#include "control/view2d/RangeR1OI.h"

#include "geometry2d/base/ComWrapper.h"

namespace ZQ {

HRESULT RangeR1OI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IRange, &m_xRange}});
}

HRESULT RangeR1OI::XRange::GetMin(double* min)
{
    return WrapperCall().Need(min).Run([&] { *min = GetOwner()->m_range.GetMin(); });
}

HRESULT RangeR1OI::XRange::GetMax(double* max)
{
    return WrapperCall().Need(max).Run([&] { *max = GetOwner()->m_range.GetMax(); });
}

HRESULT RangeR1OI::XRange::Set(double min, double max)
{
    // Equal ends pass, while a NaN end fails the comparison and is refused.
    return WrapperCall().Check(min <= max, DISP_E_PARAMNOTOPTIONAL).Run([&] { GetOwner()->m_range.Set(min, max); });
}

}  // namespace ZQ
