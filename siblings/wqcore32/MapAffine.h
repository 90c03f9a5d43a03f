#pragma once
// The linear map of one real interval onto another: the source's limits go to the target's.
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class AFX_EXT_CLASS MapAffine {
public:
    static constexpr int kSource = 0;
    static constexpr int kTarget = 1;

    // The identity on [0, 1].
    MapAffine();
    MapAffine(const RangeR1& source, const RangeR1& target) : m_source(source), m_target(target) {}

    // kSource or kTarget (any other value: the target).
    RangeR1& GetRange(int nWhich) { return nWhich == kSource ? m_source : m_target; }
    const RangeR1& GetRange(int nWhich) const { return nWhich == kSource ? m_source : m_target; }
    void Set(const RangeR1& source, const RangeR1& target);

    // A source of no length maps everything onto the target's lower limit.
    double Map(double x) const { return m_source.Map(x, m_target); }
    void Map(const RangeR1& in, RangeR1& out) const;

    RangeR1 m_source;
    RangeR1 m_target;
};

}  // namespace ZQ
