/*
 * Links a segment and its layer in both directions and keeps a mutex-guarded set of the layers
 * alive. Constructors enter the new layer in the set and the destructor takes it out, so FindEx
 * can test a data word against the set before it reads through it. GetEx skips that test and
 * simply casts the word.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/MLineEx.h"

#include <mutex>
#include <unordered_set>
#include <utility>

namespace ZQ {

namespace {

// The live layers, so that a data word can be told apart from a layer's address without reading through it.
struct LiveLayers {
    std::mutex mutex;
    std::unordered_set<const MLineEx*> layers;
};

LiveLayers& Live()
{
    static LiveLayers live;
    return live;
}

void Register(const MLineEx* pLayer)
{
    LiveLayers& live = Live();
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.layers.insert(pLayer);
}

}  // namespace

MLineEx::MLineEx() { Register(this); }

MLineEx::MLineEx(Point2D* p, Point2D* q)
{
    Register(this);
    Attach(new MLine(p, q));
}

MLineEx::MLineEx(ELineCreate eMode)
{
    Register(this);
    Attach(new MLine(eMode));
}

// The copy refers to the same segment, whose data word is left alone, so GetEx on that segment
// does not lead to the copy.
MLineEx::MLineEx(const MLineEx& other)
    : m_pLine(other.m_pLine), m_pSide{other.m_pSide[0], other.m_pSide[1]}, m_pos(other.m_pos)
{
    Register(this);
}

MLineEx::~MLineEx()
{
    LiveLayers& live = Live();
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.layers.erase(this);
}

void MLineEx::Attach(MLine* pLine)
{
    m_pLine = pLine;
    pLine->SetData(reinterpret_cast<uintptr_t>(this));
}

void MLineEx::AttachPolygon(unsigned char nSide, WQPolygon* pPolygon)
{
    if (nSide < 2)
        m_pSide[nSide] = pPolygon;
}

void MLineEx::CopyExLayer(const MLineEx* pOther)
{
    if (!pOther)
        return;
    m_pSide[0] = pOther->m_pSide[0];
    m_pSide[1] = pOther->m_pSide[1];
}

MLineEx* MLineEx::GetEx(const MLine* pLine)
{
    return pLine ? reinterpret_cast<MLineEx*>(pLine->GetData()) : nullptr;
}

MLineEx* MLineEx::FindEx(const MLine* pLine)
{
    if (!pLine)
        return nullptr;
    const auto* pLayer = reinterpret_cast<const MLineEx*>(pLine->GetData());
    LiveLayers& live = Live();
    // Held until m_pLine has been read: the destructor needs the same mutex, so the layer cannot
    // go in between.
    const std::lock_guard<std::mutex> lock(live.mutex);
    // The back pointer must match too, as a word can hold the address of a layer that belongs to
    // another line.
    if (!live.layers.count(pLayer) || pLayer->m_pLine != pLine)
        return nullptr;
    return const_cast<MLineEx*>(pLayer);
}

void MLineEx::DeleteEx(MLine* pLine)
{
    if (!pLine)
        return;
    // The layer goes first, since its address is read from the line.
    delete GetEx(pLine);
    delete pLine;
}

int MLineEx::FindSide(const WQPolygon* pPolygon) const
{
    if (!pPolygon || pPolygon == m_pSide[0])
        return 0;
    return pPolygon == m_pSide[1] ? 1 : -1;
}

bool MLineEx::IsEdge() const { return !m_pSide[0] || !m_pSide[1]; }

bool MLineEx::IsEdge(const MLine* pLine)
{
    const MLineEx* pLayer = GetEx(pLine);
    return pLayer && pLayer->IsEdge();
}

void MLineEx::SwapSides() { std::swap(m_pSide[0], m_pSide[1]); }

}  // namespace ZQ
