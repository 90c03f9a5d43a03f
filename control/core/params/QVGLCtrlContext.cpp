/*
 * Answers a host's reads and writes of numbered parameters, grouped by type. A call checks the id,
 * and where needed the range, then goes to one of several places: the shared theStatePlexim, a
 * field of this context, or m_pHost for settings that live in the control. Most calls first clear
 * the messages in theState, so that a refusal leaves only its own. A missing host is tolerated
 * throughout. The context keeps no reference count of its own but uses its owner's.
 */
#include "control/core/params/QVGLCtrlContext.h"

#include <cstring>

#include "control/base/ParamAnswers.h"
#include "control/view2d/ColorBytes.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/module/PleximState.h"
#include "platform/com/BSTR.h"
#include "platform/com/Variant.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(QVGLCtrlContext, RefObj)

using namespace params;

namespace {

constexpr const char* kBadBackground = "Valid values for background type are: 0 - Flat, 1 - Gradient";
constexpr const char* kBadDeviation = "Values for DeviationFactor must be in range [0.001, 1000.0]";
constexpr const char* kBadTolerance = "Values for PointLocationTolerance must be in range [0.0, 100.0]";

// How many parameters of each EWQType a host may address (the null type 0 is the total).
constexpr int kCounts[eWQTypeColor + 1] = {0, 2, 0, 8, 0, QVGLCtrlContext::kStringParamCount,
                                           QVGLCtrlContext::kBoolParamCount, 1, QVGLCtrlContext::kColorParamCount};

// Both ends are widened by kRangeTolerance so that a limit blurred by rounding still passes. The
// value is not clamped, so the host may receive one just outside the limits. A NaN fails both
// comparisons and is refused.
bool InRange(double d, double dMin, double dMax)
{
    return d >= dMin - QVGLCtrlContext::kRangeTolerance && d <= dMax + QVGLCtrlContext::kRangeTolerance;
}

// Whether a get (a set) knows the bool id: precise picking neither, the dual-view update and mode one way each.
bool KnownBoolGet(int id)
{
    return id >= 0 && id < QVGLCtrlContext::kBoolParamCount && id != e3DBoolParamPrecisePointPicking &&
           id != e3DBoolParamUpdateDualView;
}

bool KnownBoolSet(int id)
{
    return id >= 0 && id < QVGLCtrlContext::kBoolParamCount && id != e3DBoolParamPrecisePointPicking &&
           id != e3DBoolParamDualMode;
}

}  // namespace

// --- Identity and count ---

HRESULT QVGLCtrlContext::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IWQContext, &m_xWQContext}, {IID_IWQContext2, &m_xWQContext2}});
}

// Counting is passed to the owner, so a reference to the context keeps the control alive, not this
// object separately. Without an owner nothing is counted and the answer is 0.
ULONG QVGLCtrlContext::AddRef() { return m_pOwner ? m_pOwner->ExternalAddRef() : 0; }

ULONG QVGLCtrlContext::Release() { return m_pOwner ? m_pOwner->ExternalRelease() : 0; }

HRESULT QVGLCtrlContext::XWQContext::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The reference is added before the pointer is handed out, and the caller must release it. For
    // other ids the output is set to null.
    if (riid == IID_IWQContext || riid == IID_IUnknown) {
        *ppvObject = static_cast<IWQContext*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// --- Counts ---

HRESULT QVGLCtrlContext::GetParamCount(int type, int* count) const
{
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    // The null type asks for the sum of the table: 2 + 8 + 1 plus the string, bool and colour
    // counts. A type outside the table gets a count of 0 with S_OK, and the range test keeps the
    // index within kCounts.
    if (type == eWQTypeNULL) {
        int nTotal = 0;
        for (int n : kCounts)
            nTotal += n;
        *count = nTotal;
    } else {
        *count = (type > eWQTypeNULL && type <= eWQTypeColor) ? kCounts[type] : 0;
    }
    return S_OK;
}

// --- Integers ---

HRESULT QVGLCtrlContext::GetIntParam(int id, int* val)
{
    // The background type alone has always taken a null output as asking for nothing.
    if (!val)
        return id == e3DIntParamBackgroundType ? S_OK : DISP_E_PARAMNOTOPTIONAL;
    switch (id) {
    // The digits and snap distances come from shared state, so they are answered even without a
    // host.
    case e3DIntParamMeasurementDigits: *val = theStatePlexim.m_nDigits; return S_OK;
    case e3DIntParamSnapToPointDistance: *val = theStatePlexim.m_nSnapDist[PleximState::kSnapToPoint]; return S_OK;
    case e3DIntParamSnapToLineDistance: *val = theStatePlexim.m_nSnapDist[PleximState::kSnapToLine]; return S_OK;
    case e3DIntParamBackgroundType:
    case e3DIntParamMeasurementStyle:
    case e3DIntParamMeshAutoUpdateFull:
    case e3DIntParamMeshAutoUpdateMedium: {
        // If the host is missing or does not have the setting, *val keeps what the caller put
        // there and the result is still S_OK, so the result alone does not prove that a value was
        // read.
        int n = 0;
        if (m_pHost && m_pHost->GetIntSetting(id, n))
            *val = n;
        return S_OK;
    }
    default:
        // Messages are cleared only for an unknown id; reading a known one leaves earlier messages
        // in place, unlike GetDoubleParam and GetBoolParam.
        theState.ClearMessages();
        return Unknown(kUnknownInt);
    }
}

HRESULT QVGLCtrlContext::SetIntParam(int id, int val)
{
    theState.ClearMessages();
    switch (id) {
    // Only the low byte is kept, without a range check: 300 is stored as 44.
    case e3DIntParamMeasurementDigits: theStatePlexim.m_nDigits = static_cast<BYTE>(val & 0xFF); return S_OK;
    case e3DIntParamSnapToPointDistance: theStatePlexim.m_nSnapDist[PleximState::kSnapToPoint] = val; return S_OK;
    case e3DIntParamSnapToLineDistance: theStatePlexim.m_nSnapDist[PleximState::kSnapToLine] = val; return S_OK;
    case e3DIntParamBackgroundType:
        // Checked before the shared branch below, so that only 0 or 1 falls through to the host.
        if (val != 0 && val != 1)
            return Refuse(kBadBackground);
        [[fallthrough]];
    case e3DIntParamMeasurementStyle:
    case e3DIntParamMeshAutoUpdateFull:
    case e3DIntParamMeshAutoUpdateMedium:
    case kIntParamOverlayUpdate:
        if (m_pHost)
            m_pHost->SetIntSetting(id, val);
        return S_OK;
    default:
        return Unknown(kUnknownInt);
    }
}

// --- Doubles ---

HRESULT QVGLCtrlContext::GetDoubleParam(int id, double* val)
{
    theState.ClearMessages();
    // Tested before the id, so a null output succeeds even for an unknown id.
    if (!val)
        return S_OK;
    if (id != e3DDoubleParamDeviationFactor && id != kDoubleParamPointTolerance)
        return Unknown(kUnknownDouble);
    double d = 0;
    // Without an answer from the host, the deviation factor reads as kNoDeviationFactor, while the
    // point tolerance leaves *val untouched.
    if (m_pHost && m_pHost->GetDoubleSetting(id, d))
        *val = d;
    else if (id == e3DDoubleParamDeviationFactor)
        *val = kNoDeviationFactor;
    return S_OK;
}

HRESULT QVGLCtrlContext::SetDoubleParam(int id, double val)
{
    theState.ClearMessages();
    if (id == e3DDoubleParamDeviationFactor) {
        if (!InRange(val, kMinDeviationFactor, kMaxDeviationFactor))
            return Refuse(kBadDeviation);
    } else if (id == kDoubleParamPointTolerance) {
        if (!InRange(val, kMinPointTolerance, kMaxPointTolerance))
            return Refuse(kBadTolerance);
    } else {
        return Unknown(kUnknownDouble);
    }
    if (m_pHost)
        m_pHost->SetDoubleSetting(id, val);
    return S_OK;
}

// --- Booleans ---

bool* QVGLCtrlContext::OwnFlag(int id)
{
    // Gives the address of the field, so GetBoolParam and SetBoolParam share one mapping. Null
    // means that the setting belongs to the host; a new flag kept in this context needs only a
    // case here, provided its id passes the known-id tests.
    switch (id) {
    case e3DBoolParamClosedSurfaceHint: return &m_bClosedSurfaceHint;
    case e3DBoolParamGridInteractiveDefault: return &m_bGridInteractiveDefault;
    case e3DBoolParamGridUseAngleMeasurementDefault: return &m_bGridUseAngleDefault;
    case e3DBoolParamExplorerSelectionNotify: return &m_bExplorerSelectionNotify;
    default: return nullptr;
    }
}

HRESULT QVGLCtrlContext::GetBoolParam(int id, VARIANT_BOOL* val)
{
    theState.ClearMessages();
    if (!val)
        return S_OK;
    if (!KnownBoolGet(id))
        return Unknown(kUnknownBool);
    if (const bool* pFlag = OwnFlag(id)) {
        *val = ToVariantBool(*pFlag);
        return S_OK;
    }
    bool b = false;
    // A setting that is not there reads as false (the measurement flags without measurement data).
    if (m_pHost)
        m_pHost->GetBoolSetting(id, b);
    *val = ToVariantBool(b);
    return S_OK;
}

HRESULT QVGLCtrlContext::SetBoolParam(int id, VARIANT_BOOL val)
{
    theState.ClearMessages();
    if (!KnownBoolSet(id))
        return Unknown(kUnknownBool);
    // Looks at the 16 bits of a VARIANT_BOOL and takes anything but zero as true: VARIANT_TRUE,
    // which is -1, gives 0xFFFF, and a plain 1 counts as well.
    const bool b = (static_cast<unsigned>(val) & 0xFFFFu) != 0;
    if (bool* pFlag = OwnFlag(id))
        *pFlag = b;
    else if (m_pHost)
        m_pHost->SetBoolSetting(id, b);
    return S_OK;
}

// --- Strings ---

HRESULT QVGLCtrlContext::GetStringParam(int id, BSTR* val)
{
    theState.ClearMessages();
    if (!val)
        return DISP_E_PARAMNOTOPTIONAL;
    if (id < 0 || id >= kStringParamCount)
        return Unknown(kUnknownString);
    // Starts empty, so a setting the host does not have is returned as an allocated empty string,
    // not as null. The caller owns the BSTR and frees it.
    CString s;
    if (id == kStringParamUnits)
        s = theStatePlexim.m_sUnits;
    else if (m_pHost)
        m_pHost->GetStringSetting(id, s);
    *val = platform::SysAllocStringUtf8(s.GetString());
    return *val ? S_OK : E_OUTOFMEMORY;
}

HRESULT QVGLCtrlContext::SetStringParam(int id, LPCSTR val)
{
    theState.ClearMessages();
    switch (id) {
    case kStringParamUnits:
        // Null is stored as an empty string, whereas the model text and the default extension
        // refuse null.
        theStatePlexim.m_sUnits = val ? val : "";
        return S_OK;
    case kStringParamModelText:
        // Null has to be ruled out before strlen reads the text. Text that is too short is turned
        // away before the host sees it.
        if (!val || std::strlen(val) < kMinModelTextLength)
            return DISP_E_PARAMNOTOPTIONAL;
        break;
    case kStringParamDefaultExt:
        if (!val || !*val)
            return DISP_E_PARAMNOTOPTIONAL;
        break;
    default:
        return Unknown(kUnknownString);
    }
    if (m_pHost)
        m_pHost->SetStringSetting(id, CString(val));
    return S_OK;
}

// --- The variant parameter: the sub-context ---

HRESULT QVGLCtrlContext::GetParam(int id, VARIANT* param)
{
    theState.ClearMessages();
    if (!param)
        return S_OK;
    if (id != 0)
        return Unknown(kUnknownParam);
    // Built on the first request and kept, so later calls hand out the same sub-context with
    // whatever was changed in it. Its bool parameters all start as true.
    if (!m_pSubContext) {
        auto pSub = std::make_unique<WQContext>(m_pOwner);
        pSub->SetParamCount(eWQTypeBool, WQContext::kBoolCapacity);
        for (int i = 0; i < WQContext::kBoolCapacity; ++i)
            pSub->SetBool(i, true);
        m_pSubContext = std::move(pSub);
    }
    // QueryInterface adds the reference that travels in the VARIANT; the caller releases it,
    // usually by VariantClear.
    IUnknown* pUnk = nullptr;
    if (FAILED(m_pSubContext->QueryInterface(IID_IWQContext, reinterpret_cast<void**>(&pUnk))))
        return E_UNEXPECTED;
    // VariantInit overwrites without freeing, so anything the VARIANT held before must already
    // have been cleared by the caller.
    VariantInit(param);
    param->vt = VT_UNKNOWN;
    param->punkVal = pUnk;
    return S_OK;
}

HRESULT QVGLCtrlContext::SetParam(int, VARIANT*) { return kNotImplemented; }

// --- Colours ---

HRESULT QVGLCtrlContext::GetColorParam(int id, float* red, float* green, float* blue, float* alpha)
{
    if (id < 0 || id >= kColorParamCount)
        return DISP_E_BADINDEX;
    if (id == kColorParamControl && !m_pOwner)
        return E_UNEXPECTED;
    // Starts at zero, so a component the host does not fill in, such as the alpha of a setting
    // without one, reads as 0. Each output pointer may be null.
    float rgba[4] = {0, 0, 0, 0};
    if (m_pHost && m_pHost->GetColorSetting(id, rgba)) {
        float* out[4] = {red, green, blue, alpha};
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] = rgba[i];
    } else if (id == kColorParamOwn) {
        // Falls back on the bytes kept by SetColorParam; alpha is not written on this path. For
        // other ids without an answer from the host, the outputs stay untouched and the result is
        // S_OK.
        view2d::BytesToComponents(m_color, red, green, blue);
    }
    return S_OK;
}

HRESULT QVGLCtrlContext::SetColorParam(int id, float red, float green, float blue, float alpha)
{
    if (id < 0 || id >= kColorParamCount)
        return DISP_E_BADINDEX;
    if (id == kColorParamControl && !m_pOwner)
        return E_UNEXPECTED;
    // The own colour is kept here as bytes and also offered to the host below, so it can be read
    // back when the host has no such setting.
    if (id == kColorParamOwn) {
        m_color[0] = view2d::ComponentToByte(red);
        m_color[1] = view2d::ComponentToByte(green);
        m_color[2] = view2d::ComponentToByte(blue);
    }
    const float rgba[4] = {red, green, blue, alpha};
    if (m_pHost)
        m_pHost->SetColorSetting(id, rgba);
    return S_OK;
}

}  // namespace ZQ
