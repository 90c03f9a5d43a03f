// The life of a revolved profile stack: construction, copies, samples, texture and archive form.
#include "generation/Generation.h"

#include "mesher/revolve/StackSOR.h"

#include <algorithm>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CArchive.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/GeomGlobals.h"
#include "siblings/wqmodel32/MoMC.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(StackSOR, LineElem)

StackSOR::StackSOR() = default;

StackSOR::StackSOR(ELineCreate eKind, MLine* pLine) : m_pLine(pLine)
{
    // Without a line the apexes are still made, with null points that SetLine fills in later.
    Point2D* p = pLine ? pLine->GetP() : nullptr;
    Point2D* q = pLine ? pLine->GetQ() : nullptr;
    if (eKind == eLineCreateP || eKind >= eLineCreateBoth)
        m_pP = new CApex2D(p);
    if (eKind == eLineCreateQ || eKind >= eLineCreateBoth)
        m_pQ = new CApex2D(q);
    if (eKind == eLineCreateOwned)
        m_bOwnsEnds = true;
}

StackSOR::StackSOR(const StackSOR& other) : LineElem(other)
{
    // The members still have their defaults here, so Assign may overwrite the pointers without
    // freeing anything.
    Assign(other, DuplicateSamples(other));
}

StackSOR& StackSOR::operator=(const StackSOR& other)
{
    if (this == &other)
        return *this;
    // The copy's own samples exist before anything of this stack is given up.
    Vertex2D* pSamples = DuplicateSamples(other);
    LineElem::operator=(other);
    // Assign overwrites pointers without freeing them, so what this stack holds must go first. If
    // both stacks share a texture, the other's reference keeps it alive until Assign adds one.
    FreeSamples();
    DropVertices();
    ReleaseTexture();
    Assign(other, pSamples);
    return *this;
}

Vertex2D* StackSOR::DuplicateSamples(const StackSOR& other)
{
    if (!other.m_pSamples || other.m_nCapacity <= 0)
        return nullptr;
    auto* pSamples = new Vertex2D[static_cast<std::size_t>(other.m_nCapacity)];
    // The whole capacity is copied, not just the samples in use: with room for 16 and 5 taken, 16
    // entries are copied, so m_nCapacity stays true for the new buffer.
    std::copy(other.m_pSamples, other.m_pSamples + other.m_nCapacity, pSamples);
    return pSamples;
}

// Copies never share what a stack frees: the samples are the caller's duplicate, the texture gets one more
// reference and the kept vertices stay with the original. The reference count is not copied.
void StackSOR::Assign(const StackSOR& other, Vertex2D* pSamples)
{
    m_pTable = other.m_pTable;
    m_pSamples = pSamples;
    m_nCapacity = pSamples ? other.m_nCapacity : 0;
    m_nSamples = other.m_nSamples;
    m_pTexture = other.m_pTexture;
    if (m_pTexture)
        m_pTexture->AddRef();
    m_bModifiedPersist = other.m_bModifiedPersist;
    m_bFullCircle = other.m_bFullCircle;
    m_nSlices = other.m_nSlices;
    m_nWires = other.m_nWires;
    m_pP = other.m_pP;
    m_pQ = other.m_pQ;
    m_pLine = other.m_pLine;
    m_posMesh = other.m_posMesh;
}

StackSOR::~StackSOR()
{
    FreeSamples();
    DropVertices();
    ReleaseTexture();
}

void StackSOR::Construct()
{
    FreeSamples();
    DropVertices();
    ReleaseTexture();
    m_pTable = nullptr;
    m_bModifiedPersist = false;
    m_bFullCircle = true;
    m_nSlices = 0;
    m_nWires = 0;
    // Apexes and line are only forgotten, since the stack does not own them.
    m_pP = nullptr;
    m_pQ = nullptr;
    m_pLine = nullptr;
    m_posMesh = nullptr;
}

void StackSOR::FreeSamples()
{
    delete[] m_pSamples;
    m_pSamples = nullptr;
    m_nCapacity = 0;
    // A count of -1 means not sampled. Zero is a valid result: the element then has just its two
    // end rings.
    m_nSamples = -1;
}

ULONG StackSOR::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const int nCount = --m_nRefCount;
    if (nCount == 0)
        delete this;
    return static_cast<ULONG>(std::max(nCount, 0));
}

void StackSOR::SwapEnds()
{
    std::swap(m_pP, m_pQ);
}

void StackSOR::SetLine(Elemt* pLine)
{
    // An element of another type leaves the line null and the apexes on their former points.
    m_pLine = dynamic_cast<MLine*>(pLine);
    if (!m_pLine)
        return;
    if (m_pP)
        m_pP->SetPoint(m_pLine->GetP());
    if (m_pQ)
        m_pQ->SetPoint(m_pLine->GetQ());
}

StackSOR* StackSOR::GetStack(const MLine* pLine)
{
    // The cast is unchecked, so the data word must have been written by a strip of stacks that is
    // still linked to the profile.
    return pLine ? reinterpret_cast<StackSOR*>(pLine->GetData()) : nullptr;
}

CApex2D* StackSOR::GetApex(const Point2D* pPoint)
{
    return pPoint ? reinterpret_cast<CApex2D*>(pPoint->GetData()) : nullptr;
}

void StackSOR::SetSlices(int nSlices, int nWires)
{
    // Kept vertices are laid out by ring size: on a full circle, ring 2, slice 3 is entry 27 with
    // 12 slices but entry 35 with 16, so a new slice count invalidates them.
    if (nSlices != m_nSlices)
        DropVertices();
    m_nSlices = nSlices;
    m_nWires = nWires;
}

void StackSOR::UpdateMetricAttrib(MoMC* pContext)
{
    if (pContext)
        Sample(pContext->m_dStep);
}

void StackSOR::Sample(double dStep)
{
    // Without a line, the earlier samples and kept vertices stay.
    if (!m_pLine)
        return;
    DropVertices();
    m_nSamples = m_pLine->Sample(m_pSamples, dStep, m_nCapacity);
}

void StackSOR::ResetSamples()
{
    // Unlike FreeSamples, this leaves the buffer and its capacity for the next sampling.
    DropVertices();
    m_nSamples = -1;
}

void StackSOR::DropVertices()
{
    // Entries can be null, since a ring on the axis has a single vertex.
    for (Vertex* v : m_kept)
        if (v)
            v->Release();
    m_kept.clear();
}

TextureBase* StackSOR::GetTexture(bool bCreate)
{
    if (!m_pTexture && bCreate)
        m_pTexture = dynaModuleGeom.CreateTexture();
    return m_pTexture;
}

void StackSOR::AttachTexture(TextureBase* pTexture)
{
    if (pTexture == m_pTexture)
        return;
    // The new texture is referenced before the old one is released, in case the old one held the
    // last reference to it.
    if (pTexture)
        pTexture->AddRef();
    ReleaseTexture();
    m_pTexture = pTexture;
}

void StackSOR::ReleaseTexture()
{
    if (m_pTexture) {
        TextureBase* p = m_pTexture;
        // Cleared before the release, so that code running during it no longer finds the texture
        // here.
        m_pTexture = nullptr;
        p->Release();
    }
}

void StackSOR::AttachView(WQObject* pView)
{
    if (m_pTexture)
        m_pTexture->AttachView(pView);
}

void StackSOR::Reset(MoMC*)
{
    if (m_pTexture)
        m_pTexture->Reset();
    m_posMesh = nullptr;
}

void StackSOR::Serialize(PCExBase*, CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pTexture);
        return;
    }
    if (uGeomCurSchema2 < kTextureSchema)
        return;
    // Read into a local first: a corrupt stream throws and leaves the texture the stack had.
    TextureBase* pRead = nullptr;
    ar >> pRead;
    // This reference belongs to the stack and is given back by ReleaseTexture.
    if (pRead)
        pRead->AddRef();
    ReleaseTexture();
    m_pTexture = pRead;
}

}  // namespace ZQ
