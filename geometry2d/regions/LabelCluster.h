#pragma once
// A run of labels that are neighbours along the outline of a label arrangement: the labels from first to last,
// forward in the arrangement's geometric order, each pointing back to the cluster. End 0 is first and end 1 is
// last: a cluster grows forward at its last end and backward at its first end.
//
// The walk of a cluster, used by the counting, priority, deviation and reset members: from first, step forward
// in geometric order up to last; it ends early when it comes back to first, reaches a label of another cluster
// or finds no next label.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class LabelArrangeAlg;
class MLineStrip;
class SmartRect;

class AFX_EXT_CLASS LabelCluster {
public:
    // GetPriority's start: above any priority index.
    static constexpr int kNoPriority = 100000;

    LabelCluster() = default;
    // A cluster of the one label (which then points to it).
    LabelCluster(SmartRect* pLabel, LabelArrangeAlg* pArrangement);
    LabelCluster(const LabelCluster&) = default;
    LabelCluster& operator=(const LabelCluster&) = default;
    ~LabelCluster() = default;

    void Reset();
    // The label joins at end 0 (first) or 1 (last).
    void AddLabel(SmartRect* pLabel, unsigned char nEnd);

    // The labels of the walk; 0 without labels or when the walk finds no next label.
    unsigned long GetCount() const;
    // The smallest priority index of its labels (kNoPriority when none has one); 0 without labels or when the
    // walk finds no next label.
    int GetPriority() const;
    // Strictly better priority; false for null.
    bool IsBetterThan(const LabelCluster* pOther) const;
    // The mean relative deviation of its labels from their anchors; 0 without labels or when the walk finds no
    // next label.
    double GetAverageDeviation() const;
    // Every label leaves the cluster and loses its placed flag, keeping its place.
    void ResetLabels();
    // Whether the label, placed by itself, overlaps a member of the cluster, walking from first (or from last
    // backward), passing over the label itself.
    bool IsInterference(SmartRect* pLabel, const MLineStrip& outline, bool bFromFirst) const;

    SmartRect* m_pFirst = nullptr;
    SmartRect* m_pLast = nullptr;
    LabelArrangeAlg* m_pArrangement = nullptr;

private:
    // Calls f for each label of the walk; false when the walk found no next label.
    template <class F>
    bool Walk(F f) const;
};

}  // namespace ZQ
