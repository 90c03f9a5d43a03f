#pragma once
// A view point of the model: a stored camera (eye and target), kept as the geometry of an entity of its own so
// that it sits among the model's items (Model::GetViewPoints). The entity carries its name. The camera's replay
// belongs to the scene library, which reads and writes the two points.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Geometry.h"

namespace ZQ {

class Entity;

class AFX_EXT_CLASS ViewPointDg : public Geometry {
    DECLARE_DYNAMIC(ViewPointDg)
public:
    static constexpr const char* kType = "ViewPoint";

    ViewPointDg() = default;

    // A new free-standing entity (no reference held yet) holding a new view point at the origin.
    static Entity* CreateViewPoint();
    // The view point behind an entity; null when the entity is null or holds another geometry.
    static ViewPointDg* Of(const Entity* pEntity);

    CString GetGeometryType() const override { return kType; }
    // A camera is a point set: its two points.
    int GetDimension() const override { return 0; }
    bool GetDims(Box& box) const override;
    // IID_ObjectIntern: the view point itself (no reference), so that a host's view-point object leads back to
    // it; otherwise as any geometry.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // The entity that carries the view point; null while none holds it.
    Entity* GetEntity() const;

    const double* GetEye() const { return m_eye; }
    const double* GetTarget() const { return m_target; }
    // Both three coordinates; stamps the geometry.
    void SetCamera(const double eye[3], const double target[3]);

private:
    double m_eye[3] = {0.0, 0.0, 0.0};
    double m_target[3] = {0.0, 0.0, 0.0};
};

}  // namespace ZQ
