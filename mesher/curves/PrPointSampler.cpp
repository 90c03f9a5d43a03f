/*
 * Samples the curves of a profile point by way of an ExportContext: a temporary
 * PrPointTriangulator writes polylines into the context, and each one is then copied into a strip
 * of its own. The curves are created, updated to the deviation and sampled, in that order.
 */
#include "generation/Generation.h"

#include "mesher/curves/CurveSampler.h"

#include <memory>

#include "geometry2d/primitives/LineStyle.h"
#include "mesher/base/PrElemTriangulator.h"
#include "mesher/curves/CurveSampling.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ModifiableMin.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/PrPoint.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PrPointSampler, CurveSampler)

PrPointSampler::PrPointSampler(PrPoint* pPoint, double dDeviation) : m_pPoint(pPoint)
{
    m_nTimeStamp = ModifiableMin::NewStamp();
    m_dSamplingDeviation = dDeviation;
}

bool PrPointSampler::Sample(CurveSampling* pSampling)
{
    if (!pSampling || !m_pPoint)
        return false;
    ExportContext ctx(kExportMode);
    ctx.CreatePolylineArray();
    // Tested before the sampling is emptied, so a refusal keeps its old strips.
    if (!(m_dSamplingDeviation > kTinyDeviation))
        return false;
    {
        // May end before the strips are built, because the polylines live in the context.
        PrPointTriangulator tri(m_pPoint, nullptr);
        tri.CreateLnPoints();
        tri.UpdateLnPoints(m_dSamplingDeviation);
        tri.Sample(m_dSamplingDeviation, &ctx);
    }
    pSampling->Clear();

    LineStyle* pRender = nullptr;
    // The entry holds a LineStyle by contract; pointer entries carry no type to check.
    if (Dictionary* pProps = m_pPoint->GetDynamicProperties(false))
        pRender = static_cast<LineStyle*>(pProps->GetPointer(kRenderStyleEntry));
    const bool bSelectionColours = pRender && pRender->m_bSelection;

    for (int i = 0; i < ctx.GetPolylineCount(); ++i) {
        auto* pStrip = new CurveSamplingLinkedStrip;
        LineStyle* pStyle = pStrip->GetStyle(true);
        if (pRender) {
            pStyle->Copy(*pRender);
            // The polyline's index doubles as the segment's index. The selection colour has to
            // follow Copy, which would otherwise overwrite it.
            if (bSelectionColours && m_pPoint->IsSelectedSegment(i))
                pStrip->SetColor(pRender->m_colorSelection);
        }
        const std::vector<SMat>& polyline = ctx.GetPolyline(i);
        pStrip->GetPoints().reserve(polyline.size());
        for (const SMat& p : polyline)
            pStrip->AddPoint(p);
        // Added ready-made, so the sampling's own appearance is not applied to it.
        pSampling->AddStrip(pStrip);
    }
    ctx.Clear();
    return true;
}

}  // namespace ZQ
