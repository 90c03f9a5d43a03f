#pragma once
// One element of a revolved profile turned about the axis: the stack samples its profile element (a line or an
// arc), makes the rings of mesh vertices with their normals and the triangles between consecutive rings, the
// parametric wires, and the point/normal records of the mesh queries. It also carries the element's texture.
//
// Rings of a stack whose element has n interior samples: ring 0 is the element's P, rings 1 .. n the samples in
// order, ring n + 1 its Q. A ring has one vertex per slice (slices + 1 on a partial revolution, whose last slice
// is the range's end angle), or a single vertex when its profile point lies on the axis (|y| < kAxisTolerance).
// A profile point (x, y) at slice angle t becomes (y cos t, y sin t, x): x runs along the axis.
//
// Ownership. The revolved profile strip owns its stacks through one reference each and owns the apexes; the line
// is the profile's. A stack owns its samples and holds one reference on its texture. A stack that keeps its
// vertices (MergeMesh with bKeep) holds one reference on each ring vertex it made, so that a rebuilt mesh reuses
// the same vertex objects until the stack is resampled (DropVertices) or destroyed.
//
// Sources: StackSOR.cpp (life, samples, texture, archive), StackSOR_mesh.cpp (vertices, triangles, records,
// wires), StackSOR_com.cpp (the element interfaces).
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/base/ETri.h"
#include "geometry2d/base/Vertex2D.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/ElementParts.h"
#include "geometry2d/primitives/LineElem.h"
#include "geometry2d/primitives/MLine.h"
#include "mesher/revolve/CApex2D.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class Entity;
class Mat;
class MLine;
class Mesh;
class MoMC;
class ObjectContext;
class PCExBase;
class Point2D;
class RangeMulti;
class TextureBase;
class Vertex;
class WQObject;

inline constexpr IID IID_ITexture_SOR = platform::MakeGUID("8081A3B2-EDAE-433F-9FC8-0B438C0E6D2B");

class AFX_EXT_CLASS StackSOR : public LineElem {
    DECLARE_DYNAMIC(StackSOR)
public:
    // A profile point closer than this to the axis lies on it.
    static constexpr double kAxisTolerance = 1e-5;
    // The records of the points-and-normals query take every second table row below this many slices, every
    // fourth from it on.
    static constexpr int kRecordStepSlices = 16;
    // Archives of an older model schema carry no texture.
    static constexpr UINT kTextureSchema = 7;

    StackSOR();
    // Kind 1 or 3 and above: a start apex on the line's P; 2 or 3 and above: an end apex on its Q (singular,
    // zero normals; the strip owns them). Kind 4 also marks the element as owning its ends.
    explicit StackSOR(ELineCreate eKind, MLine* pLine = nullptr);
    // Member-wise, except that the copy has samples of its own, a reference of its own on the texture, a fresh
    // reference count and no kept vertices.
    StackSOR(const StackSOR& other);
    StackSOR& operator=(const StackSOR& other);
    // Frees the samples and the kept vertices, releases the texture; apexes and line stay.
    ~StackSOR() override;

    // The members after the interface parts as constructed (line and apexes null); the samples are freed.
    void Construct();
    static StackSOR* Create(ELineCreate eKind) { return new StackSOR(eKind); }

    // --- What the strip template asks of its elements; a stack answers trivially. ---

    StackSOR* BreakAt(double) { return nullptr; }
    StackSOR* BreakAtPoint(const CApex2D&) { return nullptr; }
    EModsResult Modify(const CApex2D&) { return EModsResult(0); }
    EModsResult Modify(const CApex2D&, const CApex2D&) { return EModsResult(0); }
    bool UpdateModifiedFlags() { return false; }
    bool UpdateModifiedFlags(bool) { return false; }
    void CopyState(const StackSOR&) {}
    void MakeFlat() {}
    void GetPoint(double, CApex2D&) const {}
    void GetConnectorRange(const StackSOR*, RangeMulti&) {}
    void GetEndRange(bool, RangeMulti&) const {}

    // --- Ends and links ---

    CApex2D* GetP() const { return m_pP; }
    CApex2D* GetQ() const { return m_pQ; }
    CApex2D* GetEnd(bool bQ) const { return bQ ? m_pQ : m_pP; }
    void SetP(CApex2D* p) { m_pP = p; }
    void SetQ(CApex2D* q) { m_pQ = q; }
    void SetApexP(CApex2D* p) { m_pP = p; }
    void SetApexQ(CApex2D* q) { m_pQ = q; }
    void SetPRef(CApex2D* p) { m_pP = p; }
    void SetQRef(CApex2D* q) { m_pQ = q; }
    void SwapEnds();
    void Reverse() { SwapEnds(); }
    void Reverse(bool) { SwapEnds(); }
    // The line becomes the given element; the apexes take its ends as their points.
    void SetLine(Elemt* pLine);
    MLine* GetLine() const { return m_pLine; }
    // The element's or point's data word as a stack or apex; null for null.
    static StackSOR* GetStack(const MLine* pLine);
    static CApex2D* GetApex(const Point2D* pPoint);
    void AttachTable(Mat* pTable) { m_pTable = pTable; }
    Mat* GetTable() const { return m_pTable; }
    void SetSlices(int nSlices, int nWires);
    int GetSlices() const { return m_nSlices; }
    int GetWires() const { return m_nWires; }
    void SetFullCircle(bool bFull) { m_bFullCircle = bFull; }
    bool IsFullCircle() const { return m_bFullCircle; }
    // Vertices per ring off the axis: the slices, one more on a partial revolution.
    int GetRingSize() const { return m_bFullCircle ? m_nSlices : m_nSlices + 1; }

    // --- Samples ---

    // The element sampled at the context's step; the kept vertices are dropped.
    void UpdateMetricAttrib(MoMC* pContext);
    // The same at a given step.
    void Sample(double dStep);
    int GetSampleCount() const { return m_nSamples; }
    const Vertex2D* GetSamples() const { return m_pSamples; }
    // Forgets the samples (the stack then adds no triangles until sampled again).
    void ResetSamples();

    // --- Geometry ---

    // The profile point and normal of ring r (false when the ring does not exist).
    bool GetVertexAll(int nRing, double*& pPoint, double*& pNormal);
    // (y cos, y sin, x) of the ring's point at the slice; the slice wraps only on a full revolution.
    void GetVertexPosn(int nRing, int nSlice, double* pOut);
    // end above 1: nothing. side 0: normal 0 of the start apex; otherwise the end apex's normal 1 when it is
    // singular, its normal 0 when smooth.
    void GetEndNormal(unsigned char nEnd, unsigned char nSide, Point2D& out) const;
    // Sets the vertex of the ring at the slice (position and normals); answers whether the ring lies on the
    // axis. The flag is not used.
    bool GetVtx(int nRing, int nSlice, bool bUnused, Vertex* v);
    bool GetVtx(int nRing, int nSlice, Vertex* v) { return GetVtx(nRing, nSlice, false, v); }

    // Appends the stack's triangles. previous holds the last ring made (by this stack or the one before),
    // current receives the ring being made, first (may be null) receives or supplies the strip's first ring;
    // each array has room for slices + 1 vertices. Modes: 1 first stack, -1 following stack, 0 last stack of a
    // closed strip (it ends on the first ring).
    void MergeMesh(Mesh& mesh, Vertex** first, Vertex** previous, Vertex** current, ETri eMode);
    // The same with the roles apart: bFirst makes ring 0, bClose ends on the first ring (both for the only
    // stack of a closed strip); bKeep reuses and keeps the stack's ring vertices.
    void MergeMesh(Mesh& mesh, Vertex** first, Vertex** previous, Vertex** current, bool bFirst, bool bClose,
                   bool bKeep);
    // Gives back the kept ring vertices.
    void DropVertices();
    bool HasKeptVertices() const { return !m_kept.empty(); }
    // The kept vertices (null where none was made), ring by ring of GetRingSize() entries.
    const std::vector<Vertex*>& GetKeptVertices() const { return m_kept; }

    // Parameter 0: the count grows by the triangles of full bands. Parameter 40: a point/normal record per ring
    // and every second (fourth from 16 slices) table row. Others: nothing.
    void GetContext(ObjectContext& ctx);
    // Appends the meridians and the parallel at P (with bLast also the one at Q) to the entity's segment-strip
    // geometry.
    void AddParametricWires(Entity* pEntity, bool bLast);

    POSITION GetMeshPosition() const { return m_posMesh; }
    void SetMeshPosition(POSITION pos) { m_posMesh = pos; }

    // --- Texture and persistence ---

    // With bCreate and none, the model module makes one. The texture or null (no reference added).
    TextureBase* GetTexture(bool bCreate);
    // Releases the old texture and holds the new one with a reference of its own.
    void AttachTexture(TextureBase* pTexture);
    void ReleaseTexture();
    void AttachView(WQObject* pView);
    // Resets the texture and forgets the mesh position.
    void Reset(MoMC* pContext);
    void SetModifiedPersist(bool b) { m_bModifiedPersist = b; }
    bool IsModifiedPersist() const { return m_bModifiedPersist; }
    // Storing: the texture object (null allowed). Loading: nothing for data older than schema 7; otherwise the
    // texture read replaces the current one. The context is not used.
    void Serialize(PCExBase* pContext, CArchive& ar);

    // --- COM: one reference count for the stack, the strip and the four interface parts ---

    // Null out: DISP_E_PARAMNOTOPTIONAL. IElement or IUnknown: the element part (its .NET form under
    // StateBaseLib::IsNet()); IElem likewise; each with a reference. ITexture: the texture's answer (the texture
    // made when missing). Else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    ULONG AddRef() { return static_cast<ULONG>(++m_nRefCount); }
    ULONG Release();
    int GetRefCount() const { return m_nRefCount; }

    // The element methods the parts forward to (StackSOR_com.cpp); IElementStd answers a change refused (or
    // never made) kHrChangeRefused.
    HRESULT ElemGetParamCount(int* pnCount);
    HRESULT ElemGetParam(int nIndex, double* pdValue);
    HRESULT ElemSetParam(int nIndex, double dValue, int* pnResult);
    HRESULT ElemGetNamedParam(const char* pszName, double* pdValue);
    HRESULT ElemSetNamedParam(const char* pszName, double dValue, int* pnResult);
    HRESULT ElemGetParamName(int nIndex, char* pszName);
    HRESULT ElemGetParamId(const char* pszName, int* pnId);
    HRESULT ElemGetElemClassName(char* pszName);

    IElementStd* GetElementStd() { return &m_xElement; }
    IElemStd* GetElemStd() { return &m_xElem; }

private:
    friend class SORStrip;

    bool IsArc() const;
    // As CurvatureElement::CheckParamIndex for the profile line.
    HRESULT CheckParamIndex(int nIndex) const;

    using XElement = ElementStdPart<StackSOR>;
    using XElementNet = ElementNetPart<StackSOR>;
    using XElem = ElemStdPart<StackSOR>;
    using XElemNet = ElemNetPart<StackSOR>;
    XElement m_xElement{this};
    XElementNet m_xElementNet{this};
    XElem m_xElem{this};
    XElemNet m_xElemNet{this};

    // The kept vertex of the ring at the slice (made in the mesh when missing, or always without bKeep), set
    // by GetVtx and listed in the mesh. pbOnAxis receives whether the ring lies on the axis.
    Vertex* MakeVertex(Mesh& mesh, int nRing, int nSlice, bool bKeep, bool* pbOnAxis);
    // The profile point and normal of a ring (false for a ring that does not exist).
    bool GetRingPoint(int nRing, double& x, double& y, double& nx, double& ny) const;
    // The table row of a slice: slices wraps to row 1 on a full revolution.
    int GetRow(int nSlice) const;
    double Sin(int nRow) const;
    double Cos(int nRow) const;
    void FreeSamples();
    static Vertex2D* DuplicateSamples(const StackSOR& other);
    void Assign(const StackSOR& other, Vertex2D* pSamples);

    int m_nRefCount = 1;
    Mat* m_pTable = nullptr;
    int m_nCapacity = 0;
    Vertex2D* m_pSamples = nullptr;
    int m_nSamples = -1;
    TextureBase* m_pTexture = nullptr;
    bool m_bModifiedPersist = false;
    bool m_bFullCircle = true;
    int m_nSlices = 0;
    int m_nWires = 0;
    CApex2D* m_pP = nullptr;
    CApex2D* m_pQ = nullptr;
    MLine* m_pLine = nullptr;
    POSITION m_posMesh = nullptr;
    std::vector<Vertex*> m_kept;
    // Scratch for GetVertexAll.
    double m_point[2] = {0.0, 0.0};
    double m_normal[2] = {0.0, 0.0};
};

}  // namespace ZQ
