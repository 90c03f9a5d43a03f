#pragma once
// The cells of a front's localisation grid (MeshEdgeLocGrid). A cell is in one of three states:
//   empty      owner = the front, content null;
//   one run    owner = the front, content = the front position that represents the run;
//   several    owner null, content = an owned MeshEdgeLocalBoxEx listing the runs.
// A run is a maximal stretch of consecutive front points near the cell, known by one of its points (its
// representative); the stretch itself is found by walking the front from there. A cell with runs needs its
// front: without an owner, content means a list of runs.
#include "generation/Generation.h"

#include <cstdint>
#include <utility>

#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/AfxDefs.h"
#include "platform/afx/collections/CPtrArray.h"

namespace ZQ {

class MeshEdge;
class MeshEdgeLocalBoxEx;
class MeshEdgeLocalEx;

using NPair = std::pair<int, int>;

class AFX_EXT_CLASS MeshEdgeLocal {
public:
    MeshEdgeLocal() = default;
    MeshEdgeLocal(const MeshEdgeLocal&) = delete;
    MeshEdgeLocal& operator=(const MeshEdgeLocal&) = delete;
    // A multi-run cell deletes its list of runs.
    virtual ~MeshEdgeLocal();

    MeshEdge* GetOwner() const { return m_pOwner; }
    bool IsMultiRun() const { return !m_pOwner && m_pContent; }
    // The representative of a one-run cell, else null.
    POSITION GetRep() const { return m_pOwner ? static_cast<POSITION>(m_pContent) : nullptr; }
    MeshEdgeLocalBoxEx* GetBox() const { return IsMultiRun() ? static_cast<MeshEdgeLocalBoxEx*>(m_pContent) : nullptr; }

    // Back to the empty state of the front's cell (a list of runs is deleted).
    void SetEmpty(MeshEdge* pFront);
    int GetRunCount() const;
    POSITION GetRunRep(int k) const;
    // The k-th run of a multi-run cell, else null.
    MeshEdgeLocalEx* GetRun(int k) const;
    // A new run represented by pos: an empty cell takes it as its one run, a one-run cell turns into a
    // multi-run cell.
    void AddRun(POSITION pos, MeshEdge* pFront);
    // Drops run k; a cell without runs is empty again.
    void RemoveRun(int k, MeshEdge* pFront);
    void SetRunRep(int k, POSITION pos);

protected:
    friend class MeshEdgeLocalBox;
    void* m_pContent = nullptr;
    MeshEdge* m_pOwner = nullptr;
};

// The working view of a grid cell while the grid is updated: its content and owner are copied in, changed and
// copied back. A view never owns the content it copied.
class AFX_EXT_CLASS MeshEdgeLocalBox : public MeshEdgeLocal {
public:
    MeshEdgeLocalBox() = default;
    MeshEdgeLocalBox(MeshEdgeLocal& cell, int i, int j) : m_index(i, j) { Load(cell); }
    ~MeshEdgeLocalBox() override { m_pContent = nullptr; }

    void Load(const MeshEdgeLocal& cell);
    void Store(MeshEdgeLocal& cell);
    const NPair& GetIndex() const { return m_index; }
    BYTE GetFlag() const { return m_nFlag; }
    void SetFlag(BYTE n) { m_nFlag = n; }

protected:
    NPair m_index{-1, -1};
    BYTE m_nFlag = 0;
};

// One run of a multi-run cell: its representative and front in the box fields, and the run's parameter strip
// (its points carry their front positions), current for one count of the grid's changes. The cell does not
// own the strip's points beyond its own life: the destructor clears the strip.
class AFX_EXT_CLASS MeshEdgeLocalEx : public MeshEdgeLocalBox {
public:
    MeshEdgeLocalEx(POSITION rep, MeshEdge* pFront);
    ~MeshEdgeLocalEx() override;

    POSITION GetRepPos() const { return static_cast<POSITION>(m_pContent); }
    void SetRepPos(POSITION pos);
    MLineStrip& GetStrip() { return m_strip; }
    // The strip is current for the grid's change count nStamp.
    bool IsStripCurrent(std::uint64_t nStamp) const { return m_bStripCurrent && m_nStamp == nStamp; }
    void SetStripCurrent(std::uint64_t nStamp)
    {
        m_bStripCurrent = true;
        m_nStamp = nStamp;
    }
    void InvalidateStrip() { m_bStripCurrent = false; }

private:
    MLineStrip m_strip;
    bool m_bStripCurrent = false;
    std::uint64_t m_nStamp = 0;
};

// The runs of a multi-run cell (each a MeshEdgeLocalEx, owned).
class AFX_EXT_CLASS MeshEdgeLocalBoxEx : public MeshEdgeLocalBox {
public:
    MeshEdgeLocalBoxEx() = default;
    ~MeshEdgeLocalBoxEx() override;

    int GetCount() const { return static_cast<int>(m_runs.GetSize()); }
    MeshEdgeLocalEx* GetAt(int k) const { return static_cast<MeshEdgeLocalEx*>(m_runs.GetAt(k)); }
    void Add(MeshEdgeLocalEx* pRun) { m_runs.Add(pRun); }
    void RemoveAt(int k);

private:
    CPtrArray m_runs;
};

}  // namespace ZQ
