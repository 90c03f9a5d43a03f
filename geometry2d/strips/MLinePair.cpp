/*
 * Chains two member arcs into a strip through the base class's list and edits their three shared
 * points in place. Points are reached through the arcs, not the connector list, and moving one is
 * followed by ResetMin on the arc concerned.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/MLinePair.h"

#include "siblings/wqcore32/RangeS1.h"

namespace ZQ {

namespace {

// One turn towards zero.
double Unwind(double a) { return a < 0.0 ? a + MLinePair::kTurn : a - MLinePair::kTurn; }

}  // namespace

MLinePair::MLinePair() : m_arc{MArc(eLineCreateOwned), MArc(eLineCreateQ)}
{
    // The order matters: arc 0 puts P0 and P1 in the connector list, so its end is the last
    // connector when arc 1 is linked.
    AddLine(&m_arc[0]);
    AddLine(&m_arc[1]);
}

MLinePair::~MLinePair()
{
    // P2 is deleted here and arc 1's reference cleared before the lists are emptied, so nothing
    // later reaches the freed point.
    delete m_arc[1].GetQ();
    m_arc[1].SetQRef(nullptr);
    RemoveAll();
}

MLine* MLinePair::GetLineAt(int i) { return i == 0 || i == 1 ? &m_arc[i] : nullptr; }

Point2D* MLinePair::GetPoint(int i)
{
    switch (i) {
    case 0:
        return m_arc[0].GetP();
    case 1:
        return m_arc[0].GetQ();
    case 2:
        return m_arc[1].GetQ();
    default:
        return nullptr;
    }
}

void MLinePair::GetAdjoinedAttributes(int which, MArc* arcs[2], Point2D* points[3])
{
    arcs[0] = arcs[1] = nullptr;
    points[0] = points[1] = points[2] = nullptr;
    if (which < 0 || which > 2)
        return;
    if (which <= 1) {
        arcs[0] = &m_arc[0];
        points[0] = GetPoint(0);
        points[1] = GetPoint(1);
    }
    if (which >= 1) {
        arcs[1] = &m_arc[1];
        points[1] = GetPoint(1);
        points[2] = GetPoint(2);
    }
}

void MLinePair::Reset()
{
    for (int i = 0; i < 3; ++i) {
        GetPoint(i)->SetData(0);
        GetPoint(i)->Set(static_cast<double>(i), 0.0);
    }
    for (MArc& arc : m_arc) {
        arc.MakeFlat();
        arc.ResetMin();
    }
}

bool MLinePair::FixupS1(bool)
{
    for (int i = 0; i < 2; ++i) {
        Point2D& start = *GetPoint(i);
        Point2D& end = *GetPoint(i + 1);
        if (!RangeS1::IsSingular(start.m_y, end.m_y))
            continue;
        // Arc 0 moves its start, arc 1 its end: the shared point stays.
        Point2D& moved = i == 0 ? start : end;
        // With P0 at 3.0 and P1 at -3.0, P0 becomes about -3.283, which is 0.283 from P1 instead
        // of 6. One call shifts at most one point.
        moved.m_y = Unwind(moved.m_y);
        m_arc[i].ResetMin();
        return true;
    }
    return false;
}

void MLinePair::DeleteElement(MLine* e)
{
    if (e != &m_arc[0] && e != &m_arc[1])
        MLineStrip::DeleteElement(e);
}

}  // namespace ZQ
