#pragma once
// A strip of exactly two arcs held by value, joined at one shared point: P0 (arc 0's start), P1 (arc 0's end and
// arc 1's start) and P2 (arc 1's end). The points carry an angle in radians as their second coordinate.
//
// Ownership: the pair owns its arcs and their three points for its whole life; it is never cleared (ClearAll
// and the other deleting members of the strip leave the arcs and points in place).
#include "generation/Generation.h"

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

class AFX_EXT_CLASS MLinePair : public MLineStrip {
public:
    // One turn of the angle coordinate, as the angles were always shifted (short of 2 pi in double precision).
    static constexpr double kTurn = 6.28318530717958;

    MLinePair();
    MLinePair(const MLinePair&) = delete;
    MLinePair& operator=(const MLinePair&) = delete;
    ~MLinePair() override;

    // Arc 0 for 0, arc 1 for 1, else null.
    MLine* GetLineAt(int i);
    // P0, P1, P2 for 0 to 2, else null.
    Point2D* GetPoint(int i);
    // Clears all five outputs, then: which 0 gives arc 0 with P0 and P1; 1 both arcs with the three points; 2 arc 1
    // (in arcs[1]) with P1 and P2; any other value nothing.
    void GetAdjoinedAttributes(int which, MArc* arcs[2], Point2D* points[3]);
    // Data words 0, the points at (0, 0), (1, 0), (2, 0), both arcs straight and not initialised.
    void Reset();
    // Shifts the angle of P0 (or, failing that, of P2) by one turn when its arc sweeps the longer way round, and
    // marks that arc not initialised; false when neither needed it.
    bool FixupS1(bool bUnused = false);

    // The arcs are members, not allocations: they are never deleted through the list.
    void DeleteElement(MLine* e) override;
    // Keeps the arcs and points (see the header's note).
    void ClearAll() {}

private:
    MArc m_arc[2];
};

}  // namespace ZQ
