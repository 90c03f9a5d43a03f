#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <string_view>

#include "geometry2d/primitives/MArc.h"
#include "platform/afx/collections/CArray.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {

namespace {

// A strip being loaded: whatever it still holds when it goes is deleted.
struct LoadingStrip {
    MLineStrip strip;
    ~LoadingStrip() { strip.ClearAll(); }
};

// The stored elements under "Lns", in document order, are of the kinds that "T" lists: a line ("El") for 0, an
// arc ("MAr") for 1.
bool HoldsTheListedKinds(platform::XmlElement lines, const CArray<int, int>& aTypes)
{
    INT_PTR j = 0;
    for (platform::XmlElement child = lines.GetFirstChild(); child; child = child.GetNextSibling()) {
        const std::string_view name = child.GetName();
        const bool bArc = name == MArc::kXmlElement;
        if (!bArc && name != Elemt::kXmlElement)
            continue;
        if (j >= aTypes.GetSize() || aTypes[j] != (bArc ? 1 : 0))
            return false;
        ++j;
    }
    return j == aTypes.GetSize();
}

}  // namespace

bool MLineStrip::PersistXML(PCExBase& context)
{
    if (!context.IsStoring())
        return LoadXML(context);
    return StoreXML(context);
}

bool MLineStrip::StoreXML(PCExBase& context)
{
    // Only what loads back whole is stored: the points are read back by a 16-bit child index.
    if (m_connectors.GetCount() > kMaxXmlPoints)
        return false;
    const PCExScope strip(context, kXmlStrip);
    if (!strip)
        return false;
    const int nBadValues = context.GetBadValueCount();
    bool bClosed = IsClosed();
    context.PersistBool(kXmlClosed, bClosed);
    if (const PCExScope points{context, kXmlPoints}) {
        for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
            m_connectors.GetNext(pos)->PersistXML(context);
    }
    if (!IsEmpty()) {
        if (const PCExScope lines{context, kXmlLines}) {
            CArray<int, int> aTypes;
            for (POSITION pos = GetHeadPosition(); pos;)
                aTypes.Add(GetNext(pos)->GetType() == eLineElemArc ? 1 : 0);
            context.PersistArrayInt(kXmlLineTypes, aTypes);
            for (POSITION pos = GetHeadPosition(); pos;)
                GetNext(pos)->PersistXML(context);
        }
    }
    return context.GetBadValueCount() == nBadValues;
}

bool MLineStrip::LoadXML(PCExBase& context)
{
    PCExScope strip(context, kXmlStrip);
    if (!strip)
        return false;
    // A bad value anywhere in the strip (a flag, a data word, a curvature) refuses it whole, as a bad
    // coordinate does: the parts that answer nothing tell through the context's count.
    const int nBadValues = context.GetBadValueCount();
    bool bClosed = IsClosed();
    context.PersistBool(kXmlClosed, bClosed);
    PCExScope pointsScope(context, kXmlPoints);
    const platform::XmlElement points = pointsScope.Get();
    const int n = points ? static_cast<int>(points.CountChildren(kXmlPoint)) : 0;
    if (!points || n > kMaxXmlPoints)
        return false;
    LoadingStrip loading;
    MLineStrip& loaded = loading.strip;
    ConnectorList& connectors = loaded.m_connectors;
    bool bWhole = true;
    for (int k = 0; k < n && bWhole; ++k) {
        auto* pt = new Point2D(0, 0);
        connectors.AddTail(pt);
        context.SetChildIndex(static_cast<WORD>(k));
        bWhole = pt->PersistXML(context);
        pt->SetModifiedNow();
    }
    pointsScope.Leave();
    if (!bWhole)
        return false;

    PCExScope linesScope(context, kXmlLines);
    const platform::XmlElement lines = linesScope.Get();
    if (lines) {
        CArray<int, int> aTypes;
        const int m = n == 0 ? 0 : (bClosed ? n : n - 1);
        bWhole = context.PersistArrayInt(kXmlLineTypes, aTypes) && aTypes.GetSize() == m &&
                 HoldsTheListedKinds(lines, aTypes);
        if (bWhole) {
            MLine* prev = nullptr;
            POSITION pos = connectors.GetHeadPosition();
            for (int j = 0; j < m; ++j) {
                Point2D* pt = connectors.GetNext(pos);
                MLine* e = CreateElement(aTypes[j] ? MLine::eTypeArc : MLine::eTypeLine, eLineCreateNone);
                e->SetPRef(pt);
                if (prev)
                    prev->SetQRef(pt);
                loaded.AddTail(e);
                e->SetModifiedNow();
                prev = e;
            }
            if (prev)
                prev->SetQRef(bClosed ? connectors.GetHead() : connectors.GetTail());
            // Lines and arcs are stored under different names: the k-th of a kind is the k-th child of its name.
            int nLines = 0;
            int nArcs = 0;
            for (POSITION posElem = loaded.GetHeadPosition(); posElem;) {
                MLine* e = loaded.GetNext(posElem);
                context.SetChildIndex(static_cast<WORD>(e->GetType() == eLineElemArc ? nArcs++ : nLines++));
                e->PersistXML(context);
            }
        }
    }
    strip.Leave();
    if (!bWhole || context.GetBadValueCount() != nBadValues)
        return false;
#if ZQ_LEGACY
    // The legacy generation leaves a strip read with its elements to tell from its geometry whether it closes.
    loaded.m_eClosed = lines ? eTriUndef : (bClosed ? eTriTrue : eTriFalse);
#else
    loaded.m_eClosed = bClosed ? eTriTrue : eTriFalse;
#endif
    ClearAll();
    TakeOver(loaded);
    return true;
}

void MLineStrip::TakeOver(MLineStrip& src)
{
    TakeLists(src);
    m_eClosed = src.m_eClosed;
    m_eOrientation = eTriUndef;
}

}  // namespace ZQ
