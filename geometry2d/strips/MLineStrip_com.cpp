// The polyline as a small COM object: its reference count, its query, the internal interface through which the
// wrappers of its points keep hold of it, and the metric interface, whose queries are not served.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <memory>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/strips/MLineStripOI.h"

namespace ZQ {

MLineStrip::~MLineStrip()
{
    if (m_pWrapper)
        m_pWrapper->Detach();
    MLineStripOI::ItemsStripGone(*this);
}

HRESULT MLineStrip::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    *ppvObject = nullptr;
    if (riid == IID_IUnknown || riid == IID_IStripIntern) {
        *ppvObject = static_cast<IStripIntern*>(&m_xStripIntern);
    } else if (riid == IID_IMetrics) {
        *ppvObject = static_cast<IMetrics*>(&m_xMetrics);
    } else if (riid == IID_IStrip || riid == IID_IStripTopol || riid == IID_IStripArcLine_WQ ||
               riid == IID_IElement) {
        return WrapperCall().Run([&]() -> HRESULT {
            if (m_pWrapper)
                return m_pWrapper->QueryInterface(riid, ppvObject);
            // The new wrapper registers itself with the strip; it goes again with its last Release.
            auto pWrapper = std::make_unique<MLineStripOI>(this);
            const HRESULT hr = pWrapper->QueryInterface(riid, ppvObject);
            if (SUCCEEDED(hr))
                pWrapper.release();
            return hr;
        });
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG MLineStrip::AddRef() { return static_cast<ULONG>(++m_nRefCount); }

ULONG MLineStrip::Release()
{
    // A Release past the last one finds nothing left to give back.
    if (m_nRefCount <= 0)
        return 0;
    if (--m_nRefCount > 0)
        return static_cast<ULONG>(m_nRefCount);
    ClearAll();
    delete this;
    return 0;
}

// --- IStripIntern ---

POSITION MLineStrip::XStripIntern::LocateElement(void* item) { return GetOwner()->Find(static_cast<MLine*>(item)); }

POSITION MLineStrip::XStripIntern::LocateConnector(void* item)
{
    return GetOwner()->m_connectors.Find(static_cast<Point2D*>(item));
}

bool MLineStrip::XStripIntern::CanModify(void*) { return true; }

void MLineStrip::XStripIntern::OnModified(void*, void*) {}

bool MLineStrip::XStripIntern::IsEnd(Point2D* point) { return point && GetOwner()->IsEnd(point); }

bool MLineStrip::XStripIntern::IsValid() { return GetOwner()->IsValid(); }

bool MLineStrip::XStripIntern::Init(Point2D* point) { return point && GetOwner()->Init(point); }

void MLineStrip::XStripIntern::GetConnectorRange(Point2D* point, RangeMulti& range)
{
    if (point)
        GetOwner()->GetConnectorRange(point, range);
}

EModsResult MLineStrip::XStripIntern::ModifyConnector(Point2D* point, Point2D to)
{
    return GetOwner()->ModifyConnector(point, to, true);
}

// --- IMetrics ---

HRESULT MLineStrip::XMetrics::dist(IMetrics*, MetrDistContext*, IRelation**, double*) { return kHrNotImplemented; }

HRESULT MLineStrip::XMetrics::GetDimensions(QVPoint*, QVPoint*) { return kHrNotImplemented; }

HRESULT MLineStrip::XMetrics::GetPointLocation(QVPoint*, int*) { return kHrNotImplemented; }

HRESULT MLineStrip::XMetrics::IsCloserThan(IMetrics*, double, MetrIsCloserThanContext*, VARIANT_BOOL*)
{
    return kHrNotImplemented;
}

}  // namespace ZQ
