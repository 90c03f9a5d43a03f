#pragma once
// The 3D view a control embeds: a view with its graphics gateway, its scene and the services a control asks of it
// (refresh, scene updates, the modification stamp, axes). The stand-in draws nothing and records every call
// (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/com/CComPtr.h"

#include "siblings/wqscene32/GraphicsGateway.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqscene32/Mode.h"
#include "siblings/wqscene32/ScreenGrid.h"
#include "siblings/wqscene32/ViewBase.h"

namespace ZQ {

// The flags of a view's measurement data.
struct MeasurementBaseData {
    bool bUseClipboard = false;
    bool bShowIntermediate = false;
};

// The measurements of a view: it makes the angle-measurement mode a control then owns.
class AFX_EXT_CLASS MeasurementManager {
public:
    // A new angle-measurement mode; bCtrl: the Ctrl key is held; bOptions: the control passes angle options.
    std::unique_ptr<Mode> OnMeasurementAngle(bool bCtrl, bool bOptions);
    // Whether new measurements are transient (the default) rather than kept; set through the virtual setter.
    bool IsStyleTransient() const { return m_bTransient; }
    void SetStyleTransient(bool bTransient) { m_bTransient = bTransient; }
    MeasurementBaseData* GetData() { return &m_data; }

private:
    bool m_bTransient = true;
    MeasurementBaseData m_data;
};
class Entity;
class MoMC;

class AFX_EXT_CLASS View : public ViewBase {
public:
    View();
    ~View() override;

    GraphicsGateway* GetGraphicsGateway() { return &m_gateway; }

    void CreateDefaultScene();
    bool HasSceneManager() const { return m_bSceneManager; }
    // The scene manager's user deviation factor (1 when new); meaningful only while there is a scene manager.
    double GetUserDeviationFactor() const { return m_dDeviationFactor; }
    void SetUserDeviationFactor(double dFactor) { m_dDeviationFactor = dFactor; }
    void EnsureSceneManager();
    virtual void Refresh();
    // Told before the model it shows is replaced.
    virtual void OnModelReplacing();
    void UpdateModifiedTime();
    void UpdateScene();
    void Clear();
    void SetDrawAxis(bool bDraw);
    bool GetDrawAxis() const { return m_bDrawAxis; }
    // Runs an edit command of the model library on the view.
    void Edit(MoMC* pCommand);
    // Moves the entity: its frame's origin as a point, its axes as vectors.
    void MoveItem(Entity* pEntity, const Movement& movement);

    // A key pressed in the view (the Delete key of the measurement command among them).
    virtual void OnKeyDown(UINT nKey, int nRepeat);
    void CreateBirdsEyeView();
    // The 2D editor's entity drawn over the 3D view, and its removal.
    void AttachMixedModeOverlay(void* pEntity, void* pData);
    void DetachMixedModeOverlay();
    // A named command with the entity it concerns ("MakeNotCurrent").
    void ExecuteNamed(LPCSTR pszName, int nEntity);
    void MarkGridModified();
    // The view's screen grid, made on the first request with bCreate (null before it without); the view holds
    // its reference.
    ScreenGrid* GetGrid(bool bCreate);
    // The view's mouse stroke: dropped, then given back as a 2D line mode kept it (null: none).
    void ResetMouseStroke();
    void SetMouseStroke(const std::vector<CPoint>* pStroke);
    // An operation command sent to the view.
    bool Execute(OpC& op);
    // Null while the view has none (SetHasMeasurementManager).
    MeasurementManager* GetMeasurementManager() { return m_bMeasurements ? &m_measurements : nullptr; }
    // The same, made first when missing with bCreate.
    MeasurementManager* GetMeasurementManager(bool bCreate);
    void SetHasMeasurementManager(bool bHas) { m_bMeasurements = bHas; }

private:
    GraphicsGateway m_gateway;
    bool m_bSceneManager = false;
    double m_dDeviationFactor = 1.0;
    bool m_bDrawAxis = false;
    MeasurementManager m_measurements;
    bool m_bMeasurements = true;
    CComPtr<ScreenGrid> m_spGrid;
};

}  // namespace ZQ
