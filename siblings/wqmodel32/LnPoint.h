#pragma once
// A longitudinal curve piece: the path of a profile point over one link of the axis. It holds the point's two
// axial records of that link (x and y displacement at the link's stations) and reaches the point through them;
// the curve runs straight from the displaced point at the first station to the one at the second. Its start
// and end connectors (axial points) belong to the strip of curves that holds it.
//
// Its modification time is the latest of its own, its profile point's, its axis' and its connectors'.
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/primitives/Elemt.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class AxiBase;
class AxiPoint3D;
class AxiRecord;
class ExportContext;
class Point2D;
class PrPoint;
class RangeMulti;

enum EModsResult : int;

class AFX_EXT_CLASS LnPoint : public Elemt {
    DECLARE_DYNAMIC(LnPoint)
public:
    LnPoint() = default;
    ~LnPoint() override = default;

    AxiPoint3D* GetP() const { return m_pP; }
    AxiPoint3D* GetQ() const { return m_pQ; }
    void SetP(AxiPoint3D* p) { m_pP = p; }
    void SetQ(AxiPoint3D* q) { m_pQ = q; }

    // The records (x, y) of the profile point for the curve's link (not owned).
    void SetRecords(AxiRecord* pX, AxiRecord* pY);
    AxiRecord* GetRecord(int i) const { return m_pRecord[i]; }
    PrPoint* GetPrPoint() const;
    // The link the records were bound to; -1 without records.
    int GetLink() const;
    bool IsSmooth() const { return m_bSmooth; }
    void SetSmooth(bool bSmooth) { m_bSmooth = bSmooth; }
    void AttachAxiBase(AxiBase* pAxis) { m_pAxis = pAxis; }
    AxiBase* GetAxiBase() const { return m_pAxis; }

    // The point at the fraction t of the link: (x, y) of the displaced profile point, z the axis parameter.
    void GetPointAt(double t, SMat& out) const;
    void GetPointAt(double t, double* xyz) const;
    void GetPointAt(double t, Point2D& xy) const;
    // The displacement (x, y) at the fraction t into the axial point's values.
    void GetPoint(double t, AxiPoint3D& out) const;

    // Records, profile point and an axis whose stations hold the link: true.
    bool Init() override;
    bool IsValid() override { return const_cast<const LnPoint*>(this)->IsBound(); }
    bool IsBound() const;
    void MakeValid() {}
    // The last sampling step given (zUndefined before any) and whether an update left anything to reset.
    bool Update(double dStep);
    double GetUpdateStep() const { return m_dStep; }
    bool Reset(int nLevel);
    // Appends the curve as a polyline of the context, its points at most dStep apart; nothing unless dStep
    // exceeds 1e-10 or without its records.
    void Sample(ExportContext* pContext, double dStep) const;

    // Moves the curve by (delta.x, delta.y) at both stations, saving its state: 1, or 0 for a zero delta.
    EModsResult Modify(const SMat& delta);
    // The displacements at the two stations become p's and q's values: 1 when they changed, else 0.
    EModsResult Modify(const AxiPoint3D& p, const AxiPoint3D& q);
    // Moves the curve parallel so that its displacement at the first station is p's: 1 when it moved, else 0.
    EModsResult Modify(const AxiPoint3D& p);
    // The ranges a connector may move in: unlimited (the range left reset).
    void GetConnectorRange(LnPoint* pNext, RangeMulti& range);
    void GetEndRange(bool bAtStart, RangeMulti& range) const;

    // The undo stack of the records' values.
    void Push() override;
    void Pop() override;
    bool Discard() override;
    bool PopDifferent() override;
    int GetStackCount() const override { return static_cast<int>(m_stack.size()); }

    // The latest modification time of the curve and its sources.
    DWORD GetTimeModified() const;
    bool IsModified(DWORD t) const { return GetTimeModified() > t; }
    // Takes over its sources' newer time; true when it did.
    bool UpdateModifiedFlags();

private:
    struct State {
        double v[4];
    };
    State Save() const;
    void Restore(const State& s);

    AxiPoint3D* m_pP = nullptr;
    AxiPoint3D* m_pQ = nullptr;
    AxiRecord* m_pRecord[2] = {nullptr, nullptr};
    AxiBase* m_pAxis = nullptr;
    bool m_bSmooth = true;
    double m_dStep = 1e307;
    bool m_bUpdated = false;
    std::vector<State> m_stack;
};

}  // namespace ZQ
