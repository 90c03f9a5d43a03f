/*
 * Creates, appends and frees the point-and-normal records of a query.
 */
#include "generation/Generation.h"

#include "siblings/wqmeshlib32/ObjectContext.h"

namespace ZQ {

ObjectContext::ObjectContext(int eParam, bool bFlag) : m_eParam(eParam), m_bFlag(bFlag) {}

ObjectContext::~ObjectContext()
{
    // Only the own list is emptied: m_pList may point to a caller's list.
    FreeRecords(m_ownList);
}

void ObjectContext::AddRecord(const SMat& point, const SMat& normal)
{
    auto* pRecord = new PointNormalRecord;
    for (int i = 0; i < 3; ++i) {
        pRecord->v[i] = static_cast<float>(point[i]);
        pRecord->v[3 + i] = static_cast<float>(normal[i]);
    }
    // The list holds bare pointers, so a record that could not be appended must be freed here.
    try {
        m_pList->AddTail(pRecord);
    } catch (...) {
        delete pRecord;
        throw;
    }
}

void ObjectContext::FreeRecords(CPtrList& list)
{
    while (!list.IsEmpty())
        delete static_cast<PointNormalRecord*>(list.RemoveHead());
}

}  // namespace ZQ
