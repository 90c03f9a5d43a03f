#pragma once
// The cache of triangulators by geometry, as the surface triangulators' entity merge reads it: one triangulator
// per geometry, holding one reference on each. Making triangulators by the geometry's type belongs to the
// triangulation module; here the cache is filled with AddTriangulator.
#include "generation/Generation.h"

#include <map>

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class Geometry;
class Triangulator;

class AFX_EXT_CLASS TriangulationManager {
public:
    TriangulationManager() = default;
    TriangulationManager(const TriangulationManager&) = delete;
    TriangulationManager& operator=(const TriangulationManager&) = delete;
    // Releases every cached triangulator.
    virtual ~TriangulationManager();

    // Caches the triangulator for the geometry with a reference of its own (one cached before is released).
    void AddTriangulator(Geometry* pGeometry, Triangulator* pTriangulator);
    // The cached triangulator when bCache is true and there is one; null for a null geometry and otherwise
    // (no triangulator is made here, whatever bCreate says).
    virtual Triangulator* GetTriangulator(Geometry* pGeometry, bool bCreate, bool bCache);
    int GetCount() const { return static_cast<int>(m_cache.size()); }
    // Releases every cached triangulator.
    void RemoveAll();

private:
    std::map<const Geometry*, Triangulator*> m_cache;
};

}  // namespace ZQ
