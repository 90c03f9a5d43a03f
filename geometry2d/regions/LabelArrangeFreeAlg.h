#pragma once
// Spreads overlapping labels apart without an outline: every label counts the others it overlaps, the labels
// are ranked by that count, the first-ranked label stays where it is and each of the others moves out of every
// label ranked before it, in rank order. Afterwards each label knows whether its anchor lies inside it, or
// where a leader line from the anchor meets it.
//
// The caller creates the labels, selects those that take part, sets their anchors, centres and half sizes
// directly, calls Calculate and reads the labels back. Calculate can be repeated; each run starts from the
// centres the last one left.
//
// Ownership: every label CreateLabels makes stays the arrangement's until it is destroyed, also after a later
// CreateLabels replaced it in the pool or ResetInput dropped it from the selection; the lists only point.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "geometry2d/base/QVPtrArray2.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/regions/LabelRectFree.h"

namespace ZQ {

class AFX_EXT_CLASS LabelArrangeFreeAlg {
public:
    LabelArrangeFreeAlg() = default;
    LabelArrangeFreeAlg(const LabelArrangeFreeAlg&) = delete;
    LabelArrangeFreeAlg& operator=(const LabelArrangeFreeAlg&) = delete;
    ~LabelArrangeFreeAlg() = default;

    // Pool entries 0 .. n - 1 become new labels; the selection is not touched. Nothing for n <= 0.
    void CreateLabels(int n);
    // Pool label i joins the selection and is returned for the caller to fill. CInvalidArgException* for an
    // index outside the pool.
    LabelRectFree* SelectInput(int i);
    // Empties the selection and clears the cursor; no label is deleted.
    void ResetInput();
    // Always true.
    bool Calculate();
    // The selected labels one after the other, starting again at the head after the last; null for an empty
    // selection.
    LabelRectFree* GetNextLabel();
    // The same step, writing the label's centre into out; out unchanged for an empty selection.
    void GetNextLabelLocation(double out[2]);

    // --- The steps of Calculate ---

    void Init();
    void Reset();
    // Every pair of selected entries tested once (through a sweep along x: only pairs whose x ranges meet can
    // overlap).
    void UpdateOverlapCounts();
    // label against every entry from the position on to the end of the selection.
    void CountOverlaps(LabelRectFree* pLabel, POSITION from);
    void UpdatePriorityList();
    // Before the first label with a smaller count, or at the tail.
    void InsertIntoPriorityList(LabelRectFree* pLabel);
    // The label at the position moves out of every label before it in the priority list, in list order.
    void MoveRectangleAt(POSITION pos);
    void UpdateAttachPoint();

    QVPtrArray2<LabelRectFree> m_pool;
    QVPtrListBase2<LabelRectFree> m_selected;
    QVPtrListBase2<LabelRectFree> m_priority;
    POSITION m_cursor = nullptr;

private:
    std::vector<std::unique_ptr<LabelRectFree>> m_owned;
};

}  // namespace ZQ
