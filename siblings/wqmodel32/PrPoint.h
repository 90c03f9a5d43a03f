#pragma once
// A profile point of a swept-section surface: a point (x, y) of the section plane (a Point2D, so that it is a
// connector of the profile strip), swept along the axis. At every station the section may displace it: its two
// arrays of axial records (x, then y) hold the displacement over each link. A point is smooth (the surface has
// no crease along its longitudinal curve) unless made otherwise, and its knot at a station may be singular
// (the surface creases across the axis there).
#include "generation/Generation.h"

#include <deque>
#include <memory>
#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmodel32/AxiRecord.h"
#include "siblings/wqmodel32/PrElem.h"

namespace ZQ {

class Dictionary;

class AFX_EXT_CLASS PrPoint : public Point2D, public PrElem {
    DECLARE_DYNAMIC(PrPoint)
public:
    PrPoint() = default;
    PrPoint(double x, double y) : Point2D(x, y) {}
    ~PrPoint() override;

    // Sizes the record arrays to the axis' links and the knot marks to its stations, keeping what both sizes
    // have (records stay where they are: a deque). False without an axis of two stations or more.
    bool Init(bool bForce);
    bool Init() override { return Init(false); }

    // Record nLink of array nArray (0: x, 1: y); indexes outside raise the invalid-argument exception.
    AxiRecord& GetRecord(int nArray, int nLink);
    int GetRecordCount() const { return static_cast<int>(m_records[0].size()); }
    // The displacement of the point in the section at the station (both links that meet there); stamps the
    // point. A station outside raises the invalid-argument exception.
    void SetStationOffset(int nStation, double dx, double dy);
    void GetStationOffset(int nStation, double& dx, double& dy) const;

    // The point at the axis parameter t: (x, y) displaced as the records say, z = t.
    void GetPointAt(double t, SMat& out) const;

    bool IsSmooth() const { return m_bSmooth; }
    void SetSmooth(bool bSmooth) { m_bSmooth = bSmooth; }
    // False for a station outside.
    bool IsKnotSingular(int nStation) const;
    void SetKnotSingular(int nStation, bool bSingular);

    // The undo stack saves the station offsets (the records' values) with the point: an edit of either is
    // taken back by Pop, and PopDifferent pops when either differs.
    void Push() override;
    void Pop() override;
    bool Discard() override;
    bool PopDifferent() override;
    void ResetStack() override;

    // The point's dynamic properties; made on demand with bCreate.
    Dictionary* GetDynamicProperties(bool bCreate);
    bool IsSelectedSegment(int i) const;
    void SetSelectedSegment(int i, bool bSelected);

private:
    // The start and end values of every record, x array first.
    std::vector<double> SaveRecords() const;
    void RestoreRecords(const std::vector<double>& values);

    std::deque<AxiRecord> m_records[2];
    std::vector<std::vector<double>> m_recordStack;
    std::vector<bool> m_knotSingular;
    std::vector<bool> m_selectedSegments;
    bool m_bSmooth = true;
    Dictionary* m_pProperties = nullptr;
};

}  // namespace ZQ
