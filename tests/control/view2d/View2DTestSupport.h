#pragma once
// What the 2D view's tests share: a stand-in for the owning control, and views built with a few items.
#include <string>
#include <vector>

#include "control/base/ViewCtxtOwner.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ::view2dtest {

// The control's services as a test sees them: a size, an optional graphics view with measurement data, a
// clipboard and a redraw counter.
class FakeControl : public ViewCtxtOwner {
public:
    void GetControlSize(int& cx, int& cy) const override { cx = m_cx, cy = m_cy; }
    bool HasGraphicsView() const override { return m_bGraphicsView; }
    void CopyToClipboard(const CString& strText) override { m_clipboard.push_back(strText.GetString()); }
    bool GetMeasurementCopyFlag(bool& bCopy) override
    {
        bCopy = m_bCopyFlag;
        return m_bGraphicsView && m_bMeasurementData;
    }
    void RequestRedraw() override { ++m_nRedraws; }
    void GetDisplayColor2D(BYTE rgb[3]) const override { rgb[0] = 10, rgb[1] = 20, rgb[2] = 30; }

    int m_cx = 400, m_cy = 300;
    bool m_bGraphicsView = false;
    bool m_bMeasurementData = false;
    bool m_bCopyFlag = false;
    std::vector<std::string> m_clipboard;
    int m_nRedraws = 0;
};

// A view (the test holds its first reference) of the given size.
inline CComPtr<Derived2DViewCtxt> NewView(int cx = 400, int cy = 300)
{
    CComPtr<Derived2DViewCtxt> spView;
    spView.Attach(new Derived2DViewCtxt(RGB(255, 255, 255)));
    spView->SetWindowSize(cx, cy);
    return spView;
}

// A closed polyline through the points, as a network item of the view (the view's reference).
inline SceneItem2DNetwork* AddPolygon(Derived2DViewCtxt& view, std::initializer_list<std::pair<double, double>> points)
{
    auto* pItem = new SceneItem2DNetwork;
    NetworkMLine& net = pItem->GetNetwork();
    std::vector<Point2D*> aPoints;
    for (auto [x, y] : points)
        aPoints.push_back(net.AddPoint(x, y));
    for (std::size_t i = 0; i < aPoints.size(); ++i)
        net.AddLine(aPoints[i], aPoints[(i + 1) % aPoints.size()]);
    view.AddItem(pItem);
    return pItem;
}

// A distance measurement from (x0, y0) to (x1, y1), placed by a view's render context; the caller adds it.
inline SceneItem2DMeasurement* NewDistance(RC2D& rc, double x0, double y0, double x1, double y1)
{
    auto* pItem = new SceneItem2DMeasurement;
    pItem->SetPointCount(2);
    pItem->SetPoint(0, x0, y0);
    pItem->SetPoint(1, x1, y1);
    pItem->InitMeasurement(&rc);
    return pItem;
}

template <class I, class T>
CComPtr<I> Query(T* p, REFIID iid)
{
    CComPtr<I> sp;
    EXPECT_EQ(p->QueryInterface(iid, reinterpret_cast<void**>(sp.Receive())), S_OK);
    return sp;
}

}  // namespace ZQ::view2dtest
