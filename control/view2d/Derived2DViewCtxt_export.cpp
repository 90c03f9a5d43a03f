// Derived2DViewCtxt: the view written to a vector file (SVG, PDF) or an image (PNG), by the file name.
#include <algorithm>
#include <cctype>
#include <string>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/ViewSettings2D.h"
#include "platform/win/ScopedValue.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/win/HostPath.h"
#include "platform/win/SaveTarget.h"
#include "platform/win/WinError.h"

namespace ZQ {

using namespace view2d;

namespace {

enum class EExportFormat { None, Svg, Pdf, Png };

// Windows metafile names (.emf, .wmf) have no writer on this platform: they are refused like any other
// unknown extension, rather than getting a file of another format under their name.
EExportFormat FormatOfPath(LPCTSTR lpszPath)
{
    std::string path = lpszPath ? lpszPath : "";
    const std::size_t nDot = path.find_last_of('.');
    const std::size_t nSep = path.find_last_of("\\/");
    if (nDot == std::string::npos || (nSep != std::string::npos && nDot < nSep))
        return EExportFormat::None;
    std::string ext = path.substr(nDot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "svg")
        return EExportFormat::Svg;
    if (ext == "pdf")
        return EExportFormat::Pdf;
    if (ext == "png")
        return EExportFormat::Png;
    return EExportFormat::None;
}

}  // namespace

bool Derived2DViewCtxt::DrawToMetafile(CDC* pReferenceDC, LPCTSTR lpszPath)
{
    return ExportMetafile(pReferenceDC, lpszPath, nullptr, nullptr);
}

bool Derived2DViewCtxt::ExportMetafile(CDC*, LPCTSTR lpszPath, const CRect* pRect, float* aSize)
{
    const EExportFormat eFormat = FormatOfPath(lpszPath);
    if (eFormat == EExportFormat::None) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    // A link is written through: the file it leads to, found once, is a file named for the same format, or a
    // picture would stand under another kind's name (a model's, say); the picture is written to it alone.
    const platform::SaveTarget target(platform::ToHostPath(lpszPath));
    if (!target.WhyRefused(false).empty()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    const platform::CheckedSave checked(target);
    const CRect rcExport = pRect ? *pRect : m_rc.m_rcViewPort;
    if (rcExport.Width() < 1 || rcExport.Height() < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    CMetaFileDC dc(rcExport.right, rcExport.bottom);
    if (!dc.GetSafeHdc()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }

    if (!pRect || !aSize) {
        // The render context draws on the metafile for the length of the export and is given back as it was.
        const platform::ScopedValue drawsOn(m_rc.m_pDC, &dc);
        const platform::ScopedValue output(OutputMode(m_rc), kOutputMetafile);
        const platform::ScopedValue viewPort(m_rc.m_rcViewPort, rcExport);
        if (!GetTemplate())
            m_rc.MakeIsotropic(true);
        m_bLaidOut = false;
        m_rulers.SetFitted(false);
        if (!UpdateLayout() && m_rulers.m_nShortfall > 0) {
            m_rulers.m_nShortfall = std::min(m_rulers.m_nShortfall, 2 * m_rc.m_rcViewPort.right);
            RetryFlag(m_rc) = 1;
            m_rc.m_rcViewPort.right += m_rulers.m_nShortfall;
            UpdateLayout();
            RetryFlag(m_rc) = 0;
        }
        DrawContent(&m_rc, nullptr);
        m_bLaidOut = false;
        m_rulers.SetFitted(false);
    } else {
        RC2D copy(m_rc);
        copy.m_pDC = &dc;
        OutputMode(copy) = kOutputMetafile;
        copy.FitIntoWindow(aSize, &rcExport);
        ResetItems();
        DrawContent(&copy, nullptr);
        aSize[0] = static_cast<float>(copy.GetWindowSizeGeom(0));
        aSize[1] = static_cast<float>(copy.GetWindowSizeGeom(1));
        ResetItems();
    }

    switch (eFormat) {
    case EExportFormat::Svg:
        return dc.SaveAsSvg(lpszPath) != FALSE;
    case EExportFormat::Pdf:
        return dc.SaveAsPdf(lpszPath) != FALSE;
    default:
        return dc.SaveAsPng(lpszPath) != FALSE;
    }
}

bool Derived2DViewCtxt::ExportMetafileForPrint(CDC* pReferenceDC, LPCTSTR lpszPath, const CRect& rect,
                                               const PrintContext_WQ& options)
{
    float aMargins[2] = {0, 0};
    bool bMargins = options.validMargin && options.marginHorizontal > kMinPrintMargin &&
                    options.marginVertical > kMinPrintMargin;
    if (bMargins) {
        aMargins[0] = options.marginHorizontal;
        aMargins[1] = options.marginVertical;
    }
    if (options.validScale && options.scale > kMinPrintScale) {
        aMargins[0] = aMargins[1] = kScaledPrintMargin;
        bMargins = true;
    }
    const bool bLandscape = m_rc.m_bLandscape;
    m_rc.m_bLandscape = options.validOrientation && options.orientation == eOrientLandscape;
    CRect rcExport = rect;
    if (const Derived2DViewCtxt* pTemplate = GetTemplate(); pTemplate && rect.Width() > 0 && rect.Height() > 0) {
        const CRect& tvp = pTemplate->m_rc.m_rcViewPort;
        if (AlignmentType(m_rc) == kAlignHorizontal) {
            const int h = tvp.Height();
            rcExport.SetRect(0, 0, static_cast<int>(static_cast<double>(rect.Width()) / rect.Height() * h), h);
        } else {
            const int w = tvp.Width();
            rcExport.SetRect(0, 0, w, static_cast<int>(static_cast<double>(rect.Height()) / rect.Width() * w));
        }
    }
    const bool bOk = ExportMetafile(pReferenceDC, lpszPath, &rcExport, bMargins ? aMargins : nullptr);
    m_rc.m_bLandscape = bLandscape;
    return bOk;
}

}  // namespace ZQ
