#pragma once
// A set of real values as an array of RangeR1 intervals, e.g. the parameters of a line inside a region.
// Callers fill it by index (SetSize, SetRange2) in ascending order; the set operations (Unite, Intersect,
// Complement) leave it normalised: ascending, disjoint, without empty intervals.
#include <vector>

#include "generation/Generation.h"

#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class AFX_EXT_CLASS SetR1 {
public:
    SetR1() = default;
    virtual ~SetR1() = default;

    int GetCount() const { return static_cast<int>(m_aRanges.size()); }
    // No value: no interval, or only empty ones.
    bool IsEmpty() const;
    void RemoveAll() { m_aRanges.clear(); }
    // n intervals, the new ones empty.
    void SetSize(int n);
    // An index outside 0 .. GetCount() - 1 throws CInvalidArgException.
    RangeR1& operator[](int i);
    const RangeR1& operator[](int i) const;
    // Interval i becomes [a, b], cut down to *pClip when one is given.
    void SetRange2(int i, double a, double b, const RangeR1* pClip = nullptr);
    void Add(const RangeR1& range) { m_aRanges.push_back(range); }

    // The union with the other set; true when this set gained a value.
    bool Unite(const SetR1& other);
    // Keeps the part inside the range; true when something is left.
    bool Intersect(const RangeR1& range);
    // Becomes the part of the range outside this set; true when something is left.
    bool Complement(const RangeR1& range);

private:
    void Normalise();

    std::vector<RangeR1> m_aRanges;
};

}  // namespace ZQ
