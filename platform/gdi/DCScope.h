#pragma once
// State of a device context borrowed for a scope and given back when the scope ends, however it ends: an object
// selected into the context, one of its modes, its text colour or current position, a document on a printer. The
// context outlives the guard.
#include <type_traits>

#include "platform/gdi/CDC.h"

namespace platform {

// An object selected for the scope; the one it replaced is selected again at the end. A null object selects
// nothing, and when the context answers no previous object (it changed nothing) nothing is given back.
template <class T>
class ScopedSelection {
public:
    ScopedSelection(CDC& dc, T* pObject) : m_dc(dc), m_pPrevious(pObject ? dc.SelectObject(pObject) : nullptr) {}
    // Selects nothing now: the pen, brush or font selected at the start is selected again at the end, whatever
    // the scope selects meanwhile.
    explicit ScopedSelection(CDC& dc)
        requires(std::is_same_v<T, CPen> || std::is_same_v<T, CBrush> || std::is_same_v<T, CFont>)
        : m_dc(dc), m_pPrevious(Current(dc))
    {
    }
    ~ScopedSelection()
    {
        if (m_pPrevious)
            m_dc.SelectObject(m_pPrevious);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    static T* Current(const CDC& dc)
    {
        if constexpr (std::is_same_v<T, CPen>)
            return dc.GetCurrentPen();
        else if constexpr (std::is_same_v<T, CBrush>)
            return dc.GetCurrentBrush();
        else
            return dc.GetCurrentFont();
    }

    CDC& m_dc;
    T* m_pPrevious;
};

// A mode of the context for the scope, set through its setter (which answers the previous mode, 0 when it
// changed nothing); the previous mode is set again at the end.
template <int (CDC::*Set)(int)>
class ScopedMode {
public:
    ScopedMode(CDC& dc, int nMode) : m_dc(dc), m_nPrevious((dc.*Set)(nMode)) {}
    ~ScopedMode()
    {
        if (m_nPrevious)
            (m_dc.*Set)(m_nPrevious);
    }
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;

private:
    CDC& m_dc;
    int m_nPrevious;
};

using ScopedMapMode = ScopedMode<&CDC::SetMapMode>;
using ScopedBkMode = ScopedMode<&CDC::SetBkMode>;

// The text colour for the scope; the one it replaced is set again at the end.
class ScopedTextColor {
public:
    ScopedTextColor(CDC& dc, COLORREF crColor) : m_dc(dc), m_crPrevious(dc.SetTextColor(crColor)) {}
    // Sets nothing now: the colour at the start is set again at the end, whatever the scope sets meanwhile;
    // without bGiveBack the scope's colour stays (an output that keeps what it drew with), and nothing is asked.
    explicit ScopedTextColor(CDC& dc, bool bGiveBack = true)
        : m_dc(dc), m_crPrevious(bGiveBack ? dc.GetTextColor() : 0), m_bGiveBack(bGiveBack)
    {
    }
    ~ScopedTextColor()
    {
        if (m_bGiveBack)
            m_dc.SetTextColor(m_crPrevious);
    }
    ScopedTextColor(const ScopedTextColor&) = delete;
    ScopedTextColor& operator=(const ScopedTextColor&) = delete;

private:
    CDC& m_dc;
    COLORREF m_crPrevious;
    bool m_bGiveBack = true;
};

// The current position at the start is the current position again at the end, wherever the scope moves it.
class ScopedPosition {
public:
    explicit ScopedPosition(CDC& dc) : m_dc(dc), m_ptPrevious(dc.GetCurrentPosition()) {}
    ~ScopedPosition() { m_dc.MoveTo(m_ptPrevious); }
    ScopedPosition(const ScopedPosition&) = delete;
    ScopedPosition& operator=(const ScopedPosition&) = delete;

private:
    CDC& m_dc;
    CPoint m_ptPrevious;
};

// A document started on a printer's context (StartDoc) for the scope: End ends it, and on every other way out
// of the scope, or when it fails to end, it is aborted (AbortDoc).
class ScopedPrintDocument {
public:
    ScopedPrintDocument(CDC& dc, LPDOCINFO lpDocInfo) : m_dc(dc), m_nJob(dc.StartDoc(lpDocInfo)) {}
    ~ScopedPrintDocument()
    {
        if (m_nJob > 0 && !m_bEnded)
            m_dc.AbortDoc();
    }
    ScopedPrintDocument(const ScopedPrintDocument&) = delete;
    ScopedPrintDocument& operator=(const ScopedPrintDocument&) = delete;

    // What StartDoc answered: the job's number, above 0, when the document started. (Not GetJob, which the printer
    // API names as a macro.)
    int GetJobNumber() const { return m_nJob; }
    // Ends the started document and answers what EndDoc answered (above 0 when it ended).
    int End()
    {
        const int nResult = m_dc.EndDoc();
        m_bEnded = nResult > 0;
        return nResult;
    }

private:
    CDC& m_dc;
    int m_nJob;
    bool m_bEnded = false;
};

}  // namespace platform
