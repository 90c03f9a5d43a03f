/*
 * Stores, looks up and drops cached entries so that each stored pointer is non-null and carries
 * one reference.
 */
#include "generation/Generation.h"

#include "mesher/TriangulationManager.h"

#include "mesher/Triangulator.h"

namespace ZQ {

TriangulationManager::~TriangulationManager() { RemoveAll(); }

void TriangulationManager::AddTriangulator(Geometry* pGeometry, Triangulator* pTriangulator)
{
    if (!pGeometry)
        return;
    // Taken before the old reference is dropped, so adding the same triangulator again cannot
    // destroy it.
    if (pTriangulator)
        pTriangulator->AddRef();
    Triangulator*& slot = m_cache[pGeometry];
    Triangulator* pOld = slot;
    slot = pTriangulator;
    if (pOld)
        pOld->Release();
    // No null entry may stay, since RemoveAll calls Release unchecked.
    if (!pTriangulator)
        m_cache.erase(pGeometry);
}

Triangulator* TriangulationManager::GetTriangulator(Geometry* pGeometry, bool, bool bCache)
{
    if (!pGeometry || !bCache)
        return nullptr;
    const auto it = m_cache.find(pGeometry);
    return it == m_cache.end() ? nullptr : it->second;
}

void TriangulationManager::RemoveAll()
{
    // The map is emptied first, so a Release that reaches back here finds no entries.
    auto cache = std::move(m_cache);
    m_cache.clear();
    for (auto& [g, t] : cache)
        t->Release();
}

}  // namespace ZQ
