/*
 * Exposes a strip to COM clients through several interface parts that share one wrapper, and hands
 * out further wrappers for single joints and segments. A call on a part fetches the strip from the
 * owner and runs its body inside a WrapperCall chain. Joints and segments go out through
 * HandOutItem, which looks in the list kept on the strip for a wrapper to reuse before it makes a
 * new one. Calls that can remove items place a PruneOnExit guard, so wrappers of departed items
 * are cut loose as the call ends. When the strip itself goes, ItemsStripGone makes the listed
 * wrappers forget both item and strip.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStripOI.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/LineElem.h"
#include "geometry2d/primitives/MLineOI.h"
#include "geometry2d/primitives/Point2DOI.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/NumArrayOI.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/StateBaseLib.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MLineStripOI, RefObj)

namespace {

// The strip's internal interface with one reference.
IStripIntern* HoldStrip(MLineStrip& strip)
{
    // The caller takes over the reference that QueryInterface adds, so the result has to be
    // attached to its holder; a plain CComPtr assignment would count it a second time.
    void* pIntern = nullptr;
    strip.QueryInterface(IID_IStripIntern, &pIntern);
    return static_cast<IStripIntern*>(pIntern);
}

// The connectors as the elements give them, for a strip whose list was emptied to be rebuilt.
void EnsureConnectors(MLineStrip& strip)
{
    // A strip with points but no elements is left alone: its connector list is the only record of
    // those points, and there is nothing to rebuild it from.
    if (!strip.IsEmpty() && strip.GetConnectors().IsEmpty())
        strip.UpdateState(true);
}

// Takes whether the change went through: true gives S_OK and false gives the refusal code.
HRESULT Refused(bool bDone) { return bDone ? S_OK : kHrChangeRefused; }

// The implementing object behind a client's interface when it is of class T.
template <class T>
T* ObjectOf(IUnknown* pInterface, CRuntimeClass* pClass)
{
    // The static_cast checks nothing itself, so pClass must be the runtime class of T. IsKindOf
    // also accepts derived classes, which lets a PointItem pass as a Point2DOI.
    auto* pObject = GetObjectIntern<CObject>(pInterface);
    return pObject && pObject->IsKindOf(pClass) ? static_cast<T*>(pObject) : nullptr;
}

}  // namespace

// --- The wrappers of joints and segments, one live one per item ---

// A joint's wrapper: it holds the strip (which vets its changes) and reaches its point only while the point is
// one of the strip's.
class MLineStripOI::PointItem final : public Point2DOI, public StripItemOI {
public:
    PointItem(MLineStrip& strip, Point2D* pPoint) : Point2DOI(pPoint), m_pOwner(&strip)
    {
        AttachStrip(HoldStrip(strip));
        // Being on the strip's list is what lets HandOutItem find this wrapper again and
        // PruneItems cut it loose.
        Register(strip, this);
    }
    PointItem(const PointItem&) = delete;
    PointItem& operator=(const PointItem&) = delete;
    ~PointItem() override
    {
        // The owner is null once StripGone has run, so a wrapper that outlives its strip does not
        // reach for the strip's list.
        if (m_pOwner)
            Unregister(*m_pOwner, this);
    }

    Point2D* GetPoint() const override
    {
        // The base keeps the pointer as it was given; membership is checked again on each call, so
        // a joint that has left the strip reads as null even before its wrapper is pruned.
        Point2D* pPoint = Point2DOI::GetPoint();
        return pPoint && m_pOwner && HoldsPoint(*m_pOwner, pPoint) ? pPoint : nullptr;
    }
    // Gives the stored pointer without the membership check. It serves as an identity to compare
    // during pruning and lookup, where going through GetPoint would search the strip once per
    // wrapper.
    const void* GetItem() const override { return Point2DOI::GetPoint(); }
    HRESULT QueryItem(REFIID riid, void** ppvObject) override { return QueryInterface(riid, ppvObject); }
    void CutLoose() override { ForgetPoint(); }
    void StripGone() override
    {
        ForgetPoint();
        ForgetStrip();
        m_pOwner = nullptr;
    }

private:
    MLineStrip* m_pOwner;
};

// A segment's wrapper: it keeps the strip, and so its segment, alive while a client holds it, and reaches the
// segment only while the segment is one of the strip's.
class MLineStripOI::SegmentItem final : public MLineOI, public StripItemOI {
public:
    SegmentItem(MLineStrip& strip, MLine* pLine) : MLineOI(pLine), m_pOwner(&strip)
    {
        m_spIntern.Attach(HoldStrip(strip));
        Register(strip, this);
    }
    SegmentItem(const SegmentItem&) = delete;
    SegmentItem& operator=(const SegmentItem&) = delete;
    ~SegmentItem() override
    {
        // This body runs before m_spIntern is destroyed, so the strip is still held while its list
        // is changed.
        if (m_pOwner)
            Unregister(*m_pOwner, this);
    }

    MLine* GetLine() const override
    {
        MLine* pLine = MLineOI::GetLine();
        return pLine && m_pOwner && HoldsSegment(*m_pOwner, pLine) ? pLine : nullptr;
    }
    // The address is converted from MLine*, as it is where PruneItems and HandOutItem get theirs.
    // Converting from another base type could give a different address for the same segment.
    const void* GetItem() const override { return MLineOI::GetLine(); }
    HRESULT QueryItem(REFIID riid, void** ppvObject) override { return QueryInterface(riid, ppvObject); }
    void CutLoose() override { ForgetLine(); }
    void StripGone() override
    {
        ForgetLine();
        // Detach clears the pointer without a Release. The strip is already going, and the CComPtr
        // destructor would otherwise release it later through a dangling pointer.
        static_cast<void>(m_spIntern.Detach());
        m_pOwner = nullptr;
    }

private:
    MLineStrip* m_pOwner;
    CComPtr<IStripIntern> m_spIntern;
};

bool MLineStripOI::HoldsPoint(const MLineStrip& strip, const void* pPoint)
{
    auto* pt = static_cast<Point2D*>(const_cast<void*>(pPoint));
    // The connector list decides when it has entries, or when there are no elements either and the
    // search simply finds nothing. Only elements without connectors lead to the loop below.
    if (!strip.GetConnectors().IsEmpty() || strip.IsEmpty())
        return strip.FindConnector(pt, nullptr) != nullptr;
    // A strip whose connector list waits to be rebuilt still holds the ends of its elements.
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        const MLine* e = strip.GetNext(pos);
        if (e->GetP() == pPoint || e->GetQ() == pPoint)
            return true;
    }
    return false;
}

bool MLineStripOI::HoldsSegment(const MLineStrip& strip, const void* pLine)
{
    return strip.Find(static_cast<MLine*>(const_cast<void*>(pLine))) != nullptr;
}

void MLineStripOI::Register(MLineStrip& strip, StripItemOI* pItem)
{
    // The list is created with the first wrapper, so a strip that never handed out an item has a
    // null list and the other methods must test for that.
    if (!strip.m_pItemWrappers)
        strip.m_pItemWrappers = std::make_unique<std::vector<StripItemOI*>>();
    strip.m_pItemWrappers->push_back(pItem);
}

void MLineStripOI::Unregister(MLineStrip& strip, StripItemOI* pItem)
{
    if (strip.m_pItemWrappers)
        std::erase(*strip.m_pItemWrappers, pItem);
}

void MLineStripOI::PruneItems(MLineStrip& strip)
{
    if (!strip.m_pItemWrappers || strip.m_pItemWrappers->empty())
        return;
    // Every item of the strip once, so that a host holding many wrappers does not make each hand-out walk the
    // strip once per wrapper.
    std::unordered_set<const void*> items;
    // Read once up front: it decides for the whole walk whether element ends must be added,
    // because an empty connector list would otherwise make each joint wrapper look stale.
    const bool bConnectors = !strip.GetConnectors().IsEmpty();
    for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
        items.insert(strip.GetConnectors().GetNext(pos));
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        const MLine* e = strip.GetNext(pos);
        items.insert(e);
        // A strip whose connector list waits to be rebuilt still holds the ends of its elements.
        if (!bConnectors) {
            items.insert(e->GetP());
            items.insert(e->GetQ());
        }
    }
    // With joints A, B and C and wrappers on A and C, deleting C leaves A and B in the set, so C's
    // wrapper is cut loose and dropped. CutLoose runs inside the predicate and must not register
    // or unregister wrappers, since that would alter the vector being filtered. A wrapper whose
    // item is already null is dropped too.
    std::erase_if(*strip.m_pItemWrappers, [&](StripItemOI* pItem) {
        const void* p = pItem->GetItem();
        if (p && items.contains(p))
            return false;
        pItem->CutLoose();
        return true;
    });
}

void MLineStripOI::ItemsStripGone(MLineStrip& strip)
{
    // Moving the list out first leaves the strip without one, so nothing that happens during the
    // loop can change the vector being walked.
    const std::unique_ptr<std::vector<StripItemOI*>> pItems = std::move(strip.m_pItemWrappers);
    if (!pItems)
        return;
    for (StripItemOI* pItem : *pItems)
        pItem->StripGone();
}

// The flag bSegment must match what pItem was converted from, MLine* when true and Point2D* when
// false, because the casts below rely on it alone.
HRESULT MLineStripOI::HandOutItem(MLineStrip& strip, void* pItem, bool bSegment, REFIID riid, void** ppvObject)
{
    PruneItems(strip);
    if (strip.m_pItemWrappers) {
        for (StripItemOI* pWrapper : *strip.m_pItemWrappers) {
            // Asking twice for the same joint therefore gives the same object, and only the
            // requested interface may differ.
            if (pWrapper->GetItem() == pItem)
                return pWrapper->QueryItem(riid, ppvObject);
        }
    }
    // A new wrapper registers itself with the strip and goes again with its last Release.
    if (bSegment) {
        auto pWrapper = std::make_unique<SegmentItem>(strip, static_cast<MLine*>(pItem));
        // On success the client's reference keeps the wrapper and the unique_ptr lets go. On
        // failure the unique_ptr deletes it, and its destructor takes it off the strip's list
        // again.
        const HRESULT hr = pWrapper->QueryInterface(riid, ppvObject);
        if (SUCCEEDED(hr))
            pWrapper.release();
        return hr;
    }
    auto pWrapper = std::make_unique<PointItem>(strip, static_cast<Point2D*>(pItem));
    const HRESULT hr = pWrapper->QueryInterface(riid, ppvObject);
    if (SUCCEEDED(hr))
        pWrapper.release();
    return hr;
}

MLineStripOI::MLineStripOI(MLineStrip* pStrip) : m_pStrip(pStrip)
{
    if (!m_pStrip)
        return;
    m_pStrip->AddRef();
    // Only the first wrapper is recorded on the strip. A later one holds its own reference but
    // leaves the entry alone, which is why the destructor compares before clearing it.
    if (!m_pStrip->m_pWrapper)
        m_pStrip->m_pWrapper = this;
}

MLineStripOI::MLineStripOI(bool bCreate, bool bOwns) : m_bOwns(bOwns)
{
    if (!bCreate)
        return;
    // The new strip's first reference is the wrapper's.
    m_pStrip = new MLineStrip;
    m_pStrip->m_pWrapper = this;
}

MLineStripOI::~MLineStripOI()
{
    // The member is cleared before the strip is released, so anything that calls back during the
    // release finds no strip here.
    MLineStrip* pStrip = std::exchange(m_pStrip, nullptr);
    if (!pStrip)
        return;
    // Item wrappers can keep the strip alive after this object is gone, so the back pointer must
    // not stay behind.
    if (pStrip->m_pWrapper == this)
        pStrip->m_pWrapper = nullptr;
    // The strip goes with its last reference, its points and elements with it.
    pStrip->Release();
}

HRESULT MLineStripOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    // While there is a strip, IUnknown is answered by the strip, so clients comparing identities
    // see the strip's. Without one, m_xStrip stands in for IUnknown, and IStripIntern and IMetrics
    // end in E_NOINTERFACE.
    IUnknown* pPart = nullptr;
    if (riid == IID_IStrip)
        pPart = &m_xStrip;
    else if (riid == IID_IStripTopol)
        pPart = &m_xStripTopol;
    else if (riid == IID_IStripArcLine_WQ)
        pPart = &m_xStripArcLine_WQ;
    else if (riid == IID_IElement)
        pPart = StateBaseLib::IsNet() ? static_cast<IUnknown*>(&m_xElementNet) : static_cast<IUnknown*>(&m_xElement);
    else if (m_pStrip && (riid == IID_IUnknown || riid == IID_IStripIntern || riid == IID_IMetrics))
        return m_pStrip->QueryInterface(riid, ppvObject);
    else if (riid == IID_IUnknown)
        pPart = &m_xStrip;
    if (!pPart)
        return E_NOINTERFACE;
    *ppvObject = pPart;
    // The parts are counted on this wrapper. The branch that forwards to the strip has already
    // returned with the reference the strip added, so nothing is counted twice.
    AddRef();
    return S_OK;
}

// Runs on each way out of the guarded body, after the return value has been computed. Pruning at
// once matters because a freed item's address may be reused by a new one, which a stale wrapper
// would then seem to match. The destructor must not throw, as that would end the process.
MLineStripOI::PruneOnExit::~PruneOnExit()
{
    // Out of memory while pruning leaves stale wrappers listed; they still check their item before each use.
    try {
        PruneItems(m_strip);
    } catch (...) {
    }
}

// --- IStrip ---

HRESULT MLineStripOI::XStrip::GetJointCount(int* pnCount)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Need(pnCount).Object(pStrip).Run([&] {
        // Without this, a strip that has elements but an emptied connector list would report zero
        // joints.
        EnsureConnectors(*pStrip);
        *pnCount = pStrip->GetConnectorCount();
    });
}

HRESULT MLineStripOI::XStrip::GetElement(int Index, VARIANT_BOOL Segment, IElement** ppIElem)
{
    // Cleared before the checks, so the client finds null after a failure as well.
    if (ppIElem)
        *ppIElem = nullptr;
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Need(ppIElem).Object(pStrip).Run([&]() -> HRESULT {
        void** ppvElem = reinterpret_cast<void**>(ppIElem);
        // Segments and joints are numbered separately: an open chain of two segments has segments
        // 0 and 1 but joints 0 to 2.
        if (Segment) {
            if (Index < 0 || Index >= pStrip->GetElementCount())
                return DISP_E_BADINDEX;
            MLine* e = pStrip->GetElement(Index);
            return e ? HandOutItem(*pStrip, e, true, IID_IElement, ppvElem) : E_UNEXPECTED;
        }
        // Has to come before the range check, which would reject valid joints against an empty
        // list.
        EnsureConnectors(*pStrip);
        if (Index < 0 || Index >= pStrip->GetConnectorCount())
            return DISP_E_BADINDEX;
        Point2D* pt = pStrip->GetConnector(Index);
        return pt ? HandOutItem(*pStrip, pt, false, IID_IElement, ppvElem) : E_UNEXPECTED;
    });
}

HRESULT MLineStripOI::XStrip::IsClosed(VARIANT_BOOL* pbClosed)
{
    const MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Need(pbClosed).Object(pStrip).Run([&] { *pbClosed = ToVariantBool(pStrip->IsClosed()); });
}

// --- IStripTopol ---

HRESULT MLineStripOI::XStripTopol::Break(int index)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    // The count is passed as a lambda, so building the chain does not dereference a null strip.
    return WrapperCall().Object(pStrip).Index(index, [&] { return pStrip->GetElementCount(); }).Run([&] {
        const PruneOnExit prune(*pStrip);
        return Refused(pStrip->BreakSegm(index, kBreakRatio) != nullptr);
    });
}

HRESULT MLineStripOI::XStripTopol::Delete(int index, VARIANT_BOOL segment)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&]() -> HRESULT {
        const PruneOnExit prune(*pStrip);
        if (segment) {
            // A negative index is stopped here, while one past the end is expected to come back
            // from GetElement as null; both end as DISP_E_BADINDEX.
            MLine* e = index >= 0 ? pStrip->GetElement(index) : nullptr;
            return e ? Refused(pStrip->Delete(e)) : DISP_E_BADINDEX;
        }
        EnsureConnectors(*pStrip);
        if (index < 0 || index >= pStrip->GetConnectorCount())
            return DISP_E_BADINDEX;
        return Refused(pStrip->DeleteConnector(pStrip->GetConnector(index)));
    });
}

HRESULT MLineStripOI::XStripTopol::SetType(int index, ESegmentType type)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    // Looked up before the chain starts, so this line has to guard against a null strip itself.
    MLine* e = pStrip && index >= 0 ? pStrip->GetElement(index) : nullptr;
    return WrapperCall().Object(pStrip).Check(e, DISP_E_BADINDEX).Run([&] {
        // Declared before pNew and so destroyed after it: pruning happens once an unused
        // replacement has been deleted.
        const PruneOnExit prune(*pStrip);
        std::unique_ptr<Elemt> pNew(Elemt::ChangeClass(e, LineElem::GetRTClass(type)));
        auto* pLine = dynamic_cast<MLine*>(pNew.get());
        if (!pLine || !pStrip->ReplaceElement(e, pLine))
            return DISP_E_PARAMNOTOPTIONAL;
        // After a successful ReplaceElement the strip owns the new element. Until then pNew does,
        // and the return above deletes it.
        pNew.release();
        return S_OK;
    });
}

HRESULT MLineStripOI::XStripTopol::CloseLoop()
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&] {
        const PruneOnExit prune(*pStrip);
        pStrip->CloseLoop(false);
    });
}

HRESULT MLineStripOI::XStripTopol::Add(double x, double y, VARIANT_BOOL tail)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&] {
        // The last argument of AddPoint selects the head, the reverse of tail, so any nonzero tail
        // appends at the end.
        return Refused(pStrip->AddPoint(x, y, MLine::eTypeLine, tail == VARIANT_FALSE) != nullptr);
    });
}

HRESULT MLineStripOI::XStripTopol::DeleteAll()
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&] {
        // Segment wrappers are cut loose on the way out, while joint wrappers stay usable because
        // their points remain in the connector list.
        const PruneOnExit prune(*pStrip);
        // The joints stay: the strip keeps its points, in order, as a point strip would.
        EnsureConnectors(*pStrip);
#if ZQ_LEGACY
        pStrip->DeleteElements();
#else
        // The connector list must be complete by now, because EnsureConnectors cannot rebuild it
        // once the elements are gone.
        pStrip->ClearLists(true, false);
#endif
    });
}

// --- IStripArcLine_WQ ---

HRESULT MLineStripOI::XStripArcLine_WQ::AddPoint(double x, double y, VARIANT_BOOL arc, VARIANT_BOOL head,
                                                 IElement** point)
{
    if (point)
        *point = nullptr;
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&]() -> HRESULT {
        // Only VARIANT_TRUE, which is -1, selects an arc or the head; another nonzero value such
        // as 1 gives a line at the tail.
        const MLine::EType eType = arc == VARIANT_TRUE ? MLine::eTypeArc : MLine::eTypeLine;
        Point2D* pt = pStrip->AddPoint(x, y, eType, head == VARIANT_TRUE);
        if (!pt)
            return E_UNEXPECTED;
        // The new joint is wrapped only if the client asked for it. The point is already in the
        // strip by then, so a failure here does not undo the addition.
        return point ? HandOutItem(*pStrip, pt, false, IID_IElement, reinterpret_cast<void**>(point)) : S_OK;
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::CloseStrip(VARIANT_BOOL arc, ILine2D** link)
{
    if (link)
        *link = nullptr;
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&]() -> HRESULT {
        MLine* e = pStrip->CloseLoopEx(arc == VARIANT_TRUE ? MLine::eTypeArc : MLine::eTypeLine);
        // Getting no closing element counts as success; the client can tell because link stays
        // null.
        if (!e || !link)
            return S_OK;
        return HandOutItem(*pStrip, e, true, IID_ILine2D, reinterpret_cast<void**>(link));
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::Clear()
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&] {
        const PruneOnExit prune(*pStrip);
        pStrip->ClearAll();
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::DeletePoint(IElement* point)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Need(point).Object(pStrip).Run([&] {
        const auto* pWrapper = ObjectOf<Point2DOI>(point, RUNTIME_CLASS(Point2DOI));
        // GetPoint is virtual: a PointItem returns null once its joint has left its strip, so a
        // second delete through the same wrapper is turned away here.
        if (!pWrapper || !pWrapper->GetPoint())
            return DISP_E_PARAMNOTOPTIONAL;
        const PruneOnExit prune(*pStrip);
        return Refused(pStrip->DeleteConnector(pWrapper->GetPoint()));
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::DeleteLine(ILine2D* line)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Need(line).Object(pStrip).Run([&] {
        const auto* pWrapper = ObjectOf<MLineOI>(line, RUNTIME_CLASS(MLineOI));
        if (!pWrapper || !pWrapper->GetLine())
            return DISP_E_PARAMNOTOPTIONAL;
        // Placed after the argument checks, so a rejected line costs no walk over the strip.
        const PruneOnExit prune(*pStrip);
        return Refused(pStrip->Delete(pWrapper->GetLine()));
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::GetLength(double* length)
{
    const MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Wanted(length).Run([&] { *length = pStrip->GetLength(); });
}

HRESULT MLineStripOI::XStripArcLine_WQ::GetDistPoint(double x, double y, WQ2D* pointThis, double* dist)
{
    const MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&] {
        Point2D nearest;
        // Either output may be null. For a straight strip from (0, 0) to (10, 0) and the point (3,
        // 4), the nearest point is (3, 0) and the distance 4.
        const double d = pStrip->Dist(Point2D(x, y), &nearest);
        if (dist)
            *dist = d;
        if (pointThis)
            *pointThis = {{nearest.m_x, nearest.m_y}};
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::GetOrientation(WQ3State* ccw)
{
    // The cast passes the number through unchanged, so the strip's orientation values must agree
    // with those of WQ3State.
    MLineStrip* pStrip = GetOwner()->Strip();
    // A loop that crosses itself has no orientation: the exception becomes E_UNEXPECTED.
    return WrapperCall().Object(pStrip).Wanted(ccw).Run([&] {
        *ccw = static_cast<WQ3State>(pStrip->GetOrientation());
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::GetPointLocation(double x, double y, EPointLocation2D* location)
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Wanted(location).Run([&] {
        *location = static_cast<EPointLocation2D>(
            pStrip->GetPointLocation(Point2D(x, y), false, nullptr, MLineStrip::kLocateTol));
    });
}

HRESULT MLineStripOI::XStripArcLine_WQ::Reverse()
{
    MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Object(pStrip).Run([&] { pStrip->Reverse(true); });
}

HRESULT MLineStripOI::XStripArcLine_WQ::Sample(double deviation, IArrayNum** points)
{
    if (points)
        *points = nullptr;
    const MLineStrip* pStrip = GetOwner()->Strip();
    return WrapperCall().Wanted(points).Object(pStrip).Run([&] {
        // The array is filled before any interface is given out: if Sample throws, the unique_ptr
        // frees it and points stays null.
        auto pArray = std::make_unique<NumArrayOI>(true);
        pStrip->Sample(deviation, *pArray->GetArray());
        const HRESULT hr = pArray->QueryInterface(IID_IArrayNum, reinterpret_cast<void**>(points));
        if (SUCCEEDED(hr))
            static_cast<void>(pArray.release());
        return hr;
    });
}

}  // namespace ZQ
