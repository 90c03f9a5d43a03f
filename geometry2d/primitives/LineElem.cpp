#include "shared/Generation.h"

#include "geometry2d/primitives/LineElem.h"

namespace ZQ {

IMPLEMENT_SERIAL(LineElem, Elemt, kSchema)

void LineElem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_bOwnsEnds;
    else
        ar >> m_bOwnsEnds;
}

}  // namespace ZQ
