// Derived2DViewCtxt: the numbered parameters of IWQContext and IWQContext2.
#include <algorithm>

#include "control/base/ParamAnswers.h"
#include "control/view2d/ColorBytes.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/base/Range2DOI.h"
#include "control/view2d/RangeR1OI.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

using namespace view2d;
using namespace params;

namespace {

constexpr const char* kBadGeomType = "Valid values for geom type are enumerated in E2DViewGeometryType";
constexpr const char* kBadLineWidth = "Line width must be greater than 0";
constexpr const char* kBadTextDistance = "Text to line distance must not be negative";
constexpr const char* kBadBreakWidth = "Break line width must be greater than 0";
constexpr const char* kBadBreakStyle = "Break line style must be positive or 0";
constexpr const char* kBadNewItemStyle = "New item line style must be in 0 to 4 range";
constexpr const char* kBadDimStyle = "Dimension line style must be in 0 to 4 range";

// The freehand-stroke colour's id, one beyond the type library's list.
constexpr int kColorParamStroke = e2DColorParamCount;

// Narrows by masking, so 3 stays 3 while 300 becomes 44.
BYTE LowByte(int v) { return static_cast<BYTE>(v & 0xFF); }

}  // namespace

// --- Integers ---

HRESULT Derived2DViewCtxt::GetIntParam(int id, int* val)
{
    // A null output ends the call with S_OK before the id is looked at. GetDoubleParam and
    // GetBoolParam check the id first, so there an unknown id is reported even without an output.
    if (!val)
        return S_OK;
    switch (id) {
    case e2DIntParamGeomType: *val = m_nGeometryType; break;
    case e2DIntParamLineWidth: *val = m_rc.GetLineWidthParam(); break;
    case e2DIntParamDimentionLineWidth: *val = m_rulers.m_nDimLineWidth; break;
    case e2DIntParameIntParamTickLineWidth: *val = m_rulers.m_nTickLineWidth; break;
    // Answers the smallest of the three widths: 1, 2 and 3 give 1. After a set through this same
    // id all three are equal and the answer is that common width. The int{} braces give the list
    // one element type, which std::min needs.
    case e2DIntParamLineWidthAll:
        *val = std::min({int{m_rc.GetLineWidthParam()}, int{m_rulers.m_nDimLineWidth}, int{m_rulers.m_nTickLineWidth}});
        break;
    // Only the chain's offset is read, because SetIntParam writes the chain's and the overall
    // line's offsets together.
    case e2DIntParamDimensionTextToLinePixelsHor: *val = m_rulers.Side(0).m_chain.m_nTextOffset; break;
    case e2DIntParamDimensionTextToLinePixelsVert: *val = m_rulers.Side(1).m_chain.m_nTextOffset; break;
    case e2DIntParamBreakLineWidth: *val = m_rulers.m_nBreakLineWidth; break;
    case e2DIntParamBreakLineStyle: *val = m_rulers.m_nBreakLineStyle; break;
    case e2DIntParamNewItemLineStyle: *val = m_nNewItemLineStyle; break;
    case e2DIntParamDimensionLineStyle: *val = m_rulers.m_nDimLineStyle; break;
    case e2DIntParamUserData: *val = m_nUserData; break;
    default:
        // Messages are cleared only on this path, so a successful read leaves earlier ones in
        // place.
        theState.ClearMessages();
        return Unknown(kUnknownInt);
    }
    return S_OK;
}

// Checks the raw int against the limits of its id and only then stores it. Each test comes before
// its assignment, so a refused value leaves the setting as it was.
HRESULT Derived2DViewCtxt::SetIntParam(int id, int val)
{
    // Runs before the id is looked at, so a successful set drops earlier messages too.
    theState.ClearMessages();
    // Keeps the chain's and the overall line's text offsets of one side equal. The getter reads
    // the chain's alone, so writing just one of them would make its answer wrong for the other.
    const auto setOffset = [&](int nSide) {
        m_rulers.Side(nSide).m_chain.m_nTextOffset = m_rulers.Side(nSide).m_overall.m_nTextOffset = val;
    };
    switch (id) {
    case e2DIntParamGeomType:
        if (val != e2DViewGeometryTypeProjection && val != e2DViewGeometryTypeIntersection)
            return Refuse(kBadGeomType);
        m_nGeometryType = val;
        break;
    // The four ids share one test, and the conditions below then pick the targets. The "all" id
    // matches each of them, so 2 goes to all three widths, while the tick id changes the tick
    // width only.
    case e2DIntParamLineWidth:
    case e2DIntParamDimentionLineWidth:
    case e2DIntParameIntParamTickLineWidth:
    case e2DIntParamLineWidthAll:
        if (val <= 0)
            return Refuse(kBadLineWidth);
        if (id == e2DIntParamLineWidth || id == e2DIntParamLineWidthAll)
            m_rc.SetLineWidthParam(LowByte(val));
        if (id == e2DIntParamDimentionLineWidth || id == e2DIntParamLineWidthAll)
            m_rulers.m_nDimLineWidth = LowByte(val);
        if (id == e2DIntParameIntParamTickLineWidth || id == e2DIntParamLineWidthAll)
            m_rulers.m_nTickLineWidth = LowByte(val);
        break;
    case e2DIntParamDimensionTextToLinePixelsHor:
    case e2DIntParamDimensionTextToLinePixelsVert:
        if (val < 0)
            return Refuse(kBadTextDistance);
        // Side 0 serves the horizontal ids and side 1 the vertical ones, as in the getters and for
        // the tick distances.
        setOffset(id == e2DIntParamDimensionTextToLinePixelsHor ? 0 : 1);
        break;
    case e2DIntParamBreakLineWidth:
        if (val <= 0)
            return Refuse(kBadBreakWidth);
        m_rulers.m_nBreakLineWidth = LowByte(val);
        break;
    case e2DIntParamBreakLineStyle:
        // The break style has no upper limit here, unlike the two styles below, which also stop at
        // kMaxPenStyle.
        if (val < 0)
            return Refuse(kBadBreakStyle);
        m_rulers.m_nBreakLineStyle = LowByte(val);
        break;
    case e2DIntParamNewItemLineStyle:
        if (val < 0 || val > kMaxPenStyle)
            return Refuse(kBadNewItemStyle);
        m_nNewItemLineStyle = LowByte(val);
        break;
    case e2DIntParamDimensionLineStyle:
        if (val < 0 || val > kMaxPenStyle)
            return Refuse(kBadDimStyle);
        m_rulers.m_nDimLineStyle = LowByte(val);
        break;
    // The host's own number is kept as a full int: no value is refused and nothing is masked off.
    case e2DIntParamUserData:
        m_nUserData = val;
        break;
    default:
        return Unknown(kUnknownInt);
    }
    return S_OK;
}

// --- Doubles ---

HRESULT Derived2DViewCtxt::GetDoubleParam(int id, double* val)
{
    // The value is gathered in a local, so the id is checked even when val is null. A null val
    // with a known id is then simply S_OK.
    double v = 0;
    switch (id) {
    case e2DDoubleParamMinTickDistHor: v = m_rulers.Side(0).m_dMinTickDist; break;
    case e2DDoubleParamMinTickDistVert: v = m_rulers.Side(1).m_dMinTickDist; break;
    case e2DDoubleParamBreak: v = m_rulers.GetBreakParam(); break;
    // Returns ahead of the common write, so the id counts as known but *val keeps whatever the
    // caller had in it. SetDoubleParam likewise accepts the id and stores nothing.
    case e2DDoubleLineWidenFactor: return S_OK;
    case e2DDoubleTickSizeFactor: v = m_rulers.GetTickSizeFactor(); break;
    case e2DDoubleBreakRatio: v = m_rulers.m_fBreakGapRatio; break;
    case e2DDoubleMinAngleEdgeCurve: v = m_dMinEdgeCurveAngle; break;
    case e2DDoubleMaxAngleEdgeCurve: v = m_dMaxEdgeCurveAngle; break;
    default:
        return Unknown(kUnknownDouble);
    }
    if (val)
        *val = v;
    return S_OK;
}

// Only the id can be refused here: values are passed on without a range test in this method.
HRESULT Derived2DViewCtxt::SetDoubleParam(int id, double val)
{
    switch (id) {
    case e2DDoubleParamMinTickDistHor: m_rulers.Side(0).m_dMinTickDist = val; break;
    case e2DDoubleParamMinTickDistVert: m_rulers.Side(1).m_dMinTickDist = val; break;
    case e2DDoubleParamBreak:
        m_rulers.SetBreakParam(val);
        // The break position, the break ratio and the break switch in SetBoolParam all clear this
        // flag. The tick and angle settings leave it alone.
        m_bLaidOut = false;
        break;
    case e2DDoubleLineWidenFactor: break;
    case e2DDoubleTickSizeFactor: m_rulers.SetTickSizeFactor(val); break;
    // This id can be set but not read: GetDoubleParam has no case for it and answers it as
    // unknown.
    case e2DDoubleRulersDistFactor: m_rulers.SetRulersDistFactor(val); break;
    case e2DDoubleBreakRatio:
        // The value passes through float, so a read gives back the nearest float rather than the
        // exact double: 0.1 returns as about 0.1000000015.
        m_rulers.m_fBreakGapRatio = static_cast<float>(val);
        m_bLaidOut = false;
        break;
    case e2DDoubleMinAngleEdgeCurve: m_dMinEdgeCurveAngle = val; break;
    case e2DDoubleMaxAngleEdgeCurve: m_dMaxEdgeCurveAngle = val; break;
    default:
        return Unknown(kUnknownDouble);
    }
    return S_OK;
}

// --- Booleans ---

HRESULT Derived2DViewCtxt::GetBoolParam(int id, VARIANT_BOOL* val)
{
    // Collected as a plain bool and converted once at the end, since COM's true is -1 and not 1.
    // As with the doubles, the id is checked even when val is null.
    bool b = false;
    switch (id) {
    case e2DBoolParamShowAngles: b = ShowAngles(m_rc); break;
    case e2DBoolParamShowRulersOrGrid: b = ShowRulersOrGrid(m_rc); break;
    case e2DBoolParamShowGrid: b = ShowGrid(m_rc); break;
    case e2DBoolParamShowSideAnnot: b = m_bShowSideAnnotation; break;
    case e2DBoolParamShowAxesAnnot: b = m_bShowAxesAnnotation; break;
    case e2DBoolParamBreakLongDimension: b = m_rulers.m_bBreakEnabled; break;
    case e2DBoolParamEnableHorPan: b = m_rc.m_bPanX; break;
    case e2DBoolParamEnableVertPan: b = m_rc.m_bPanY; break;
    case e2DBoolParamEnableZoom: b = m_rc.m_bZoom; break;
    case e2DBoolParamInterpolation: b = m_bInterpolation; break;
    case e2DBoolParamRemoveTesselation: b = m_bRemoveTessellation; break;
    case e2DBoolParamDetectCurves: b = m_bDetectCurves; break;
    // The comparison turns any nonzero stored value into true for this setting and the two
    // alignment ones.
    case e2DBoolParamMarginsWRTGeometry: b = MarginsWrtGeometry(m_rc) != 0; break;
    case e2DBoolParamSetupHorAlignment: b = SetupHorAlignment(m_rc) != 0; break;
    case e2DBoolParamSetupVertAlignment: b = SetupVertAlignment(m_rc) != 0; break;
    case e2DBoolParamRulersAllSides: b = m_rulers.IsAllSides(); break;
    case e2DBoolParamApplyToAll: b = m_bApplyToAll; break;
    case e2DBoolParamShowAnnotationIsolatedItems: b = ShowIsolatedAnnotation(m_rc); break;
    case e2DBoolParamDetectEdgeCurves: b = DetectEdgeCurves(m_rc); break;
    default:
        return Unknown(kUnknownBool);
    }
    if (val)
        *val = ToVariantBool(b);
    return S_OK;
}

// Mirrors GetBoolParam id for id. The helpers taking m_rc yield something assignable, so the same
// call that reads a setting there writes it here.
HRESULT Derived2DViewCtxt::SetBoolParam(int id, VARIANT_BOOL val)
{
    // Any nonzero value counts as true, so a host passing 1 instead of VARIANT_TRUE (-1) gets the
    // same result.
    const bool b = val != 0;
    switch (id) {
    case e2DBoolParamShowAngles: ShowAngles(m_rc) = b; break;
    case e2DBoolParamShowRulersOrGrid: ShowRulersOrGrid(m_rc) = b; break;
    case e2DBoolParamShowGrid: ShowGrid(m_rc) = b; break;
    case e2DBoolParamShowSideAnnot: m_bShowSideAnnotation = b; break;
    case e2DBoolParamShowAxesAnnot: m_bShowAxesAnnotation = b; break;
    case e2DBoolParamBreakLongDimension:
        m_rulers.SetBreakEnabled(b);
        m_bLaidOut = false;
        break;
    case e2DBoolParamEnableHorPan: m_rc.m_bPanX = b; break;
    case e2DBoolParamEnableVertPan: m_rc.m_bPanY = b; break;
    case e2DBoolParamEnableZoom: m_rc.m_bZoom = b; break;
    case e2DBoolParamInterpolation: m_bInterpolation = b; break;
    case e2DBoolParamRemoveTesselation: m_bRemoveTessellation = b; break;
    case e2DBoolParamDetectCurves: m_bDetectCurves = b; break;
    case e2DBoolParamMarginsWRTGeometry: MarginsWrtGeometry(m_rc) = b; break;
    case e2DBoolParamSetupHorAlignment: SetupHorAlignment(m_rc) = b; break;
    case e2DBoolParamSetupVertAlignment: SetupVertAlignment(m_rc) = b; break;
    case e2DBoolParamRulersAllSides: m_rulers.SetAllSides(b); break;
    // Setting this recolours nothing by itself. SetColorParam looks at it the next time a default
    // colour is set.
    case e2DBoolParamApplyToAll: m_bApplyToAll = b; break;
    case e2DBoolParamShowAnnotationIsolatedItems: ShowIsolatedAnnotation(m_rc) = b; break;
    case e2DBoolParamDetectEdgeCurves: DetectEdgeCurves(m_rc) = b; break;
    default:
        theState.PushError(kUnknownBool);
        return DISP_E_PARAMNOTOPTIONAL;
    }
    return S_OK;
}

// --- Colours ---

HRESULT Derived2DViewCtxt::GetColorParam(int id, float* red, float* green, float* blue, float*)
{
    // Points at the stored bytes themselves, which BytesToComponents turns into the three outputs.
    // The unnamed fourth output is never written.
    const BYTE* rgb = nullptr;
    switch (id) {
    case e2DColorParamDefaultItems: rgb = DefaultItemColor(m_rc); break;
    case e2DColorParamDefaultChildren: rgb = ChildrenColor(m_rc); break;
    case e2DColorParamRulerLines: rgb = m_rulers.m_rgbRulerLine; break;
    case e2DColorParamRulerText: rgb = m_rulers.m_rgbRulerText; break;
    case e2DColorParamBreakLine: rgb = m_rulers.m_rgbBreakLine; break;
    case e2DColorOrientationText: rgb = MakeCaption()->GetColor(); break;
    case kColorParamStroke: rgb = m_rc.m_rgbStroke; break;
    default:
        // Unknown colour ids are told apart by the result code alone: no message is pushed here,
        // unlike for the other kinds.
        return DISP_E_BADINDEX;
    }
    BytesToComponents(rgb, red, green, blue);
    return S_OK;
}

// Converts the components to bytes once, then stores them by id. The fourth component is ignored.
HRESULT Derived2DViewCtxt::SetColorParam(int id, float red, float green, float blue, float)
{
    const BYTE rgb[3] = {ComponentToByte(red), ComponentToByte(green), ComponentToByte(blue)};
    switch (id) {
    case e2DColorParamDefaultItems:
        std::copy_n(rgb, 3, DefaultItemColor(m_rc));
        // The default is stored in either case. Only with "apply to all" on does the colour also
        // go to the items, and the flag then records that this was done.
        if (m_bApplyToAll) {
            m_items.SetColor(rgb, SceneItem2D::eTypeNetwork, false);
            m_bItemColorApplied = true;
        }
        break;
    case e2DColorParamDefaultChildren:
        std::copy_n(rgb, 3, ChildrenColor(m_rc));
        // Same two steps as for the items' colour, but aimed at eTypeText and recorded in its own
        // flag.
        if (m_bApplyToAll) {
            m_items.SetColor(rgb, SceneItem2D::eTypeText, false);
            m_bChildrenColorApplied = true;
        }
        break;
    case e2DColorParamRulerLines: std::copy_n(rgb, 3, m_rulers.m_rgbRulerLine); break;
    case e2DColorParamRulerText: std::copy_n(rgb, 3, m_rulers.m_rgbRulerText); break;
    case e2DColorParamBreakLine: std::copy_n(rgb, 3, m_rulers.m_rgbBreakLine); break;
    case e2DColorOrientationText: MakeCaption()->SetColor(rgb); break;
    case kColorParamStroke: std::copy_n(rgb, 3, m_rc.m_rgbStroke); break;
    default:
        return DISP_E_BADINDEX;
    }
    return S_OK;
}

// --- Interfaces ---

HRESULT Derived2DViewCtxt::GetParam(int id, VARIANT* param)
{
    if (!param)
        return S_OK;
    IUnknown* pUnknown = nullptr;
    HRESULT hr = S_OK;
    // QueryInterface takes the reference that is later handed over in the variant, so the caller
    // must release it. The auto parameter lets one lambda serve unrelated object types.
    const auto answer = [&](auto* pObject) {
        hr = pObject->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown));
    };
    switch (id) {
    case e2DIUnknownParamChildrenFont: answer(&m_xFont); break;
    case e2DIUnknownParamDimensionsFont: answer(m_rulers.GetFontPart()); break;
    case e2DIUnknownParamSideAnnotationFont:
        MakeCaption();
        // The caption's font part is reached only here: it answers IUnknown with the view, so it is handed out
        // itself.
        pUnknown = &m_xFontSide;
        pUnknown->AddRef();
        break;
    case e2DIUnknownParamHorVisibleRange:
        pUnknown = &m_xRangeX;
        // No QueryInterface runs on this path, so the caller's reference has to be added by hand.
        pUnknown->AddRef();
        break;
    case e2DIUnknownParamVertVisibleRange:
        pUnknown = &m_xRangeY;
        pUnknown->AddRef();
        break;
    case e2DIUnknownParamDrawingBounds: {
        // The bounds are worked out anew for each request and put in a new object, so two requests
        // get two objects. The visible ranges above are members of the view instead.
        RangeR12D box;
        m_rulers.GetDrawingBounds(box);
        answer(new Range2DOI(box));
        break;
    }
    case e2DIUnknownParamBreakRange: answer(RangeR1OI::Attach(m_rulers.m_breakReal, &m_x2DView)); break;
    case e2DIUnknownParamBreakGap: answer(RangeR1OI::Attach(m_rulers.m_breakDisplay, &m_x2DView)); break;
    default:
        return Unknown(kUnknownParam);
    }
    // Leaves before the variant is touched, so on failure the caller's variant is unchanged.
    if (FAILED(hr) || !pUnknown)
        return E_UNEXPECTED;
    // VariantInit releases nothing, so a variant that still owns something must be cleared by the
    // caller beforehand.
    VariantInit(param);
    param->vt = VT_UNKNOWN;
    param->punkVal = pUnknown;
    return S_OK;
}

// --- Counts, and the kinds not carried ---

HRESULT Derived2DViewCtxt::GetParamCount(EWQType type, int* count) const
{
    if (!count)
        return S_OK;
    // Indexed by EWQType, so the order must follow that enumeration; a 0 marks an entry without
    // parameters. The extra 1 for colours is kColorParamStroke, which lies just past the library's
    // list.
    static constexpr int kCounts[] = {0, e2DDoubleParamCount, 0, e2DIntParamCount, 0, 0,
                                      e2DBoolParamCount, e2DIUnknownParamCount, e2DColorParamCount + 1};
    *count = 0;
    // eWQTypeNULL asks for the total over all kinds. A type outside the enumeration's range gets 0
    // and still S_OK.
    if (type == eWQTypeNULL) {
        for (int c : kCounts)
            *count += c;
    } else if (type > eWQTypeNULL && type <= eWQTypeColor) {
        *count = kCounts[type];
    }
    return S_OK;
}

// The id is not examined and the output is not written, so the caller's BSTR stays as it was.
HRESULT Derived2DViewCtxt::GetStringParam(int, BSTR*) { return kHrNotImplemented; }
HRESULT Derived2DViewCtxt::SetStringParam(int, LPCSTR) { return kHrNotImplemented; }
HRESULT Derived2DViewCtxt::SetParam(int, VARIANT*) { return kHrNotImplemented; }

// --- The parts ---

HRESULT Derived2DViewCtxt::XWQContext::QueryInterface(REFIID riid, void** ppvObject)
{
    Derived2DViewCtxt* pView = GetOwner();
    // This part answers IDraw and IWQContext itself and passes other interfaces to the view's own
    // QueryInterface.
    return platform::ComQueryPart(riid, ppvObject, {{IID_IDraw, &pView->m_xDraw}, {IID_IWQContext, this}},
                                  [pView](REFIID riidAsked, void** ppv) { return pView->QueryInterface(riidAsked, ppv); });
}

}  // namespace ZQ
