#pragma once
// Lays out the text labels of a set of anchor points around a closed outline. Every label goes on the far side
// of the outline from its anchor, against the outline point nearest to the anchor (SmartRect's independent
// placement). Labels that would overlap gather into clusters, runs of neighbours along the outline laid side by
// side along it. Labels whose anchors lie nearest to the outline go first, and their clusters win when clusters
// meet.
//
// Calling order: ResetInput and build the outline; CreateLabels(n) and SelectInput(i) for each label that takes
// part, or CreateLabelsDirect(n) when all take part; SetLabel, SetPoint and SetLabelSize per active label;
// Calculate; then GetLabelLocation or GetRect per active label. Calculate may be repeated after changes.
//
// Ownership: the arrangement owns its clusters, the labels of its pool and the labels CreateLabelsDirect made;
// the other lists hold pointers they do not own. The outline owns its elements and points.
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/base/QVPtrArray2.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/regions/LabelCluster.h"
#include "geometry2d/regions/SmartRect.h"
#include "geometry2d/strips/WQPolygon.h"
#include "geometry2d/strips/ybPointArrayOnClosedStrip.h"

namespace ZQ {

class AFX_EXT_CLASS LabelArrangeAlg {
public:
    LabelArrangeAlg() = default;
    LabelArrangeAlg(const LabelArrangeAlg&) = delete;
    LabelArrangeAlg& operator=(const LabelArrangeAlg&) = delete;
    ~LabelArrangeAlg();

    // n new labels in the pool, replacing any earlier ones; the active list is emptied. Nothing for n <= 0.
    void CreateLabels(int n);
    // n new labels, all active, replacing any earlier ones; the pool is emptied. Nothing for n <= 0.
    void CreateLabelsDirect(int n);
    // Pool label i joins the active list. CInvalidArgException* for an index outside the pool or a label that
    // is active already.
    void SelectInput(int i);
    // Empties the active list and the outline; no label is deleted.
    void ResetInput();
    // Anchor and half sizes of active label i; nothing for an index outside the active list.
    void SetLabel(int i, double x, double y, double hw, double hh);
    void SetPoint(int i, const double p[2]);
    void SetLabelSize(int i, double hw, double hh, double dMargin);
    // Active label i; null for an index outside the active list.
    SmartRect* GetRect(int i) const;
    // The centre of active label i; out unchanged for an index outside the active list.
    void GetLabelLocation(int i, double out[2]) const;
    int GetCount() const { return static_cast<int>(m_active.size()); }

    // The arrangement. Always true.
    bool Calculate();
    // Deletes every label and cluster, empties every list and the outline.
    void Clear();
    // SmartRect::Pop of every label of the list.
    void Pop(QVPtrListBase2<SmartRect>& labels);

    // --- The steps of Calculate ---

    void Init();
    void Reset();
    // Nearest outline positions, geometric order and priorities of the active labels.
    void UpdateLists();
    // One active label into the lists: its nearest position, its place in the outline positions, its place in
    // the priority list.
    void InsertPoint(int i);
    // The label's nearest position into the outline positions; the index it took there.
    int InsertGeomOrder(SmartRect* pLabel);
    // Before the first label farther from the outline, or at the tail.
    void InsertIntoPriorityList(SmartRect* pLabel);
    bool ProcessCluster(SmartRect* pLabel);
    bool ExpandCluster(SmartRect* pEnd, unsigned char nDir, unsigned char nDepth);
    void ExpandClusterForced(SmartRect* pStart, unsigned char nDir, SmartRect* pStop);
    // The first placed label of another cluster in the direction; null when there is none.
    SmartRect* FindNextCluster(SmartRect* pLabel, bool bForward) const;
    // The label after (before) this one in geometric order, cyclically; null for a label not in that order.
    SmartRect* GetNextGeom(const SmartRect* pLabel, bool bForward) const;
    // Its labels leave it; the cluster is removed and deleted.
    void DeleteCluster(LabelCluster* pCluster);
    void UpdateAttachPoint();
#if ZQ_LEGACY
    // The arrangement's own drawing: the outline, when asked (the labels draw themselves).
    void Draw(bool bSilhouette)
    {
        if (bSilhouette)
            DrawSilhouette();
    }
    void DrawSilhouette() { m_outline.glDraw(); }
#endif

    // The polygon around which the labels are placed; the caller fills it, with its vertices alone
    // (AddPointNoLine; Calculate makes the lines) or, opened for the while, with points and lines.
    WQPolygon m_outline;
    QVPtrArray2<SmartRect> m_pool;
    std::vector<SmartRect*> m_active;
    ArrayCyclic2<SmartRect> m_geom;
    QVPtrListBase2<LabelCluster> m_clusters;
    ybPointArrayOnClosedStrip m_positions{&m_outline};
    QVPtrListBase2<SmartRect> m_priority;
    bool m_bStop = false;

private:
    void DeleteLabels();
    void DeleteClusters();
    SmartRect* ActiveAt(int i) const { return i >= 0 && i < GetCount() ? m_active[static_cast<size_t>(i)] : nullptr; }
    // The nearest outline positions of all active labels at once, through a grid of the outline's elements
    // (LabelArrangeAlg_near.cpp); the same answers as MLineStrip::DistPt label by label.
    void UpdateNearAll();

    // The labels of CreateLabelsDirect, owned while the pool is empty.
    QVPtrArray2<SmartRect> m_direct;
};

}  // namespace ZQ
