// IMeasurement_WQ of the measurement item.
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DMeasurement.h"

#include "siblings/wqcore32/QVString.h"

namespace ZQ {

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::GetPointCount(int* count)
{
    // A null pointer is left unwritten and the call still succeeds; the getters below keep the
    // same rule.
    if (count)
        *count = GetOwner()->GetPointCount();
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::SetPointCount(int count)
{
    return GetOwner()->SetPointCount(count) ? S_OK : DISP_E_PARAMNOTOPTIONAL;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::GetPoint(int index, double* x, double* y, double*)
{
    SceneItem2DMeasurement* pItem = GetOwner();
    if (index < 0 || index >= pItem->GetPointCount())
        return DISP_E_BADINDEX;
    if (x)
        *x = pItem->GetPoint(index).m_x;
    if (y)
        *y = pItem->GetPoint(index).m_y;
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::SetPoint(int index, double x, double y, double)
{
    return GetOwner()->SetPoint(index, x, y) ? S_OK : DISP_E_BADINDEX;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::GetText(BSTR* text)
{
    // By COM's rule the caller owns the returned BSTR and frees it.
    if (text)
        *text = QVString::CStringToBSTR(GetOwner()->GetText());
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::SetText(LPSTR text)
{
    // A null text becomes an empty one. The text set here can be replaced when the item is next
    // formatted: at its first layout, or when a point or the count is set after it.
    GetOwner()->SetText(CString(text ? text : ""));
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::GetDirection(double* vx, double* vy, double* vz)
{
    const Point2D& direction = GetOwner()->GetDirection();
    if (vx)
        *vx = direction.m_x;
    if (vy)
        *vy = direction.m_y;
    if (vz)
        *vz = 0.0;
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::SetDirection(double vx, double vy, double)
{
    GetOwner()->SetDirection(vx, vy);
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::GetTextLocation(double* dist)
{
    // The value is the offset of the dimension line along the direction, a distance and not a
    // point.
    if (dist)
        *dist = GetOwner()->GetOffset();
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::SetTextLocation(double dist)
{
    GetOwner()->SetOffset(dist);
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::GetTextPosition(double* ratio)
{
    if (ratio)
        *ratio = GetOwner()->GetTextPosition();
    return S_OK;
}

HRESULT SceneItem2DMeasurement::XMeasurement_WQ::SetTextPosition(double ratio)
{
    // The setter stores a float, so 0.1 reads back as about 0.1000000015 while 0.25 comes back
    // exactly. Values outside 0 to 1 are accepted and put the text beyond the ends of the line.
    GetOwner()->SetTextPosition(ratio);
    return S_OK;
}

}  // namespace ZQ
