#pragma once
// The 3D view a control embeds: a view with its graphics gateway, its scene and the services a control asks of it
// (refresh, scene updates, the modification stamp, axes). The stand-in draws nothing and records every call
// (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "siblings/wqscene32/GraphicsGateway.h"
#include "siblings/wqscene32/ViewBase.h"

namespace ZQ {

class MoMC;

class AFX_EXT_CLASS View : public ViewBase {
public:
    View();
    ~View() override;

    GraphicsGateway* GetGraphicsGateway() { return &m_gateway; }

    void CreateDefaultScene();
    bool HasSceneManager() const { return m_bSceneManager; }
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

private:
    GraphicsGateway m_gateway;
    bool m_bSceneManager = false;
    bool m_bDrawAxis = false;
};

}  // namespace ZQ
