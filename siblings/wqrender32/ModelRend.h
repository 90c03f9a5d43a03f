#pragma once
// The rendered model: the geometry model as the graphics library holds it. The stand-in draws nothing; it is
// the model class that loading and persisting go through. The legacy generation builds one from a current model.
// What a control tells it for drawing (axes, local frames, surface type, owner, attached view, clients, the
// default view point) it keeps and records (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

namespace ZQ {

class AFX_EXT_CLASS ModelRend : public Model {
    DECLARE_DYNAMIC(ModelRend)
public:
    ModelRend();
    ~ModelRend() override;

    static constexpr int kNoDefaultViewPoint = -1;

    void SetDrawAxis(bool bDraw);
    bool GetDrawAxis() const { return m_bDrawAxis; }
    void SetLocalFrames(bool bShow);
    bool GetLocalFrames() const { return m_bLocalFrames; }
    void SetSurfaceType(int nType);
    int GetSurfaceType() const { return m_nSurfaceType; }
    void SetOwner(void* pOwner);
    void* GetOwner() const { return m_pOwner; }
    // The view that shows the model.
    void AttachView(void* pView);
    // A client told of the model's changes with the flags (0 unregisters it).
    void RegisterClient(void* pClient, int nFlags);
    int GetClientFlags() const { return m_nClientFlags; }
#if ZQ_LEGACY
    // The view point a view starts with; kNoDefaultViewPoint for none.
    int GetDefaultViewPoint() const { return m_nDefaultViewPoint; }
    void SetDefaultViewPoint(int nViewPoint) { m_nDefaultViewPoint = nViewPoint; }
#else
    // The same for a listener of the model's notices: recorded, then registered with the model (Model::Notify
    // reaches it).
    void RegisterClient(INotify* pClient, int nFlags);
    using Model::GetClientFlags;
    // The view point a view starts with is the model's default view point (kNoDefaultViewPoint for none), the
    // one its hosts set through the view-point interfaces.
#endif
#if ZQ_LEGACY
    // A legacy model holding the current model's entities and view points (see Model).
    explicit ModelRend(const ZqModel& current);
#endif

private:
    bool m_bDrawAxis = false;
    bool m_bLocalFrames = false;
    int m_nSurfaceType = 1;
    void* m_pOwner = nullptr;
    int m_nClientFlags = 0;
#if ZQ_LEGACY
    int m_nDefaultViewPoint = kNoDefaultViewPoint;
#endif
};

}  // namespace ZQ
