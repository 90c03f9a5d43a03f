#pragma once
// The library's polyline: an open or closed chain of straight segments and circular arcs joined by shared points,
// the editing strip made concrete for line elements.
//
// A polyline may also be a point strip, its connectors alone with an explicit closed state: it stands for the
// polygon (or open polyline) through its points, and CreateLines materialises its lines on demand as one array.
//
// Ownership: the strip owns its elements and connectors, but its destructor frees only list nodes (and the line
// array of a point strip, which only the strip can free); whoever owns a strip calls ClearAll before destroying
// it. Points given to AddPointRef and lines given to AddLine become the strip's.
//
// This header holds the data model, building, walks, clearing, copies, selection and data words, modification
// stamps and the XML form "MLS" (MLineStrip_xml.cpp).
#include "generation/Generation.h"

#include <memory>

#include "geometry2d/base/ETri.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/Strip.h"
#include "siblings/wqcore32/ModifiableBasic.h"

namespace ZQ {

class MArc;
class PCExBase;
class Triangle2D;

class AFX_EXT_CLASS MLineStrip : public Strip<MLine, Point2D>, public ModifiableBasic {
    using Base = Strip<MLine, Point2D>;

public:
    // Names of the XML form.
    static constexpr LPCSTR kXmlStrip = "MLS";
    static constexpr LPCSTR kXmlClosed = "Cl";
    static constexpr LPCSTR kXmlPoints = "LsP";
    static constexpr LPCSTR kXmlPoint = "P2D";
    static constexpr LPCSTR kXmlLines = "Lns";
    static constexpr LPCSTR kXmlLineTypes = "T";
    // Points are read back by a 16-bit child index.
    static constexpr int kMaxXmlPoints = 65536;
    // Elements this short are stepped over by the walks that skip zero lengths.
    static constexpr double kZeroLength = 1e-10;

    MLineStrip() = default;
    // A deep copy with new elements and points; the orientation is not carried over.
    MLineStrip(const MLineStrip& other);
    MLineStrip& operator=(const MLineStrip&) = delete;
    ~MLineStrip() override = default;

    // --- Building. The adding members refuse a closed strip (null, nothing added). ---

    Point2D* AddPoint(double x, double y, MLine::EType eType, bool bAtHead);
    Point2D* AddPoint(const Point2D& p, MLine::EType eType) { return AddPoint(p.m_x, p.m_y, eType, false); }
    MLine* AddPointRetLine(double x, double y, MLine::EType eType, bool bAtHead);
    // The element reaching p (null for the first point). The strip takes p, except when it refuses it: a closed
    // strip, or an element kind that is neither line nor arc once there are points to join.
    MLine* AddPointRef(Point2D* p, MLine::EType eType, bool bAtHead);
    // A point without an element and without the closed test.
    Point2D* AddPointNoLine(double x, double y, bool bAtHead);
    // The appended arc, initialised with the curvature; null when no arc was appended.
    MArc* AddArc(double x, double y, double dCurvature);
    // Missing ends are taken from the strip: the start from the last point (a point at the origin for an empty
    // strip), the end from the first point, closing the loop.
    virtual void AddLine(MLine* pLine);
    static MLine* CreateElement(MLine::EType eType, ELineCreate eCreate);
    MLine* CloseLoop(bool bReverse);
    // A closing arc has curvature 0 and is not marked modified; null when the strip is closed by its geometry.
    MLine* CloseLoopEx(MLine::EType eType);
    MArc* CloseLoopArc(double dCurvature);
    // False at the first element that fails to initialise; the rest are not touched.
    bool Init();
    bool InitSafe();
    bool Init(Point2D* pt) { return Base::Init(pt); }
    // A closed point strip of the three points (x then y each).
    void DefineTriangle(const double* a, const double* b, const double* c);
    // The lens between an arc and its chord, replacing what the strip had: the arc from the end of the triangle's
    // longest side, through the opposite vertex, to the side's start, closed by the straight chord. False, the
    // strip as it was, when the arc cannot pass through the three vertices. Defined with the triangles, the layer
    // above.
    bool DefineSecantBiangle(const Triangle2D& t);
    // Refilling point by point: while pointPos is not null, the connector there moves to (x, y) and both
    // positions step on; the result is the element reaching that point. With a null pointPos the point is
    // appended (AddPointRetLine) and both positions stay null, so further calls append too.
    MLine* PointRetLine(POSITION& pointPos, double x, double y, POSITION& elemPos, MLine::EType eType);

    // --- Walks that may step over elements no longer than kZeroLength ---

    // The element at pos; pos moves on (linked: round a closed strip).
    MLine* GetNextEx(POSITION& pos, bool bSkipZero, bool bLinked) const;
    MLine* GetPrevEx(POSITION& pos, bool bSkipZero, bool bLinked) const;
    MLine* GetHeadEx(bool) const { return IsEmpty() ? nullptr : GetHead(); }
    MLine* GetTailEx(bool) const { return IsEmpty() ? nullptr : GetTail(); }
    POSITION GetHeadPosn(bool bSkipZero) const;

    // --- Lines of a point strip ---

    // The lines between consecutive points as one array held by the strip; the first line, or null when this
    // is not a point strip of two points or more.
    MLine* CreateLines();
    // One line per pair of points, each its own allocation and the strip's like any element.
    void CreateLines2();
    // Takes the lines of CreateLines out again and frees them; nothing when there are none.
    void DeleteLines();
    bool HasLineBlock() const { return m_pLineBlock != nullptr; }

    // --- Clearing ---

    // Deletes every element and connector.
    void ClearAll();
    void Clear2() { ClearAll(); }
    void ClearLists(bool bElements = true, bool bConnectors = true);
    // Empties both lists for another owner; nothing is deleted.
    void RemoveAll();

    // --- Copies and saved states ---

    void Replicate(const MLineStrip& other, POSITION from, bool bWithFlags);
    // The data words and selected flags of other's elements and connectors, matched in order.
    void CopySelectedFlags(const MLineStrip& other);
    void CopyState(const MLineStrip& other) { Base::CopyState(other); }
    // out (a strip of the same shape) takes the top undo state of every arc and connector modified after t.
    void GetPrevState(DWORD t, MLineStrip& out) const;

    // --- Selection and data words ---

    void SetSelected(bool bSelected, bool bPoints);
    bool IsAnyPointSelected() const;
    void SnapSelectionToPoints();
    // The connectors' selected flags in order, cleared behind when bClear; null when not bDoIt or no connectors.
    std::unique_ptr<bool[]> PushSelected(bool bDoIt, bool bClear);
    // Gives the connectors the flags back; the flags, or null when not bDoIt or no connectors.
    const bool* PopSelected(bool bDoIt, const bool* pFlags);
    // One word per element, in order.
    void GetData(uintptr_t* pOut) const;
    void SetData(const uintptr_t* pIn);
    void SetDataAll(uintptr_t nData);
    std::unique_ptr<uintptr_t[]> PushData() const;

    // --- Strip operations with what the polyline adds ---

    int Cut(Point2D* pt, MLineStrip& other) { return Base::Cut(pt, other, true); }
    // A line of the CreateLines array is freed only with the array: false, nothing changed, for one.
    bool Delete(MLine* e) { return !IsInLineBlock(e) && Base::Delete(e); }
    bool ReplaceElement(MLine* pOld, MLine* pNew) { return !IsInLineBlock(pOld) && Base::ReplaceElement(pOld, pNew); }
    bool DeleteConnector(Point2D* pt);
    bool RemoveElements(POSITION from, POSITION to, POSITION cFrom, POSITION cTo)
    {
        return Base::RemoveElements(from, to, cFrom, cTo, nullptr, false);
    }
    // A known orientation flips with the strip.
    void Reverse(bool bReverseElements);
    ETri GetCachedOrientation() const { return m_eOrientation; }

    // --- Modification stamps ---

    // Stamps every element, then every connector; the strip's own time is left as it is.
    void SetModifiedNow() override;
    // The latest stamp of the elements and connectors, 0 for an empty strip.
    DWORD GetTimeModified();
    // Brings the strip's own time up to GetTimeModified and returns it.
    DWORD UpdateTimeModified();
    bool IsModified(DWORD t) const;

    // --- XML ---

    // The element "MLS". Loading builds the strip aside and takes it over only when the file held it whole,
    // replacing what the strip had; false, nothing changed, when the element or its points are missing or the
    // line kinds do not match the points. Storing leaves the strip as it is.
    bool PersistXML(PCExBase& context);

protected:
    // Set by the orientation queries; -1 while not known.
    ETri m_eOrientation = eTriUndef;

private:
    // The array behind CreateLines, with its size, while the strip holds it.
    std::unique_ptr<MLine[]> m_pLineBlock;
    int m_nLineBlock = 0;

    bool IsInLineBlock(const MLine* e) const;
    // One step of GetNextEx (forward) or GetPrevEx.
    MLine* WalkEx(POSITION& pos, bool bForward, bool bSkipZero, bool bLinked) const;
    // Takes the lines of the array out of the element list and frees it; other elements stay.
    void FreeLineBlock();
    void StoreXML(PCExBase& context);
    bool LoadXML(PCExBase& context);
    // Moves the lists and the closed state of src into this emptied strip.
    void TakeOver(MLineStrip& src);
};

}  // namespace ZQ
