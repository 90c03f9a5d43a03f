/*
 * Gives asserted access to the pair's two elements; where assertions are off, any nonzero index
 * reaches element 1.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/NPair.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

int& NPair::operator[](int i)
{
    ASSERT(i == 0 || i == 1);
    return m_n[i != 0];
}

int NPair::operator[](int i) const
{
    ASSERT(i == 0 || i == 1);
    return m_n[i != 0];
}

}  // namespace ZQ
