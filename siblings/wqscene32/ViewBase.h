#pragma once
// The view's common part: its type (2 is the 2D view), the modification mode with its sub-mode, numbered Boolean
// settings, the information text and the current-entity manager. The stand-in keeps what it is told and records
// every call a control makes (siblings/CallRecord.h).
#include "generation/Generation.h"

#include <map>
#include <memory>
#include <vector>

#include "geometry2d/primitives/Color.h"
#include "platform/afx/CString.h"
#include "platform/com/IUnknown.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqscene32/SelectManagerView.h"

namespace ZQ {

class Entity;

// Which entity of the model is current; -1 for none.
class AFX_EXT_CLASS CurrentEntityManager {
public:
    static constexpr int kNone = -1;
    int GetCurrent() const;
    void SetCurrent(int nEntity);
    // Every current entity is drawn again with its changed appearance.
    void SetAppearenceModifiedAll();
    // The current entities: the first added is the current one.
    void Add(Entity* pEntity);
    void Clear();
    Entity* GetCurrentEntity() const { return m_entities.empty() ? nullptr : m_entities.front(); }
    // The colour current entities are drawn in, shared by every view of the process; a set keeps the alpha.
    static const Color& GetDefaultCurEntityColor() { return DefaultColor(); }
    static void SetDefaultCurEntityColor(float r, float g, float b)
    {
        DefaultColor() = Color(r, g, b, DefaultColor().GetAlpha());
    }

private:
    static Color& DefaultColor();
    int m_nCurrent = kNone;
    std::vector<Entity*> m_entities;
};

class AFX_EXT_CLASS ViewBase {
public:
    static constexpr int kViewType2D = 2;

    ViewBase();
    virtual ~ViewBase();
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    int GetViewType() const { return m_nViewType; }
    void SetViewType(int nType);

    int GetModificationMode() const { return m_nMode; }
    int GetModificationSubMode() const { return m_nSubMode; }
    void SetModificationMode(int nMode, int nSubMode);
    // Leaves the modification mode (mode 0).
    void ResetAll(int nHow);
    // Ends a line command the view runs.
    void EndLineCommand();

    bool GetBoolSetting(int nSetting) const;
    void SetBoolSetting(int nSetting, bool bValue);
    // The view's selection manager.
    SelectManagerView* GetSelectionHub() { return &m_selection; }
    // Whether the view shows its 3D grid (none when new).
    bool HasGrid() const { return m_bGrid; }
    void SetGrid(bool bGrid) { m_bGrid = bGrid; }

    const CString& GetInfoText() const { return m_strInfo; }
    void SetInfoText(const CString& text);
    // The view's own status text (empty when it has none).
    CString GetStatusText() const { return m_strStatus; }
    void SetStatusText(const CString& text) { m_strStatus = text; }

    // The current-entity manager; null until made, which bCreate asks for.
    CurrentEntityManager* GetCurrentEntityManager(bool bCreate);

    // A character typed into the view; a repeat of -1 marks a key sent by a command rather than typed.
    virtual void OnChar(UINT nChar, int nRepeat);
    // Leaves the modification mode as a finished command does.
    void ResetModsMode(int nHow);
    // Updates the view after a change of its settings.
    void UpdateView(int nHow);
    // The text of the mode a command put the view in.
    void SetModeText(const CString& text);
    // Puts the text on the clipboard (as CF_TEXT) in place of what was there; nothing when the clipboard is
    // another window's just now.
    void CopyToClipboard(const CString& text);

    // Whether the view's window was set up as a view window.
    // The view's own interfaces (picking, selection, label managers): the stand-in answers none.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    // Rebuilds the view's geometry; the tag tells the scene library who asked.
    void OnResetGeometry(int nHow, unsigned int nTag);

    bool IsWindowInitialised() const { return m_bWindowInitialised; }
    void SetWindowInitialised(bool bInitialised) { m_bWindowInitialised = bInitialised; }

private:
    SelectManagerView m_selection;
    bool m_bGrid = false;
    int m_nViewType = 0;
    int m_nMode = 0;
    int m_nSubMode = 0;
    std::map<int, bool> m_settings;
    CString m_strInfo;
    CString m_strStatus;
    std::unique_ptr<CurrentEntityManager> m_pCurrent;
    bool m_bWindowInitialised = false;
};

}  // namespace ZQ
