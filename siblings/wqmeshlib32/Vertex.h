#pragma once
// A mesh vertex: a 3D position, the parameter point it was computed at, and its normal slots.
//
// Rank. A vertex carries as many normals as its rank: 1 on a smooth surface, 2 or more where sharp edges (creases)
// meet, one per smooth sector around it; 0 before anyone has set one. Each corner of a triangle names the slot
// it uses (Simplex::SetNormalIndex). Every slot has an averaged mark: set once the slot holds the average over
// its sector, so that neighbouring cells do not average it again.
//
// Lifetime. A vertex is reference counted. It comes from `new` with one reference, its creator's; AddRef adds
// one, the last Release deletes it. Vertices made as members of an array (new Vertex[n], marked with
// SetArrayMember) are counted too but never deleted one by one: the array is freed as a whole by its owner (an
// edge cell, or a mesh's clean-up list).
//
// Value semantics. Copying a vertex copies its value (position, parameter, rank and normals) into a fresh
// object with its own count; assignment copies the value and keeps the target's count and array mark. The
// arithmetic (a + b, f * a) combines positions and parameter points and answers a vertex without normals: to
// place a vertex at a combination and keep its slots, use Set(const Vertex&).
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/primitives/Point2D.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmeshlib32/Normal.h"

namespace ZQ {

class Ray;

class AFX_EXT_CLASS Vertex {
public:
    // At the origin, parameter (0, 0), rank 0, one reference.
    Vertex() = default;
    Vertex(double x, double y, double z) : m_point(x, y, z) {}
    explicit Vertex(const SMat& p) : m_point(p) {}
    // The ray's origin, with the ray's direction as normal 0 (rank 1).
    explicit Vertex(const Ray& ray);
    Vertex(const Vertex& other);
    Vertex& operator=(const Vertex& other);
    ~Vertex() = default;

    // --- Reference count ---

    ULONG AddRef() { return ++m_nRefCount; }
    // Answers the new count; at 0 a vertex that is no array member deletes itself. A Release on 0 counts as the
    // last one and leaves the count at 0.
    ULONG Release();
    ULONG GetRefCount() const { return m_nRefCount; }
    void SetArrayMember(bool bMember = true) { m_bArrayMember = bMember; }
    bool IsArrayMember() const { return m_bArrayMember; }

    // --- Position and parameter ---

    void Set(double x, double y, double z) { m_point.Set(x, y, z); }
    void Set(const SMat& p) { m_point = p; }
    // Takes over the other's position and parameter point; rank and normals stay.
    void Set(const Vertex& other);
    void GetPoint(SMat& out) const { out = m_point; }
    const SMat& GetPoint() const { return m_point; }
    double operator[](int i) const { return m_point[i]; }
    double Get(int i) const { return m_point[i]; }
    // The distance between the positions.
    double Dist(const Vertex* other) const { return m_point.Dist(other->m_point); }
    // The positions lie within dTol of each other; false for null.
    bool IsSame(const Vertex* other, double dTol) const;
    // Every coordinate finite and below zUnlimited in size.
    bool IsValid() const;

    Point2D& GetParam() { return m_param; }
    const Point2D& GetParam() const { return m_param; }
    // The coordinates only: the parameter point is a value, not an element with a history.
    void SetParam(const Point2D& p) { SetParam(p.Get(0), p.Get(1)); }
    void SetParam(double u, double v)
    {
        m_param[0] = u;
        m_param[1] = v;
    }

    // Position and parameter point combined; no normals, rank 0, a fresh count.
    Vertex operator+(const Vertex& other) const;
    friend AFX_EXT_API Vertex operator*(double f, const Vertex& v);

    // --- Normal slots ---

    int GetRank() const { return static_cast<int>(m_slots.size()); }
    // n slots (a negative n counts as 0). With bReset every slot is cleared (zero, not averaged); without it
    // the slots that both ranks have keep their normals and new ones start cleared.
    void SetRank(int nRank, bool bReset);
    // The normal into the slot; a slot beyond the rank raises the rank to slot + 1. A negative slot: nothing.
    void SetNormal(int nSlot, const SMat& n);
    void SetNormal(int nSlot, const Normal& n) { SetNormal(nSlot, n.GetVector()); }
    // The slot's normal; false, out set to zero, for a slot outside the rank.
    bool GetNormal(int nSlot, SMat& out) const;
    bool GetNormal(int nSlot, Normal& out) const;
    // The slot back to zero and not averaged (its place in the rank stays).
    void ResetNormal(int nSlot);
    // The slot's normal becomes the normalised sum of what it holds and n (so n normalised while it is zero).
    void AverageNormal(int nSlot, const SMat& n);
    // False for a slot outside the rank.
    bool IsNormalAveraged(int nSlot) const;
    void SetNormalAveraged(int nSlot, bool bAveraged);
    // Every slot's normal reversed.
    void FlipNormals();
    // Forgets the normals and the rank (0), as a reset of the cells around it requires whatever the level
    // (the level is the caller's reset level; no level keeps more).
    void Reset(int nLevel);

private:
    struct Slot {
        SMat normal;
        bool bAveraged = false;
    };

    SMat m_point;
    Point2D m_param;
    std::vector<Slot> m_slots;
    ULONG m_nRefCount = 1;
    bool m_bArrayMember = false;
};

AFX_EXT_API Vertex operator*(double f, const Vertex& v);

}  // namespace ZQ
