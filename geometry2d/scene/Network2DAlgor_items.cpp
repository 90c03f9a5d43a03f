/*
 * Takes the closed circles out of a line network and keeps them as separate circle items.
 * SeparateCurves gets candidate strips from the network, tries to fit a circle to each, and stores
 * the fits through AddSeparatedItem, which drops duplicates. A second pass then removes the lines
 * and points of the fitted strips from the network. Strips that fit no circle go to ExtendLines
 * instead.
 */
#include "generation/Generation.h"

#include <algorithm>
#include <vector>

#include "geometry2d/networks/Network2DAlgor.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

// On true the list keeps the pointer; on false the item stays the caller's, which is why both
// callers here delete it.
bool Network2DAlgor::AddSeparatedItem(SceneItem2D* pItem, double dTol)
{
    if (!pItem || FindSeparatedItemGeom(pItem, dTol))
        return false;
    m_separatedItems.AddTail(pItem);
    return true;
}

void Network2DAlgor::AddSeparatedCircle(const Circle2D& circle, double dTol)
{
    auto* pItem = new SceneItemCircle(circle);
    if (!AddSeparatedItem(pItem, dTol))
        delete pItem;
}

bool Network2DAlgor::FindSeparatedItemGeom(SceneItem2D* pItem, double dTol) const
{
    // Only circles are compared, so an item of another type is never reported as a duplicate.
    if (!pItem || pItem->GetType() != SceneItem2D::eTypeCircle)
        return false;
    for (POSITION pos = m_separatedItems.GetHeadPosition(); pos;) {
        auto* pOther = static_cast<SceneItem2D*>(m_separatedItems.GetNext(pos));
        if (pOther->GetType() != SceneItem2D::eTypeCircle)
            continue;
        if (static_cast<SceneItemCircle*>(pOther)->IsSameGeometry(pItem, dTol))
            return true;
    }
    return false;
}

void Network2DAlgor::SeparateCurves()
{
    if (!m_pNetwork)
        return;
    CPtrList strips;
    m_pNetwork->SeparateCurves(strips);
    if (!strips.IsEmpty())
        m_pNetwork->UpdatePositions();
    for (POSITION pos = strips.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the strip's own position is kept for RemoveAt, which then
        // leaves the walk intact.
        const POSITION at = pos;
        auto* pStrip = static_cast<MLineStrip*>(strips.GetNext(pos));
        pStrip->Align();
        pStrip->UpdateState(true);
        double dims[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // x min, x max, y min, y max, z min, z max
        pStrip->GetDimensions(dims);
        // The tolerance grows with the strip: extents of 10 by 4 give 10 * kCircleFraction.
        const double dTol = kCircleFraction * std::max(dims[1] - dims[0], dims[3] - dims[2]);
        Circle2D circle;
        if (!pStrip->ToCircle(circle, dTol)) {
            strips.RemoveAt(at);
            m_pNetwork->ExtendLines(pStrip);
            NetworkMLine::DeleteStrip(pStrip);
            continue;
        }
        auto* pItem = new SceneItemCircle(circle);
        // A duplicate circle is deleted, but its strip stays in the list, so its lines still leave
        // the network below.
        if (!AddSeparatedItem(pItem, dTol))
            delete pItem;
    }
    // What is left are circles: their lines and points leave the network.
    for (POSITION pos = strips.GetHeadPosition(); pos;) {
        auto* pStrip = static_cast<MLineStrip*>(strips.GetNext(pos));
        std::vector<MLine*> lines;
        for (POSITION e = pStrip->GetHeadPosition(); e;)
            lines.push_back(pStrip->GetNext(e));
        for (MLine* pLine : lines) {
            // A null m_pos means the line is already out of the network; clearing it after the
            // removal keeps a position from being used twice.
            if (MLineEx* pLayer = MLineEx::FindEx(pLine); pLayer && pLayer->m_pos) {
                m_pNetwork->CPtrList::RemoveAt(pLayer->m_pos);
                pLayer->m_pos = nullptr;
                m_pNetwork->RetireLine(pLine);
            }
        }
        for (POSITION c = pStrip->GetConnectors().GetHeadPosition(); c;) {
            Point2D* pPoint = pStrip->GetConnectors().GetNext(c);
            // Connectors follow the same rule, so a point met again in a later strip is skipped.
            if (Point2DEx* pLayer = Point2DEx::GetEx(pPoint, false); pLayer && pLayer->m_posInNetwork) {
                m_pNetwork->m_points.RemoveAt(pLayer->m_posInNetwork);
                pLayer->m_posInNetwork = nullptr;
                m_pNetwork->RetirePoint(pPoint);
            }
        }
        NetworkMLine::DeleteStrip(pStrip);
    }
}

}  // namespace ZQ
