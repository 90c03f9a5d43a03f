// The 2D line command: a freehand line drawn in a 2D view over the scene, whose start the model extension
// keeps with the 2D view context it replaced.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqscene32/GraphicsGateway.h"

namespace ZQ {

namespace {
// The model reset that brackets rendering the scene for the line view.
constexpr int kLineViewResetKind = 7;
constexpr int kLineViewResetValue = 88;
// The line the line view's network starts with, in geometric units.
constexpr double kSeedLineStart[2] = {0.0, 0.0};
constexpr double kSeedLineEnd[2] = {100.0, 100.0};
// The line's pick box in device pixels, told to the model extension in model units.
constexpr int kLinePickPixels = 6;
}  // namespace

void QVGLCtrl::SendLineRequest()
{
    View& view = GetEmbeddedView();
    Model* pModel = GetModelRend();
    if (!pModel || view.GetModificationMode() != kModeLine2D)
        return;
    QC request(&DMID_GEOMEX);
    request.m_nCommand = ModelEx::kCommand2DLine;
    request.m_nType = view.GetViewType();
    request.m_nValue = ModelEx::kLineStart;
    ModelEx::LineStart lineStart;
    m_paramContext.GetDisplayBytes(lineStart.abDisplay);
    if (const GraphicsGateway* pGateway = GrGateway())
        pGateway->GetViewVolume().DPSizeToGL(kLinePickPixels, kLinePickPixels, lineStart.dWidth, lineStart.dHeight);
    request.m_pObject2 = &lineStart;
    // The model extension keeps its own reference of the context the line view replaced.
    const CComPtr<Derived2DViewCtxt> spPrevious = Prepare2DLineView(true);
    request.m_pObject = static_cast<RefObj*>(spPrevious.p);
    pModel->GetModelEx().Execute(request);
}

CComPtr<Derived2DViewCtxt> QVGLCtrl::Prepare2DLineView(bool bSetViewType)
{
    CComPtr<Derived2DViewCtxt> spAnswer = Renew2DViewContext(bSetViewType);
    Derived2DViewCtxt* pLineView = bSetViewType ? m_sp2DViewCtxt.p : spAnswer.p;
    Model* pModel = GetModelRend();
    MoMC reset;
    reset.m_nKind = kLineViewResetKind;
    reset.m_nValue = kLineViewResetValue;
    if (pModel)
        pModel->Reset(reset);
    int cx = 0;
    int cy = 0;
    GetControlSize(cx, cy);
    PairInt size{cx, cy};
    CComPtr<IBitmap> spBuffer;
    if (FAILED(m_xVirtualView.Create(&size, spBuffer.Receive())) || !spBuffer) {
        // The line view stays without its line mode. The context it replaced answers to nobody, so its
        // reference goes here; a line view nobody holds goes too.
        return nullptr;
    }
    m_xVirtualView.Render();
    if (pModel)
        pModel->Reset(reset);
    // The buffer's pixels cannot be read (IBitmap has no members), so the line view keeps its own background
    // in place of the rendered scene.
    spBuffer.Release();
    m_xVirtualView.Destroy();
    auto* pNetwork = new SceneItem2DNetwork;
    pLineView->AddItem(pNetwork);
    pNetwork->GetNetwork().AddLine(kSeedLineStart, kSeedLineEnd);
    pNetwork->GetNetwork().End();
    pLineView->StartFreehandSketch();
    if (bSetViewType)
        GetEmbeddedView().SetViewType(kViewType2D);
    return spAnswer;
}

}  // namespace ZQ
