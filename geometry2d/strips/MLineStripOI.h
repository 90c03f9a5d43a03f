#pragma once
// The COM wrapper of a polyline (MLineStrip): hosts read its joints and segments (IStrip), edit its topology
// (IStripTopol), build, measure and sample it (IStripArcLine_WQ). Joint i is connector i, segment i element i.
//
// Lifetime: the wrapper counts its own references and holds one reference on its strip for as long as it lives,
// so the strip outlives every interface pointer handed out through the wrapper. A strip keeps one live wrapper
// (the first one made on it) and hands out that wrapper's parts for every query, so a client sees one object:
// the wrapper answers IUnknown, IStripIntern and IMetrics through its strip, and the strip answers the
// wrapper's interfaces through the wrapper. A strip deleted against the counts cuts its wrapper loose, which then
// answers E_UNEXPECTED.
//
// Joints and segments: a strip keeps one live wrapper per joint or segment handed out (IStrip::GetElement,
// AddPoint, CloseStrip), so a host that asks twice for an item gets the same object. Such a wrapper holds a
// reference on the strip and never reaches its item after the item left the strip: it then answers as a wrapper
// without an element (kHrNoElement or E_UNEXPECTED), and the strip hands out a new wrapper for what now stands at
// that index. A strip deleted against the counts cuts them loose as well.
//
// A wrapper made with bCreate has a new strip whose first reference is the wrapper's; a strip goes, with its
// points and elements, with its last reference, so a wrapper that owns its strip frees it by giving its reference
// back (later, when a client still holds one of the strip's interfaces).
//
// Failures: DISP_E_PARAMNOTOPTIONAL for a null output where an answer is due, DISP_E_BADINDEX for an index out
// of range (negative ones too), E_UNEXPECTED without a strip, kHrChangeRefused when the strip refuses an edit,
// kHrNotImplemented for what is not served. No exception leaves a method.
#include "generation/Generation.h"

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/ElementParts.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class MLineStrip;

// A wrapper of one joint or segment as its strip keeps it (MLineStripOI.cpp): the strip lists its live ones.
class StripItemOI {
public:
    // The joint or segment, null once cut loose.
    virtual const void* GetItem() const = 0;
    virtual HRESULT QueryItem(REFIID riid, void** ppvObject) = 0;
    // The item left the strip: the wrapper lets go of it.
    virtual void CutLoose() = 0;
    // The strip is being destroyed: the wrapper lets go of item and strip, with no reference to give back.
    virtual void StripGone() = 0;

protected:
    ~StripItemOI() = default;
};

class AFX_EXT_CLASS MLineStripOI : public RefObj {
    DECLARE_DYNAMIC(MLineStripOI)
public:
    // Break splits the segment here.
    static constexpr double kBreakRatio = 0.5;

    MLineStripOI() = default;
    // One reference on the strip; the strip's wrapper from now on when it has none.
    explicit MLineStripOI(MLineStrip* pStrip);
    MLineStripOI(bool bCreate, bool bOwns);
    MLineStripOI(const MLineStripOI&) = delete;
    MLineStripOI& operator=(const MLineStripOI&) = delete;
    // Gives back the reference on the strip; an owned strip is cleared with its last reference.
    ~MLineStripOI() override;

    MLineStrip* GetStrip() const { return m_pStrip; }
    bool OwnsStrip() const { return m_bOwns; }

    // IStrip, IStripTopol, IStripArcLine_WQ, IElement (the .NET part under StateBaseLib::IsNet()): the wrapper's
    // parts, each with a reference. IUnknown, IStripIntern, IMetrics: the strip's answer (IUnknown the wrapper's
    // IStrip part when there is no strip).
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    friend class MLineStrip;

    // The strip, or null when there is none (E_UNEXPECTED for the caller).
    MLineStrip* Strip() const { return m_pStrip; }
    // The strip lets go of its wrapper: it is being destroyed.
    void Detach() { m_pStrip = nullptr; }

    class PointItem;
    class SegmentItem;
    // The strip's one wrapper of the joint or segment (made when it has none), asked for riid.
    static HRESULT HandOutItem(MLineStrip& strip, void* pItem, bool bSegment, REFIID riid, void** ppvObject);
    // Cuts loose the wrappers whose items are no longer in the strip.
    static void PruneItems(MLineStrip& strip);
    // Prunes the strip's item wrappers when it goes: an edit's scope, so that wrappers of items the edit took out
    // are cut loose also when the edit failed half-way.
    class PruneOnExit {
    public:
        explicit PruneOnExit(MLineStrip& strip) : m_strip(strip) {}
        PruneOnExit(const PruneOnExit&) = delete;
        PruneOnExit& operator=(const PruneOnExit&) = delete;
        ~PruneOnExit();

    private:
        MLineStrip& m_strip;
    };
    // The strip is being destroyed: every wrapper of its items lets go of it.
    static void ItemsStripGone(MLineStrip& strip);
    static bool HoldsPoint(const MLineStrip& strip, const void* pPoint);
    static bool HoldsSegment(const MLineStrip& strip, const void* pLine);
    static void Register(MLineStrip& strip, StripItemOI* pItem);
    static void Unregister(MLineStrip& strip, StripItemOI* pItem);

    struct XStrip : platform::ComPart<MLineStripOI, IStrip> {
        using ComPart::ComPart;
        HRESULT GetJointCount(int* pnCount) override;
        HRESULT GetElement(int Index, VARIANT_BOOL Segment, IElement** ppIElem) override;
        HRESULT IsClosed(VARIANT_BOOL* pbClosed) override;
    };
    struct XStripTopol : platform::ComPart<MLineStripOI, IStripTopol> {
        using ComPart::ComPart;
        HRESULT Break(int index) override;
        HRESULT Delete(int index, VARIANT_BOOL segment) override;
        HRESULT SetType(int index, ESegmentType type) override;
        HRESULT CloseLoop() override;
        HRESULT Add(double x, double y, VARIANT_BOOL tail) override;
        HRESULT DeleteAll() override;
    };
    struct XStripArcLine_WQ : platform::ComPart<MLineStripOI, IStripArcLine_WQ> {
        using ComPart::ComPart;
        HRESULT AddPoint(double x, double y, VARIANT_BOOL arc, VARIANT_BOOL head, IElement** point) override;
        HRESULT CloseStrip(VARIANT_BOOL arc, ILine2D** link) override;
        HRESULT Clear() override;
        HRESULT DeletePoint(IElement* point) override;
        HRESULT DeleteLine(ILine2D* line) override;
        HRESULT GetLength(double* length) override;
        HRESULT GetDistPoint(double x, double y, WQ2D* pointThis, double* dist) override;
        HRESULT GetOrientation(WQ3State* ccw) override;
        HRESULT GetPointLocation(double x, double y, EPointLocation2D* location) override;
        HRESULT Reverse() override;
        // A new number array (NumArrayOI) of the strip's samples, x and y of each point in turn, a shared point
        // once; S_OK and nothing made for a null output.
        HRESULT Sample(double deviation, IArrayNum** points) override;
    };
    XStripArcLine_WQ m_xStripArcLine_WQ{this};
    XStrip m_xStrip{this};
    XStripTopol m_xStripTopol{this};
    // A strip is not an element with parameters: every member answers kHrNotImplemented.
    using XElement = ElementNotServedPart<MLineStripOI, IElementStd, LPSTR>;
    using XElementNet = ElementNotServedPart<MLineStripOI, IElementNet, BSTR*>;
    XElement m_xElement{this};
    XElementNet m_xElementNet{this};

    MLineStrip* m_pStrip = nullptr;
    bool m_bOwns = false;
};

}  // namespace ZQ
