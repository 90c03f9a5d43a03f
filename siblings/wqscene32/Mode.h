#pragma once
// An interaction mode of a view (a placement or a measurement): it sees mouse and key input before the view and
// supplies a status text (GetInfoString). A mode that refuses a press or a key is finished; its owner deletes it.
// The stand-in answers as it was set up and records every call (siblings/CallRecord.h), its destruction included.
// It has no presentation update (the scene library's UpdatePresentation): nothing here asks a mode for one.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS Mode {
public:
    Mode() = default;
    virtual ~Mode();
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    // False when the mode is done.
    virtual bool OnLButtonDown(UINT nFlags, int x, int y);
    virtual void OnMouseMove(UINT nFlags, int x, int y);
    virtual bool OnChar(UINT nChar);
    // Whether the view passes it the moves itself.
    virtual bool IsManaged() const { return m_bManaged; }
    virtual CString GetInfoString() const { return m_strStatus; }

    // What the stand-in answers.
    void SetAnswers(bool bPress, bool bKey)
    {
        m_bPressAnswer = bPress;
        m_bKeyAnswer = bKey;
    }
    void SetManaged(bool bManaged) { m_bManaged = bManaged; }
    void SetInfoString(const CString& text) { m_strStatus = text; }

private:
    bool m_bPressAnswer = true;
    bool m_bKeyAnswer = true;
    bool m_bManaged = false;
    CString m_strStatus;
};

}  // namespace ZQ
