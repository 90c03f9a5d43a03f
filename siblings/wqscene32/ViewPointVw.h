#pragma once
// The view-point object of a view: makes one of the model's view points current on a gateway, and, built on a
// view point of the model (ViewPointDg), is that view point as a host holds it (IViewPoint): it stores the
// gateway's current view into it. The stand-in records the calls (siblings/CallRecord.h); the camera's replay is
// the scene library's own, so storing changes nothing but the record.
//
// Ownership: reference-counted (RefObj, count 0 when made); it holds one reference on the entity that carries
// its view point, so a view point a host holds outlives its removal from the model.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Entity;
class GraphicsGateway;
class ViewPointDg;

class AFX_EXT_CLASS ViewPointVw : public RefObj {
public:
    ViewPointVw();
    // On the view point (may be null) and the gateway it stores from; the stand-in records the gateway each call
    // names, so it keeps none.
    ViewPointVw(ViewPointDg* pViewPoint, GraphicsGateway* pGateway);
    ~ViewPointVw() override;
    ViewPointVw(const ViewPointVw&) = delete;
    ViewPointVw& operator=(const ViewPointVw&) = delete;

    void SetCurrent(GraphicsGateway* pGateway, int nViewPoint);
    // Takes the gateway's current view into the view point.
    void Store(GraphicsGateway* pGateway);

    // IViewPoint and IUnknown with a reference; IID_ObjectIntern: the view point (no reference), E_NOINTERFACE
    // without one; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ViewPointDg* GetViewPoint() const { return m_pViewPoint; }

private:
    struct XViewPoint : platform::ComPart<ViewPointVw, IViewPoint> {
        using ComPart::ComPart;
    };
    XViewPoint m_xViewPoint{this};
    ViewPointDg* m_pViewPoint = nullptr;
    CComPtr<Entity> m_spEntity;
};

}  // namespace ZQ
