/*
 * Reshapes a box to a wanted aspect, height (axis 1) over width (axis 0), and builds larger boxes
 * around it. The setters change m_range in place and differ in what they hold fixed: one side, the
 * old outline as a limit, or the sum of both sides. The bounding functions form a chain: one
 * fraction becomes two, those become lengths, and the last step fits the aspect and adds the
 * margins in out.
 */
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/DoubleWQ.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

namespace {
bool IsAspect(double dAspect) { return dAspect > RangeR12D::kMinAspectWidth; }
}  // namespace

void RangeR12D::SetAspect(double dAspect, BYTE nKeep)
{
    if (!IsAspect(dAspect))
        return;
    if (nKeep == 1)
        m_range[0].SetLengthKeepCenter(GetDimension(1) / dAspect);
    else
        m_range[1].SetLengthKeepCenter(GetDimension(0) * dAspect);
}

void RangeR12D::SetAspectRatio(double dAspect)
{
    const double w = GetDimension(0);
    if (!IsAspect(dAspect) || w <= kMinAspectWidth)
        return;
    const double h = GetDimension(1);
    // A box too tall for the aspect loses height, any other loses width, so neither side grows: 2
    // × 4 with aspect 1 becomes 2 × 2.
    if (h / w > dAspect)
        m_range[1].SetLengthKeepCenter(w * dAspect);
    else
        m_range[0].SetLengthKeepCenter(h / dAspect);
}

void RangeR12D::SetAspectRatio(double dAspect, bool bGrow)
{
    if (!IsAspect(dAspect))
        return;
    bool bKeepWidth = dAspect < kTallAspect;
    if (bGrow) {
        // The width must be set before GetRatio is read, so that a box of almost no size has a
        // ratio to compare with.
        if (GetMaxDimension() < kMinGrowDimension)
            m_range[0].SetLengthKeepCenter(1.0);
        bKeepWidth = dAspect > GetRatio();
    }
    if (bKeepWidth)
        m_range[1].SetLengthKeepCenter(GetDimension(0) * dAspect);
    else
        m_range[0].SetLengthKeepCenter(GetDimension(1) / dAspect);
}

void RangeR12D::SetAspectRatio2(double dAspect)
{
    const double w = GetDimension(0);
    if (!IsAspect(dAspect) || w <= kMinAspectWidth)
        return;
    const double h = GetDimension(1);
    if (DoubleWQ::IsEqual(dAspect, h / w, zTolerance))
        return;
    // What the width gains the height loses, so w + h stays the same: 2 × 4 with aspect 0.5 gives
    // d = 6 / 1.5 − 2 = 2, hence 4 × 2.
    const double d = (w + h) / (1.0 + dAspect) - w;
    m_range[0].SetLengthKeepCenter(w + d);
    m_range[1].SetLengthKeepCenter(h - d);
}

void RangeR12D::SetLength(BYTE nAxis, double dLength, bool bKeepCentre, bool /*bUnused*/)
{
    if (nAxis > 1)
        return;
    const auto setLength = [bKeepCentre](RangeR1& range, double d) {
        if (bKeepCentre)
            range.SetLengthKeepCenter(d);
        else
            range.SetLength(d);
    };
    // The aspect is read before a length is set, which would change it; a 2 × 4 box given height 6
    // gets width 6 / 2 = 3.
    const double a = GetAspectRatio();
    setLength(m_range[nAxis], dLength);
    if (a >= zUnlimited)
        return;
    if (nAxis == 0)
        setLength(m_range[1], dLength * a);
    else if (IsAspect(a))  // a flat box cannot keep its aspect at a new height
        setLength(m_range[0], dLength / a);
}

void RangeR12D::FitRectangle(double dAspect, double& w, double& h) const
{
    if (dAspect > GetRatio()) {
        h = GetDimension(1);
        w = dAspect <= zTolerance ? zUndefined : h / dAspect;
    } else {
        w = GetDimension(0);
        h = dAspect * w;
    }
}

void RangeR12D::ExpandKeepAspect(const double aMargins[2])
{
    if (aMargins[0] < zTolerance && aMargins[1] < zTolerance)
        return;
    const bool bFlat[2] = {GetDimension(0) < zTolerance, GetDimension(1) < zTolerance};
    bool bScaled = false;
    double dFactor = 0.0;
    for (int i = 0; i < 2; ++i) {
        if (!bFlat[i]) {
            const double dLength = GetDimension(static_cast<BYTE>(i));
            // The axis that needs the larger factor decides for both, so neither margin falls
            // short: 4 × 2 with margins of 1 asks for 1.5 and 2, and takes 2.
            dFactor = std::max(dFactor, (dLength + 2.0 * aMargins[i]) / dLength);
            bScaled = true;
        }
    }
    if (bScaled)
        Scale2(dFactor);
    // A side of almost no length gains next to nothing from a factor, so it takes its margin
    // directly.
    for (int i = 0; i < 2; ++i) {
        if (bFlat[i])
            m_range[i].Expand(aMargins[i]);
    }
}

void RangeR12D::GetBoundingRectangle(double aMargins[2], double dAspect, RangeR12D& out) const
{
    out = *this;
#if ZQ_LEGACY
    // The margins first, then the aspect, without a tolerance; the margins are not reported back.
    out.Expand(aMargins[0], aMargins[1]);
    if (!IsAspect(dAspect))
        return;
    if (dAspect < out.GetAspectRatio())
        out.m_range[0].SetLengthKeepCenter(out.GetDimension(1) / dAspect);
    else
        out.m_range[1].SetLengthKeepCenter(out.GetDimension(0) * dAspect);
    return;
#endif
    const double a = GetAspectRatio();
    if (IsAspect(dAspect) && std::fabs(a - dAspect) > kAspectMatch) {
        if (a > dAspect) {
            out.m_range[0].SetLengthKeepCenter(out.GetDimension(1) / dAspect);
            // aMargins is output as well: the entry of the reshaped axis becomes half its growth.
            // The growth is measured against this box, so out must be another object.
            aMargins[0] = std::max(0.0, (out.GetDimension(0) - GetDimension(0)) * 0.5);
        } else {
            out.m_range[1].SetLengthKeepCenter(out.GetDimension(0) * dAspect);
            aMargins[1] = std::max(0.0, (out.GetDimension(1) - GetDimension(1)) * 0.5);
        }
    }
    out.ExpandKeepAspect(aMargins);
}

void RangeR12D::GetBoundingRectangle2(const double aFractions[2], double dAspect, RangeR12D& out) const
{
    // The lengths need an array of their own because GetBoundingRectangle writes to its margins.
    double aMargins[2] = {aFractions[0] * GetDimension(0), aFractions[1] * GetDimension(1)};
    GetBoundingRectangle(aMargins, dAspect, out);
}

void RangeR12D::GetBoundingRectangle(double dFraction, double dAspect, RangeR12D& out) const
{
    const double aFractions[2] = {dFraction, dFraction};
    GetBoundingRectangle2(aFractions, dAspect, out);
}

}  // namespace ZQ
