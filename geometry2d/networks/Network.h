#pragma once
// A network of lines over points: the object itself is the list of lines, a second list holds the points. Any
// number of lines may meet at a point; there is no order and no chain. The lists do not delete what they hold
// unless ClearAll is called. The point list counts its changes, so that an index over the points can tell that
// it still holds them.
#include "generation/Generation.h"

#include "geometry2d/networks/VersionedPtrList.h"
#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

template <class L, class P>
class Network : public CPtrList {
public:
    // The block size of both lists.
    static constexpr INT_PTR kBlockSize = 10;

    Network() : CPtrList(kBlockSize), m_points(kBlockSize) {}
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    ~Network() override = default;

    L* GetLineAt(POSITION pos) const { return static_cast<L*>(CPtrList::GetAt(pos)); }
    L* GetNextLine(POSITION& pos) const { return static_cast<L*>(CPtrList::GetNext(pos)); }
    P* GetPointAt(POSITION pos) const { return static_cast<P*>(m_points.GetAt(pos)); }
    P* GetNextPoint(POSITION& pos) const { return static_cast<P*>(m_points.GetNext(pos)); }
    int GetLineCount() const { return static_cast<int>(GetCount()); }
    int GetPointCount() const { return static_cast<int>(m_points.GetCount()); }

    // Deletes every line, then every point, and empties both lists.
    void ClearAll()
    {
        for (POSITION pos = GetHeadPosition(); pos;)
            delete GetNextLine(pos);
        RemoveAll();
        for (POSITION pos = m_points.GetHeadPosition(); pos;)
            delete GetNextPoint(pos);
        m_points.RemoveAll();
    }
    bool IsEmptyNetwork() const { return IsEmpty() && m_points.IsEmpty(); }
    // Empties both lists; nothing is deleted.
    void RemoveAll_WQ()
    {
        RemoveAll();
        m_points.RemoveAll();
    }

    VersionedPtrList m_points;
};

}  // namespace ZQ
