/*
 * Gives COM callers a 2D frame to set, read, move and use for converting points, vectors, lines
 * and other frames. The interface methods fetch the frame from the owning wrapper and run their
 * work inside a WrapperCall, mostly through the shared helpers for reading, axis setting and
 * transforming. Frames arriving as interfaces are resolved by FrameOf, which accepts this wrapper
 * class and its descendants, so another implementation of IFrame2d_ZQ yields no frame. A wrapper
 * either owns its frame or refers to one, and in the second case changes made here reach that
 * frame's other users.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Frame2dOI.h"

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/Lineal2dOI.h"
#include "siblings/wqcore32/Dictionary.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Frame2dOI, ObjectZQ)

namespace {
Point2D ToPoint(const ZQ2D& v) { return Point2D(v.x[0], v.x[1]); }
// Only the coordinates travel out; the point's flags are not part of the caller's structure.
void ToZQ2D(const Point2D& p, ZQ2D& v)
{
    v.x[0] = p.m_x;
    v.x[1] = p.m_y;
}

// Copies one of the frame's points or axes (read(frame)) out to the caller.
template <class Read>
HRESULT ReadZQ2D(const Frame2D* pFrame, ZQ2D* value, Read read)
{
    return WrapperCall().Object(pFrame).Need(value).Run([&] { ToZQ2D(read(*pFrame), *value); });
}

// Takes a caller's axis as the frame's x axis (toXAxis(value) turns it into that), refusing one near zero.
template <class ToXAxis>
HRESULT SetXAxis(Frame2D* pFrame, const ZQ2D* value, ToXAxis toXAxis)
{
    return WrapperCall().Object(pFrame).Need(value).Run([&] {
        Point2D dir = toXAxis(*value);
        // The tolerance test refuses vectors that Normalize might still accept, such as (1e-9, 0).
        // An accepted (3, 4) is stored as (0.6, 0.8).
        if (dir.IsZero(Frame2dOI::kZeroDirTol) || !dir.Normalize())
            return DISP_E_PARAMNOTOPTIONAL;
        // Written only after both checks, so a refused axis leaves the frame as it was.
        pFrame->m_line.m_dir = dir;
        return S_OK;
    });
}

// Moves a caller's point or vector in place through one of the frame's transforms (transform(frame, p)).
template <class Transform>
HRESULT TransformZQ2D(const Frame2D* pFrame, ZQ2D* value, Transform transform)
{
    return WrapperCall().Object(pFrame).Need(value).Run([&] {
        // The transform runs on a copy, and the caller's value is overwritten once the result is
        // complete.
        Point2D p = ToPoint(*value);
        transform(*pFrame, p);
        ToZQ2D(p, *value);
    });
}

// Moves another frame into or out of this one; pOther is the frame behind the caller's interface.
HRESULT TransformFrame(const Frame2D* pFrame, Frame2D* pOther, bool bToLocal)
{
    // pOther is null when FrameOf did not recognise the caller's interface, so Need is given the
    // resolved frame and not the interface.
    return WrapperCall().Object(pFrame).Need(pOther).Run([&] {
        if (bToLocal)
            pFrame->ToLocal(*pOther);
        else
            pFrame->ToGlobal(*pOther);
    });
}
}  // namespace

// Under ZQ_LEGACY the new frame has no direction yet, so an axis has to be set before its
// transforms mean anything.
Frame2dOI::Frame2dOI() : m_pFrame(new Frame2D), m_bOwning(true) {}

// Ownership keeps its default of false; the frame must outlive this wrapper or at least its last
// use.
Frame2dOI::Frame2dOI(Frame2D* pFrame) : m_pFrame(pFrame) {}

Frame2dOI::~Frame2dOI()
{
    if (m_bOwning)
        delete m_pFrame;
}

HRESULT Frame2dOI::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryWrapper(riid, ppvObject, IID_IFrame2d_ZQ, &m_xFrame2d_ZQ);
}

// The class check must come before the cast, since the interface may belong to an unrelated
// object. Null also results when the wrapper itself holds no frame, so callers cannot tell the two
// cases apart.
Frame2D* Frame2dOI::FrameOf(IUnknown* pInterface)
{
    CObject* pObject = GetObjectIntern<CObject>(pInterface);
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(Frame2dOI)))
        return nullptr;
    return static_cast<Frame2dOI*>(pObject)->m_pFrame;
}

ThreeState_ZQ Frame2dOI::IsSame(ObjectZQ* pOther, Dictionary* pFilter)
{
    if (!pOther || !m_pFrame)
        return unknownZQ;
    IFrame2d_ZQ* pOtherFrame = nullptr;
    if (FAILED(pOther->QueryInterface(IID_IFrame2d_ZQ, reinterpret_cast<void**>(&pOtherFrame))) || !pOtherFrame)
        return unknownZQ;
    const Frame2D* pFrame = FrameOf(pOtherFrame);
    // The reference can go before the frame is compared: the frame pointer depends on pOther's
    // wrapper, which the caller holds during the call.
    pOtherFrame->Release();
    if (!pFrame)
        return unknownZQ;
    // Preset because the result of GetDouble is not looked at; without a matching entry this value
    // has to stand.
    double dTol = kSameTol;
    if (pFilter)
        pFilter->GetDouble(kToleranceEntry, dTol);
    return pFrame->IsSame(*m_pFrame, dTol) ? trueZQ : falseZQ;
}

// Copies values into the existing frame and keeps the pointer and ownership, so a frame merely
// referred to is changed for its owner too. The filter is ignored.
bool Frame2dOI::Copy(ObjectZQ* pOther, Dictionary*)
{
    if (!pOther || !pOther->IsKindOf(RUNTIME_CLASS(Frame2dOI)))
        return false;
    const Frame2D* pFrame = static_cast<Frame2dOI*>(pOther)->m_pFrame;
    if (!pFrame || !m_pFrame)
        return false;
    m_pFrame->Copy(*pFrame);
    return true;
}

ObjectZQ* Frame2dOI::Clone()
{
    // The default constructor gives the clone its own frame, so later changes to either wrapper's
    // frame do not reach the other.
    auto* pClone = new Frame2dOI;
    if (m_pFrame)
        pClone->m_pFrame->Copy(*m_pFrame);
    return pClone;
}

// Tries two routes. A line that offers IObject_ZQ and names itself a 2D line is sent the transform
// as an operation; otherwise the Lineal2D behind the interface is changed directly. A line with
// neither is refused with DISP_E_PARAMNOTOPTIONAL.
HRESULT Frame2dOI::TransformLine(ILine2d_ZQ* line, bool bToLocal)
{
    return WrapperCall().Object(m_pFrame).Need(line).Run([&]() -> HRESULT {
        // A line of another library transforms itself, given the frame.
        CComPtr<IObject_ZQ> spObject;
        if (line->QueryInterface(IID_IObject_ZQ, reinterpret_cast<void**>(spObject.Receive())) == S_OK) {
            if (!spObject)
                return DISP_E_PARAMNOTOPTIONAL;
            // One dictionary serves both operations: entries are read and set through the raw
            // pointer, while execute receives it through its interface.
            auto* pContext = new Dictionary;
            CComPtr<IDictionary_ZQ> spDictionary;
            pContext->QueryInterface(IID_IDictionary_ZQ, reinterpret_cast<void**>(spDictionary.Receive()));
            VARIANT_BOOL bSuccess = VARIANT_FALSE;
            // A failed query counts as "not such a line" and leads to the direct route below,
            // whatever the object wrote into the flag.
            if (FAILED(spObject->execute(const_cast<LPSTR>(kOpGetOiType), spDictionary, &bSuccess)))
                bSuccess = VARIANT_FALSE;
            CString strType;
            const bool bLine =
                bSuccess != VARIANT_FALSE && pContext->GetString(kOiTypeEntry, strType) && strType == kOiTypeLine;
            if (bLine) {
                // The entry carries the address of the live frame, not a copy, so the receiver
                // works with this wrapper's current origin and axis.
                pContext->SetPointer(kFrameEntry, m_pFrame);
                VARIANT_BOOL bDone = VARIANT_FALSE;
                spObject->execute(const_cast<LPSTR>(bToLocal ? kOpToLocal : kOpToGlobal), spDictionary, &bDone);
                return S_OK;
            }
        }
        Lineal2D* pLine = GetLineal2D(line);
        if (!pLine)
            return DISP_E_PARAMNOTOPTIONAL;
        if (bToLocal)
            m_pFrame->ToLocal(*pLine);
        else
            m_pFrame->ToGlobal(*pLine);
        return S_OK;
    });
}

// --- IFrame2d_ZQ ---

HRESULT Frame2dOI::XFrame2d_ZQ::Init(ZQ2D* origin, ZQ2D* directionX)
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Need(origin, directionX).Run([&] {
        Point2D dir = ToPoint(*directionX);
        // The direction is checked before either member is written, so a refusal leaves both
        // origin and axis unchanged. Normalize alone decides here; kZeroDirTol belongs to the axis
        // setters.
        if (!dir.Normalize())
            return DISP_E_PARAMNOTOPTIONAL;
        pFrame->m_line.m_origin = ToPoint(*origin);
        pFrame->m_line.m_dir = dir;
        return S_OK;
    });
}

HRESULT Frame2dOI::XFrame2d_ZQ::GetOrigin(ZQ2D* origin)
{
    return ReadZQ2D(GetOwner()->m_pFrame, origin, [](const Frame2D& frame) { return frame.GetOrigin(); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::SetOrigin(ZQ2D* origin)
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Need(origin).Run([&] { pFrame->m_line.m_origin = ToPoint(*origin); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::GetXDirection(ZQ2D* direction)
{
    return ReadZQ2D(GetOwner()->m_pFrame, direction, [](const Frame2D& frame) { return frame.GetXAxis(); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::SetXDirection(ZQ2D* direction)
{
    return SetXAxis(GetOwner()->m_pFrame, direction, ToPoint);
}

HRESULT Frame2dOI::XFrame2d_ZQ::GetYDirection(ZQ2D* direction)
{
    return ReadZQ2D(GetOwner()->m_pFrame, direction, [](const Frame2D& frame) {
        Point2D y;
        frame.GetYAxis(y);
        return y;
    });
}

HRESULT Frame2dOI::XFrame2d_ZQ::SetYDirection(ZQ2D* direction)
{
    // The x axis is the y axis turned by -90 degrees.
    return SetXAxis(GetOwner()->m_pFrame, direction, [](const ZQ2D& y) { return Point2D(y.x[1], -y.x[0]); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::Translate(ZQ2D* v)
{
    // Checks only the vector; Translate1 makes its own call, which covers the frame. The
    // components are in the frame's local coordinates.
    return WrapperCall().Need(v).Run([&] { return Translate1(v->x[0], v->x[1]); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::Translate1(double vx, double vy)
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Run([&] { pFrame->Translate(Point2D(vx, vy)); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::Rotate(double angle)
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Run([&] { pFrame->Rotate(angle); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::Reset()
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Run([&] {
        // Both values are spelled out because a default Frame2D has no direction under ZQ_LEGACY
        // and could not serve as the identity there.
        pFrame->m_line.m_origin = Point2D(0.0, 0.0);
        pFrame->m_line.m_dir = Point2D(1.0, 0.0);
    });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ResetOrientation()
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    // Unlike Reset, this keeps the origin.
    return WrapperCall().Object(pFrame).Run([&] { pFrame->m_line.m_dir = Point2D(1.0, 0.0); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::Copy(IFrame2d_ZQ* frame)
{
    Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Need(frame).Run([&] {
        // The source has to be one of these wrappers; another implementation of the interface is
        // refused before anything is copied.
        const Frame2D* pOther = FrameOf(frame);
        if (!pOther)
            return DISP_E_PARAMNOTOPTIONAL;
        pFrame->m_line.Copy(pOther->m_line);
        return S_OK;
    });
}

HRESULT Frame2dOI::XFrame2d_ZQ::Clone(IFrame2d_ZQ** copy)
{
    return WrapperCall().Object(GetOwner()->m_pFrame).Wanted(copy).Run([&] {
        // The cast holds because Clone creates a Frame2dOI. The caller's pointer is filled by the
        // clone's own QueryInterface, which adds the reference the caller must release.
        auto* pClone = static_cast<Frame2dOI*>(GetOwner()->Clone());
        return pClone->QueryInterface(IID_IFrame2d_ZQ, reinterpret_cast<void**>(copy));
    });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ToLocal(ZQ2D* point)
{
    // Points take the origin into account: with origin (5, 0) and x axis (1, 0), (7, 1) becomes
    // (2, 1).
    return TransformZQ2D(GetOwner()->m_pFrame, point, [](const Frame2D& frame, Point2D& p) { frame.ToLocal(p); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ToGlobal(ZQ2D* point)
{
    return TransformZQ2D(GetOwner()->m_pFrame, point, [](const Frame2D& frame, Point2D& p) { frame.ToGlobal(p); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ToLocalVector(ZQ2D* vector)
{
    // Vectors ignore the origin: in a frame at (5, 0) with x axis (1, 0), (7, 1) stays (7, 1).
    return TransformZQ2D(GetOwner()->m_pFrame, vector, [](const Frame2D& frame, Point2D& v) { frame.ToLocalVector(v); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ToGlobalVector(ZQ2D* vector)
{
    return TransformZQ2D(GetOwner()->m_pFrame, vector, [](const Frame2D& frame, Point2D& v) { frame.ToGlobalVector(v); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ToLocalLine(ILine2d_ZQ* line) { return GetOwner()->TransformLine(line, true); }

HRESULT Frame2dOI::XFrame2d_ZQ::ToGlobalLine(ILine2d_ZQ* line) { return GetOwner()->TransformLine(line, false); }

HRESULT Frame2dOI::XFrame2d_ZQ::ToLocalFrame(IFrame2d_ZQ* frame)
{
    // The outer call names no object, so that resolving the caller's interface already happens
    // inside Run; TransformFrame's own call then deals with both frames.
    return WrapperCall().Run([&] { return TransformFrame(GetOwner()->m_pFrame, FrameOf(frame), true); });
}

HRESULT Frame2dOI::XFrame2d_ZQ::ToGlobalFrame(IFrame2d_ZQ* frame)
{
    return WrapperCall().Run([&] { return TransformFrame(GetOwner()->m_pFrame, FrameOf(frame), false); });
}

// Answers E_NOTIMPL and leaves the frame untouched.
HRESULT Frame2dOI::XFrame2d_ZQ::Invert() { return E_NOTIMPL; }

HRESULT Frame2dOI::XFrame2d_ZQ::IsIdentity(double tolerance, VARIANT_BOOL* result)
{
    const Frame2D* pFrame = GetOwner()->m_pFrame;
    return WrapperCall().Object(pFrame).Wanted(result).Run([&] {
        *result = ToVariantBool(pFrame->IsIdentity(tolerance));
    });
}

}  // namespace ZQ
