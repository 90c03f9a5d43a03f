/*
 * Holds a view's basic state: its type, mode numbers, settings, info text and a manager of current
 * entities made on demand. Many of the other calls are only recorded. CopyToClipboard is the one
 * that reaches outside the program, to the system clipboard.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/ViewBase.h"

#include <cstring>

#include "platform/afx/wnd/Clipboard.h"
#include "siblings/CallRecord.h"

namespace ZQ {

// Returns a reference to one static object, so a colour changed by one caller is what all later
// callers get.
Color& CurrentEntityManager::DefaultColor()
{
    // The stand-in's choice: opaque red.
    static Color color(1.0f, 0.0f, 0.0f, 1.0f);
    return color;
}

int CurrentEntityManager::GetCurrent() const
{
    callrecord::Record("CurrentEntityManager", "GetCurrent");
    return m_nCurrent;
}

void CurrentEntityManager::SetCurrent(int nEntity)
{
    callrecord::Record("CurrentEntityManager", "SetCurrent", nEntity);
    m_nCurrent = nEntity;
}

ViewBase::ViewBase() = default;

ViewBase::~ViewBase() = default;

void ViewBase::SetViewType(int nType)
{
    callrecord::Record("ViewBase", "SetViewType", nType);
    m_nViewType = nType;
}

void ViewBase::SetModificationMode(int nMode, int nSubMode)
{
    // Both numbers stay until the next call here or until ResetAll or ResetModsMode sets them to
    // 0.
    m_nMode = nMode;
    m_nSubMode = nSubMode;
}

void ViewBase::ResetAll(int nHow)
{
    callrecord::Record("ViewBase", "ResetAll", nHow);
    // The mode numbers go back to 0 whatever nHow is; it is only recorded.
    m_nMode = 0;
    m_nSubMode = 0;
}

void ViewBase::EndLineCommand() { callrecord::Record("ViewBase", "EndLineCommand"); }

bool ViewBase::GetBoolSetting(int nSetting) const
{
    const auto it = m_settings.find(nSetting);
    // A setting that was never set reads as false, and asking for it adds no entry.
    return it != m_settings.end() && it->second;
}

void ViewBase::SetBoolSetting(int nSetting, bool bValue)
{
    callrecord::Record("ViewBase", "SetBoolSetting", nSetting, bValue);
    m_settings[nSetting] = bValue;
}

void ViewBase::SetInfoText(const CString& text)
{
    callrecord::Record("ViewBase", "SetInfoText", text.GetString());
    m_strInfo = text;
}

CurrentEntityManager* ViewBase::GetCurrentEntityManager(bool bCreate)
{
    // Made once and owned by the view, so callers must not delete it. Without bCreate the answer
    // may be null.
    if (!m_pCurrent && bCreate)
        m_pCurrent = std::make_unique<CurrentEntityManager>();
    return m_pCurrent.get();
}

void ViewBase::OnChar(UINT nChar, int nRepeat)
{
    // The cast puts the character itself on record instead of its number, and keeps only the low
    // byte.
    callrecord::Record("ViewBase", "OnChar", static_cast<char>(nChar), nRepeat);
}

void ViewBase::ResetModsMode(int nHow)
{
    callrecord::Record("ViewBase", "ResetModsMode", nHow);
    m_nMode = 0;
    m_nSubMode = 0;
}

void ViewBase::UpdateView(int nHow) { callrecord::Record("ViewBase", "UpdateView", nHow); }

void ViewBase::SetModeText(const CString& text) { callrecord::Record("ViewBase", "SetModeText", text.GetString()); }

void ViewBase::CopyToClipboard(const CString& text)
{
    callrecord::Record("ViewBase", "CopyToClipboard", text.GetString());
    // Opening fails while another window holds the clipboard open; the text is then dropped
    // without any report.
    if (!::OpenClipboard(nullptr))
        return;
    ::EmptyClipboard();
    // One byte more for the closing zero that CF_TEXT needs: "abc" takes 4 bytes.
    const SIZE_T nBytes = static_cast<SIZE_T>(text.GetLength()) + 1;
    // SetClipboardData needs movable memory. The clipboard has been emptied by now, so a failed
    // allocation leaves it empty, though it is still closed below.
    if (HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nBytes)) {
        std::memcpy(::GlobalLock(hText), text.GetString(), nBytes);
        ::GlobalUnlock(hText);
        // After success the system owns the block and it must not be freed here; only after a
        // failure is it still ours.
        if (!::SetClipboardData(CF_TEXT, hText))
            ::GlobalFree(hText);
    }
    ::CloseClipboard();
}
HRESULT ViewBase::QueryInterface(REFIID /*riid*/, void** ppvObject)
{
    callrecord::Record("ViewBase", "QueryInterface");
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    // No interface is offered at this level, so each request with a valid pointer gets null and
    // E_NOINTERFACE.
    return E_NOINTERFACE;
}

void ViewBase::OnResetGeometry(int nHow, unsigned int nTag)
{
    callrecord::Record("ViewBase", "OnResetGeometry", nHow, nTag);
}

void CurrentEntityManager::Add(Entity* pEntity)
{
    callrecord::Record("CurrentEntityManager", "Add", pEntity ? "entity" : "null");
    // Null and repeated pointers are stored as they come.
    m_entities.push_back(pEntity);
}

void CurrentEntityManager::Clear()
{
    callrecord::Record("CurrentEntityManager", "Clear");
    // Empties the list only; the number set by SetCurrent stays.
    m_entities.clear();
}

void CurrentEntityManager::SetAppearenceModifiedAll() { callrecord::Record("CurrentEntityManager", "SetAppearenceModifiedAll"); }

}  // namespace ZQ
