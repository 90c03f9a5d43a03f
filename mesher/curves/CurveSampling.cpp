/*
 * Stores sampled polylines as strips owned by their sampling. AddLinkedStrip gives a new strip the
 * colour and width of the sampling's appearance, whereas AddStrip takes one over with the style it
 * has. Colour lists and styles are made only on request, and GetPointColor falls back to the style
 * when the per-point flag or the list is missing.
 */
#include "generation/Generation.h"

#include "mesher/curves/CurveSampling.h"

#include <stdexcept>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/LineStyle.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

F3d F3d::From(const SMat& p) { return F3d(p[0], p[1], p[2]); }

F3d F3d::From(const Color& c) { return F3d(c[0], c[1], c[2]); }

CurveSamplingLinkedStrip::~CurveSamplingLinkedStrip() = default;

void CurveSamplingLinkedStrip::Clear()
{
    // The list object, the flag and the style survive, so a pointer from GetColors stays valid.
    m_points.clear();
    if (m_pColors)
        m_pColors->clear();
}

PointListF* CurveSamplingLinkedStrip::GetColors(bool bCreate)
{
    if (!m_pColors && bCreate)
        m_pColors = std::make_unique<PointListF>();
    return m_pColors.get();
}

LineStyle* CurveSamplingLinkedStrip::GetStyle(bool bCreate)
{
    if (!m_pStyle && bCreate) {
        m_pStyle = std::make_shared<LineStyle>();
        m_pStyle->SetByVal();
    }
    return m_pStyle.get();
}

void CurveSamplingLinkedStrip::SetColor(const Color& color) { GetStyle(true)->SetColor(color); }

void CurveSamplingLinkedStrip::Copy(Appearance* pAppearance)
{
    if (!pAppearance)
        return;
    float r = 0, g = 0, b = 0, a = 1;
    pAppearance->GetColor(r, g, b, a);
    SetColor(Color(r, g, b, a));
    GetStyle(true)->SetWidthF(pAppearance->GetWidth());
}

void CurveSamplingLinkedStrip::GetPointColor(int i, Color& c) const
{
    if (m_bColorPerPoint && m_pColors) {
        if (i < 0 || static_cast<size_t>(i) >= m_pColors->size())
            throw std::out_of_range(kMsgBadSubscript);
        const F3d& f = (*m_pColors)[static_cast<size_t>(i)];
        c.SetColor(f[0], f[1], f[2]);
        return;
    }
    if (m_pStyle) {
        const Color& s = m_pStyle->m_color;
        // The style's fourth component is not passed on.
        c.SetColor(s[0], s[1], s[2]);
    }
}

CurveSampling::~CurveSampling() { Clear(); }

void CurveSampling::Clear()
{
    // Pointers obtained from GetStrip or AddLinkedStrip dangle after this.
    for (CurveSamplingLinkedStrip* p : m_strips)
        delete p;
    m_strips.clear();
}

int CurveSampling::GetTotalPointCount() const
{
    int n = 0;
    for (const CurveSamplingLinkedStrip* p : m_strips)
        n += p->GetPointCount();
    return n;
}

CurveSamplingLinkedStrip* CurveSampling::AddLinkedStrip()
{
    auto* pStrip = new CurveSamplingLinkedStrip;
    m_strips.push_back(pStrip);
    // Copied once, at creation: a later change of the sampling's appearance does not reach
    // existing strips.
    if (auto* pAppearance = dynamic_cast<Appearance*>(m_pAppearance))
        pStrip->Copy(pAppearance);
    return pStrip;
}

}  // namespace ZQ
