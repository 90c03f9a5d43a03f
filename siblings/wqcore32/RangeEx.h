#pragma once
// A real interval with a mark at each end, for the callers that cut intervals and need to know which ends they
// cut; the interval operations, subtraction included, are RangeR1's.
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class RangeEx : public RangeR1 {
public:
    using RangeR1::RangeR1;
    RangeEx& operator=(const RangeR1& interval)
    {
        RangeR1::operator=(interval);
        return *this;
    }

    // End 0 is the minimum, any other the maximum.
    bool IsEndMarked(int nEnd) const { return m_bEndMarks[nEnd == 0 ? 0 : 1]; }
    void SetEndMark(int nEnd, bool bMarked) { m_bEndMarks[nEnd == 0 ? 0 : 1] = bMarked; }
    void ClearEndMarks() { m_bEndMarks[0] = m_bEndMarks[1] = false; }

private:
    bool m_bEndMarks[2] = {false, false};
};

}  // namespace ZQ
