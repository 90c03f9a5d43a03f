// Legacy colours, styles and ellipses made from current ones, and colours copied back.
#include "generation/Generation.h"

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/StyleBase.h"
#include "geometry2d_legacy/TwinRecords.h"

namespace ZQ {

// Takes the four components as they are, without validation; Copy adds that step.
Color::Color(const ZqColor& current)
{
    const twin::ColorRecord r = twin::ReadColor(current);
    for (int i = 0; i < kComponents; ++i)
        m_fRGBA[i] = r.rgba[i];
}

void Color::Copy(const ZqColor& current)
{
    *this = Color(current);
    // Validation comes after the assignment because the conversion itself accepts any component
    // values.
    MakeValid2();
}

void Color::CopyTo(ZqColor& current) const
{
    twin::ColorRecord r;
    for (int i = 0; i < kComponents; ++i)
        r.rgba[i] = m_fRGBA[i];
    // Clamping happens on the way out, so this colour keeps its own values even when the target
    // receives others.
    twin::WriteColorClamped(current, r);
}

StyleBase::StyleBase(const ZqStyleBase& current)
{
    m_color = Color(twin::StyleColor(current));
    m_fWidth = twin::ReadStyle(current).fWidth;
}

// Delegates to the assignment so that the order of the record's values is interpreted in one
// place.
Ellipse::Ellipse(const ZqEllipse& current) { *this = current; }

Ellipse& Ellipse::operator=(const ZqEllipse& current)
{
    const twin::EllipseRecord r = twin::ReadEllipse(current);
    // The record's order is B before A; swapping these two lines would exchange the ellipse's two
    // values.
    m_dB = r.values[0];
    m_dA = r.values[1];
    m_dX45 = r.values[2];
    m_dY45 = r.values[3];
    return *this;
}

}  // namespace ZQ
