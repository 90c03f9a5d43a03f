/*
 * Adds another normal or a plain vector into the running sum, without normalising it.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/Normal.h"

namespace ZQ {

Normal& Normal::operator+=(const Normal& n)
{
    m_v += n.m_v;
    return *this;
}

Normal& Normal::operator+=(const SMat& v)
{
    m_v += v;
    return *this;
}

}  // namespace ZQ
