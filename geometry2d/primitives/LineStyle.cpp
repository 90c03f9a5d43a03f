/*
 * Holds a line's stipple, selection and point attributes and tracks their changes. The setters
 * compare first and call SetModifiedNow only for a real difference, so repeating a value leaves
 * the stamp alone. Copy lets the base class take its part, then adds the line attributes if the
 * source is a LineStyle too. QueryInterface hands ILineStyle_WQ to a wrapper that the style owns.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/LineStyle.h"

#include "geometry2d/primitives/LineStyleOI.h"

namespace ZQ {

namespace {

// Sets the field and stamps the style when the value differs.
template <class T>
bool SetStamped(LineStyle& style, T& field, T value)
{
    // A new style has factor 1, so SetStippleFactor(1) ends here with false and no stamp.
    if (field == value)
        return false;
    field = value;
    style.SetModifiedNow();
    return true;
}

}  // namespace

// The point style is a member, so reference counting must never try to delete it.
LineStyle::LineStyle() { m_pointStyle.SetByVal(true); }

LineStyle::LineStyle(LineStyle& other) : LineStyle() { Copy(other); }

// Defined here, where LineStyleOI is a complete type, because the unique_ptr member needs that to
// delete the wrapper.
LineStyle::~LineStyle() = default;

HRESULT LineStyle::QueryInterface(REFIID riid, void** ppvObject)
{
    if (riid != IID_ILineStyle_WQ || !ppvObject)
        return StyleBase::QueryInterface(riid, ppvObject);
    // The wrapper is made once and reused, so repeated queries reach the same object.
    if (!m_pLineStyleOI)
        m_pLineStyleOI.reset(LineStyleOI::CreatePart(this));
    return m_pLineStyleOI->QueryInterface(riid, ppvObject);
}

bool LineStyle::operator==(const LineStyle& other) const
{
    return StyleBase::operator==(other) && m_bStipple == other.m_bStipple &&
           m_nStipplePattern == other.m_nStipplePattern && m_nStippleFactor == other.m_nStippleFactor &&
           m_bSelection == other.m_bSelection && m_colorSelection == other.m_colorSelection;
}

bool LineStyle::SetStippleFlag(bool bStipple) { return SetStamped(*this, m_bStipple, bStipple); }

bool LineStyle::SetSelectionFlag(bool bSelection) { return SetStamped(*this, m_bSelection, bSelection); }

bool LineStyle::SetStippleFactor(int nFactor) { return SetStamped(*this, m_nStippleFactor, nFactor); }

bool LineStyle::SetStipplePattern(WORD nPattern) { return SetStamped(*this, m_nStipplePattern, nPattern); }

bool LineStyle::SetSelectionColor(float r, float g, float b, float a)
{
    if (m_colorSelection.IsEqual(r, g, b, a))
        return false;
    SetModifiedNow();
    m_colorSelection.Set(r, g, b, a);
    return true;
}

bool LineStyle::SetPointColor(float r, float g, float b, float a)
{
    if (!m_pointStyle.SetColor(r, g, b, a))
        return false;
    SetModifiedNow();
    return true;
}

bool LineStyle::SetPointSize(int nSize)
{
    if (!m_pointStyle.SetWidth(nSize))
        return false;
    SetModifiedNow();
    return true;
}

bool LineStyle::Copy(Appearance& source)
{
    // The style part may change even when the line attributes then turn out equal: its result counts too.
    const bool bStyleChanged = StyleBase::Copy(source);
    auto* pLine = dynamic_cast<LineStyle*>(&source);
    // The comparison runs after the base copy, so copying a style onto itself also ends here.
    if (!pLine || *this == *pLine)
        return bStyleChanged;
    m_bStipple = pLine->m_bStipple;
    m_nStipplePattern = pLine->m_nStipplePattern;
    m_nStippleFactor = pLine->m_nStippleFactor;
    m_bSelection = pLine->m_bSelection;
    m_colorSelection = pLine->m_colorSelection;
    m_pointStyle.Copy(pLine->m_pointStyle);
    m_bExtra = pLine->m_bExtra;
    return true;
}

}  // namespace ZQ
