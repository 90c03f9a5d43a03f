/*
 * Carries a whole range from the source interval to the target by copying the input and mapping
 * the copy in place.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/MapAffine.h"

namespace ZQ {

MapAffine::MapAffine() : m_source(0.0, 1.0), m_target(0.0, 1.0) {}

void MapAffine::Set(const RangeR1& source, const RangeR1& target)
{
    m_source = source;
    m_target = target;
}

void MapAffine::Map(const RangeR1& in, RangeR1& out) const
{
    out = in;
    out.Map(m_source, m_target);
}

}  // namespace ZQ
