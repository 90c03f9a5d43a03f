#pragma once
// The profile-element triangulators of a swept-section surface: what each profile point and profile line
// contributes to the surface. A point's triangulator owns the point's longitudinal curves (one LnPoint per axis
// link); a line's owns the line's patches (one LnLine, an LnArc for a PrArc, per link) and binds each patch to
// the curves of the line's two end points. PrMap holds one triangulator per profile element and owns them.
//
// The curves and patches stay bound to the profile's own axial records (stable addresses); after an edit the
// cell matrix rebinds them through UpdateLnLine and the point binding below.
#include "generation/Generation.h"

#include <map>

#include "mesher/base/LnLineTriangulator.h"
#include "mesher/base/LnPointStrip.h"
#include "platform/afx/AfxDefs.h"
#include "siblings/wqmodel32/PrLine.h"

namespace ZQ {

class Elemt;
class ExportContext;
class LnLine;
class LnPoint;
class PrLineStrip;
class PrMap;

// An object that takes a profile element handed on to it: it copies the element into its own, rebuilding what
// hangs on it when asked. Line triangulators are receivers; PassElement hands a line on to one.
class AFX_EXT_CLASS ElementReceiver {
public:
    virtual ~ElementReceiver() = default;
    virtual bool CopyElementFrom(Elemt* pOther, bool bRebuild) = 0;
};

class AFX_EXT_CLASS PrElemTriangulator {
public:
    PrElemTriangulator(PrElem* pElement, PrMap* pMap) : m_pElement(pElement), m_pMap(pMap) {}
    PrElemTriangulator(const PrElemTriangulator&) = delete;
    PrElemTriangulator& operator=(const PrElemTriangulator&) = delete;
    virtual ~PrElemTriangulator() = default;

    PrElem* GetElement() const { return m_pElement; }
    // The owner; null for a temporary triangulator.
    PrMap* GetMap() const { return m_pMap; }

protected:
    PrElem* m_pElement;
    PrMap* m_pMap;
};

class AFX_EXT_CLASS PrPointTriangulator : public PrElemTriangulator {
public:
    PrPointTriangulator(PrPoint* pPoint, PrMap* pMap);
    ~PrPointTriangulator() override;

    PrPoint* GetPoint() const;
    LnPointStrip& GetStrip() { return m_strip; }
    const LnPointStrip& GetStrip() const { return m_strip; }

    // A new curve (the caller's) bound to the link.
    LnPoint* CreateLnPoint(int nLink) const;
    // The strip rebuilt with one curve per link, curve i bound to link i.
    void CreateLnPoints();
    // Every curve updated with the value after the strip's reset; the last curve's answer (true without curves).
    bool UpdateLnPoints(double dValue);
    // The curves as polylines of the context, with the point's axis as the current base for the time of it;
    // nothing for a step at or below LnPointStrip::kMinSampleStep.
    void Sample(double dStep, ExportContext* pContext);

    // Binds the curve to the point's link: its two records, their link stamp, its smoothness and the axis.
    static void BindLnPoint(PrPoint* pPoint, LnPoint* pCurve, int nLink);

private:
    LnPointStrip m_strip;
};

class AFX_EXT_CLASS PrLineTriangulator : public PrElemTriangulator, public ElementReceiver {
public:
    PrLineTriangulator(PrLine* pLine, PrMap* pMap) : PrElemTriangulator(pLine, pMap), m_pLine(pLine) {}
    // Deletes the patches.
    ~PrLineTriangulator() override;

    PrLine* GetLine() const { return m_pLine; }
    CLnLineStrip& GetPatches() { return m_patches; }
    int GetPatchCount() const { return static_cast<int>(m_patches.GetSize()); }
    LnLine* GetPatch(int nLink) const;
    bool IsBuilt() const { return m_bBuilt; }
    void SetBuilt(bool bBuilt) { m_bBuilt = bBuilt; }

    // The map's triangulator of the line's end point (0 the start, 1 the end); null when it has none.
    PrPointTriangulator* GetEndTriangulator(int nEnd) const;
    // The patch's crease marks from the end points' knots at the link's two stations, and the line's axis.
    void InitLnLine(int nLink, LnLine* pPatch) const;
    // InitLnLine, and the new end-side curves that CreateLnLine's ends ask for.
    void InitLnLineWithEnds(int nLink, int nEnds, LnLine* pPatch) const;

    // One patch per link, bound to the end points' curves of that link; the patch objects are kept when their
    // count already fits the axis. Raises "invalid map<K, T> key" for a line missing from its map.
    virtual void UpdateLnLines();
    // The line handed on to the receiver (nothing for null), which copies it without rebuilding; the first
    // three arguments are the senders' and not read.
    virtual void PassElement(void* pArg1, void* pArg2, void* pArg3, ElementReceiver* pReceiver);
    // The line copies other (nothing for null); with bRebuild the patches are rebuilt. False.
    bool CopyElementFrom(Elemt* pOther, bool bRebuild) override;
    // The patch rebound to the link after an edit: its curves to the end points' records, its crease marks.
    // True when it is a radial arc patch.
    virtual bool UpdateLnLine(LnLine* pPatch, int nLink);
    // The line copied into the target (nothing for null).
    virtual void CopyElementTo(Elemt* pTarget);
    // A new patch for the link (the caller's); ends 1 or 3 give it a new start-side curve, 2 or 3 a new
    // end-side one (the caller's too).
    virtual LnLine* CreateLnLine(int nLink, int nEnds);

protected:
    PrLine* m_pLine;
    CLnLineStrip m_patches;
    bool m_bBuilt = false;
};

class AFX_EXT_CLASS PrArcTriangulator : public PrLineTriangulator {
public:
    using PrLineTriangulator::PrLineTriangulator;

    void UpdateLnLines() override;
    bool UpdateLnLine(LnLine* pPatch, int nLink) override;
    LnLine* CreateLnLine(int nLink, int nEnds) override;

private:
    // The arc's record of the link (when it has one) and its radial flag into the patch.
    void SetArcAttributes(LnLine* pPatch, int nLink) const;
};

class AFX_EXT_CLASS PrMap {
public:
    // The text of the standard library's bounds-tested map access, which callers catch by its type.
    static constexpr const char* kMsgInvalidKey = "invalid map<K, T> key";

    explicit PrMap(PrLineStrip* pProfile) : m_pProfile(pProfile) {}
    PrMap(const PrMap&) = delete;
    PrMap& operator=(const PrMap&) = delete;
    // Deletes every triangulator.
    ~PrMap();

    // A triangulator for every profile point and line that has none yet (arcs get arc triangulators).
    void Create();
    // A triangulator for a point outside the profile (the point of a line-shaped geometry).
    void AddPoint(PrPoint* pPoint);
    // The element's triangulator; raises std::out_of_range "invalid map<K, T> key" when it has none.
    PrElemTriangulator* At(const PrElem* pElement) const;
    // Null when it has none.
    PrElemTriangulator* Find(const PrElem* pElement) const;
    PrPointTriangulator* AtPoint(const PrPoint* pPoint) const;
    PrLineTriangulator* AtLine(const PrLine* pLine) const;
    int GetCount() const { return static_cast<int>(m_map.size()); }
    PrLineStrip* GetProfile() const { return m_pProfile; }

private:
    std::map<PrElem*, PrElemTriangulator*> m_map;
    PrLineStrip* m_pProfile;
};

}  // namespace ZQ
