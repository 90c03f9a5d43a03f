// The legacy styles' value copies and the line style's XML form "LnS".
#include "generation/Generation.h"

#include "geometry2d/primitives/LineStyle.h"
#include "geometry2d/primitives/RenderStyleSceneItem2D.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {

LineStyle& LineStyle::operator=(const LineStyle& other)
{
    // Self-assignment ends here; otherwise each field is copied by value.
    if (&other == this)
        return *this;
    m_color = other.m_color;
    m_fWidth = other.m_fWidth;
    m_nStipplePattern = other.m_nStipplePattern;
    m_nStippleFactor = other.m_nStippleFactor;
    m_bStipple = other.m_bStipple;
    m_bSelection = other.m_bSelection;
    m_colorSelection = other.m_colorSelection;
    return *this;
}

RenderStyleSceneItem2D& RenderStyleSceneItem2D::operator=(const RenderStyleSceneItem2D& other)
{
    // The base assignment handles the line's fields, including the selection ones, so only the
    // point fields and the render flag remain. Self-assignment is harmless: the base returns early
    // and the rest copy onto themselves.
    LineStyle::operator=(other);
    m_colorPoint = other.m_colorPoint;
    m_fPointSize = other.m_fPointSize;
    m_bShowPoints = other.m_bShowPoints;
    m_bPointsSelected = other.m_bPointsSelected;
    m_colorPointSelected = other.m_colorPointSelected;
    m_bRender = other.m_bRender;
    return *this;
}

void LineStyle::PersistXML(PCExBase& context)
{
    // One path serves both loading and storing, so the calls below define both forms. Without the
    // element the style stays unchanged. The selection flag and selection colour are not
    // persisted.
    const PCExScope scope(context, kXmlStyle);
    if (!scope)
        return;
    m_color.PersistXML(context);
    context.PersistFloat(kXmlWidth, m_fWidth);
    context.PersistBool(kXmlStipple, m_bStipple);
    // Stored as a 32-bit number; read back, only its low 16 bits make the pattern.
    int nPattern = m_nStipplePattern;
    // The pattern goes through an int and is written back only after a successful load. A stored
    // 0x1F0F0 becomes 0xF0F0, and -1 becomes 0xFFFF.
    if (context.PersistInt(kXmlPattern, nPattern) && context.IsLoading())
        m_nStipplePattern = static_cast<WORD>(nPattern);
    context.PersistInt(kXmlFactor, m_nStippleFactor);
}

}  // namespace ZQ
