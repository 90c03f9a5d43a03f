/*
 * Archives a line element's owns-ends byte and picks the runtime class for a strip segment; the
 * storing and loading branches must handle the same single field.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/LineElem.h"

#include "geometry2d/primitives/MArc.h"
#include "platform/afx/CArchive.h"

namespace ZQ {

IMPLEMENT_SERIAL(LineElem, Elemt, kSchema)

void LineElem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_bOwnsEnds;
    else
        ar >> m_bOwnsEnds;
}

CRuntimeClass* LineElem::GetRTClass(ESegmentType eType)
{
    return eType == eSegmTypeArc ? RUNTIME_CLASS(MArc) : RUNTIME_CLASS(MLine);
}

}  // namespace ZQ
