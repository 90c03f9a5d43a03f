#pragma once
// Checks of triangle meshes for the tests of the mesh library and of the triangulators: topology (every edge in
// two triangles of opposite sense on a closed surface, boundary loops of an open one, Euler characteristic),
// degenerate and duplicate triangles, signed area and volume, distance of the vertices from an analytic surface
// and the normals against the analytic ones.
//
// Topology follows vertex identity (the Vertex objects the triangles share); with a positive weld tolerance
// vertices closer than it count as one point, for meshes whose pieces do not share their vertex objects.
#include <functional>
#include <string>

#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class Mesh;
class Mesh2D;

namespace test {

struct MeshReport {
    int nVertices = 0;         // distinct points the triangles use
    int nListedVertices = 0;   // entries of the mesh's vertex list
    int nTriangles = 0;
    int nEdges = 0;            // distinct undirected edges
    int nBoundaryEdges = 0;    // edges of one triangle
    int nNonManifoldEdges = 0; // edges of more than two triangles
    int nMisorientedEdges = 0; // edges whose two triangles run them the same way
    int nBoundaryLoops = 0;    // connected pieces of the boundary
    int nDegenerate = 0;       // triangles of (nearly) no area, or with a repeated corner
    int nDuplicate = 0;        // triangles over the same three points as an earlier one
    int nUnlisted = 0;         // triangle corners missing from the mesh's vertex list
    double dArea = 0.0;        // total area
    double dSignedVolume = 0.0;  // enclosed volume by the divergence theorem (positive: normals outward)
    SMat signedArea;           // the vector area: sum of (b - a) x (c - a) / 2

    int GetEulerCharacteristic() const { return nVertices - nEdges + nTriangles; }
    // A closed, consistently oriented 2-manifold.
    bool IsClosed() const { return nBoundaryEdges == 0 && IsOrientedManifold(); }
    // Every edge in one or two triangles, two of them running it oppositely.
    bool IsOrientedManifold() const { return nNonManifoldEdges == 0 && nMisorientedEdges == 0; }
    bool IsClean() const { return nDegenerate == 0 && nDuplicate == 0 && nUnlisted == 0; }
    std::string Describe() const;
};

// dWeld > 0: vertices within dWeld of each other count as one. dDegenerateArea: a triangle of no larger area
// is degenerate.
MeshReport CheckMesh(const Mesh& mesh, double dWeld = 0.0, double dDegenerateArea = 1e-14);

// Pairs of triangles that cross: an edge of one passing through the inside of the other away from the vertices
// they share (for two triangles in one plane, their edges crossing), or two triangles on one edge folded onto
// each other. Touching, and crossings within 1e-9 of the mesh's box diagonal, do not count.
int CountSelfIntersections(const Mesh& mesh);

// The largest |f(p)| over the vertices the triangles use, f being the signed distance of a point from the
// analytic surface.
double MaxSurfaceDistance(const Mesh& mesh, const std::function<double(const SMat&)>& dist);
// The largest | |n| - 1 | over the normals the triangle corners use (a missing slot counts as length 0).
double MaxNormalLengthError(const Mesh& mesh);
// The largest angle (radians) between a corner's normal and the analytic normal at its vertex.
double MaxNormalAngle(const Mesh& mesh, const std::function<SMat(const SMat&)>& normalAt);
// The largest angle between a corner's normal and its triangle's own normal (right-hand rule): how far the
// shading normals stray from the facets, pi/2 and more for normals that face the wrong way.
double MaxNormalFacetAngle(const Mesh& mesh);

struct Mesh2DReport {
    int nPoints = 0;
    int nTriangles = 0;
    int nCounterClockwise = 0;
    int nClockwise = 0;        // by the sign of the area
    int nDegenerate = 0;       // |area| at most the tolerance
    int nBoundaryEdges = 0;
    int nNonManifoldEdges = 0;
    int nMisorientedEdges = 0;
    int nBoundaryLoops = 0;
    int nUnusedPoints = 0;
    double dSignedArea = 0.0;
    // The boundary is exactly the loop 0 -> 1 -> ... -> n - 1 -> 0 of the first n points (run in the
    // triangles' own sense): set by CheckMesh2D when it is given the loop's length.
    bool bBoundaryIsLoop = false;
    std::string Describe() const;
};

// nLoopPoints > 0: the first nLoopPoints points are the loop the mesh fills (in either sense).
Mesh2DReport CheckMesh2D(const Mesh2D& mesh, int nLoopPoints, double dDegenerateArea = 0.0);

}  // namespace test
}  // namespace ZQ
