#pragma once
// Render contexts for the scene tests.
#include "generation/Generation.h"

#include <string>
#include <vector>

#include "geometry2d/scene/RC2D.h"
#include "platform/afx/CRect.h"
#include "platform/gdi/CRecordingDC.h"

namespace ZQ::scenetest {

// 10 pixels per geometric unit on both axes: the window [0, 20] x [0, 10] in the viewport 200 x 100, so that
// (x, y) is the pixel (10 x, 100 - 10 y).
inline const CRect kViewPort(0, 0, 200, 100);

inline RC2D MakeContext(CDC* pDC)
{
    RC2D rc;
    rc.m_pDC = pDC;
    rc.m_rcViewPort = kViewPort;
    rc.m_rWindow.Set(0, 20, 0, 10);
    rc.m_rSceneBounds.Set(0, 20, 0, 10);
    return rc;
}

// The calls of a recording context less the queries that making a font for it asks (its resolution and the
// conversion of the font's height): what was drawn and selected, in order.
inline std::vector<std::string> DrawingCalls(const CRecordingDC& dc)
{
    std::vector<std::string> out;
    for (const std::string& call : dc.GetCalls())
        if (call.rfind("GetDeviceCaps(", 0) != 0 && call.rfind("DPtoLP(", 0) != 0)
            out.push_back(call);
    return out;
}

}  // namespace ZQ::scenetest
