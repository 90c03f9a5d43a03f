#pragma once
// The render context's window moved for a scope so that its lower corner is the origin. What the view draws a few
// pixels from a place (the rulers' ticks, offsets and labels, the caption in the picture's corner, the axes
// symbol's arms) is then computed in numbers of the picture's size: added to coordinates far from the origin, a
// few pixels' length vanishes in their rounding (a unit ring 1e15 from the origin, whose coordinates step by an
// eighth, forty pixels of its picture). Places of the drawing are given relative to the origin (X, Y); the
// device's pixels are the ones the window gave before.
#include "generation/Generation.h"

#include "geometry2d/scene/RC2D.h"
#include "platform/win/ScopedValue.h"

namespace ZQ::view2d {

class LocalOrigin {
public:
    explicit LocalOrigin(RC2D& rc)
        : m_x(rc.m_rWindow[rc.m_bLandscape ? 1 : 0].GetMin()), m_y(rc.m_rWindow[rc.m_bLandscape ? 0 : 1].GetMin()),
          m_window(rc.m_rWindow, Moved(rc.m_rWindow))
    {
    }

    // A place of the drawing, relative to the origin.
    double X(double x) const { return x - m_x; }
    double Y(double y) const { return y - m_y; }

private:
    // Each of the window's ranges begins at 0; a landscape context takes x along the window's second range.
    static RangeR12D Moved(const RangeR12D& window)
    {
        RangeR12D moved = window;
        for (int nAxis = 0; nAxis < 2; ++nAxis)
            moved[nAxis].Set(0.0, window[nAxis].GetMax() - window[nAxis].GetMin());
        return moved;
    }

    double m_x;
    double m_y;
    platform::ScopedValue<RangeR12D> m_window;
};

}  // namespace ZQ::view2d
