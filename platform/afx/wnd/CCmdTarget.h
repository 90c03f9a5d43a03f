#pragma once
// The root of everything that receives commands: a message map (a table of handlers per class, chained to the
// base class's table) and command routing through OnCmdMsg. Windows (CWnd) dispatch their window messages
// through the same maps.
//
// It is also what COM clients hold: one reference count for the object and all its interface parts, and an
// interface table answered by InternalQueryInterface (empty here). It is born with one reference, which its
// creator gives up with InternalRelease once a client holds an interface (COleObjectFactory does so); the last
// release runs OnFinalRelease, which deletes the object. An object that no client holds (a window on the stack)
// never sees a release.
//
//     class WqApiComProxy : public CCmdTarget {
//         DECLARE_DYNCREATE(WqApiComProxy)
//     protected:
//         HRESULT InternalQueryInterface(REFIID riid, void** ppv) override
//         {
//             return platform::ComQueryInterface(riid, ppv, {{IID_IGlobalAPI_WQ, &m_xGlobalAPI}});
//         }
//         struct XGlobalAPI : platform::ComPart<CCmdTarget, IGlobalAPI_WQ> { ... };
//         XGlobalAPI m_xGlobalAPI{this};
//     };
#include "platform/afx/CObject.h"
#include "platform/afx/wnd/WndTypes.h"
#include "platform/com/IUnknown.h"

class CCmdTarget;
class CCmdUI;

// What a handler thunk receives: the message with its parameters, or a command with its id, code and extra data.
struct AfxCall {
    UINT nMessage;  // the message as it reached the map (for reflected ones WM_REFLECT_BASE + the message)
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;       // commands: the command or control id
    UINT nCode;     // commands: the notification code; WM_CTLCOLOR: the CTLCOLOR_ kind
    void* pExtra;   // CCmdUI* for updates, AFX_NOTIFY* for notifications
    LRESULT* pResult;
};

// A handler called through a thunk made by the map macros; answers whether the message was handled (the _EX
// forms pass on their handler's answer).
using AfxThunk = BOOL (*)(CCmdTarget* pTarget, AfxCall& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND, WM_NOTIFY, a window message, or WM_REFLECT_BASE + one of them
    UINT nCode;     // the notification code (commands and notifications), else 0
    UINT nID;       // the first id of the range
    UINT nLastID;   // the last id of the range
    AfxThunk pfn;   // null marks the end of a table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The WM_NOTIFY data that OnCmdMsg hands to notification handlers.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg when asked for the handler only (nothing is called).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // The counted IUnknown of the parts (ComPart forwards here).
    HRESULT QueryInterface(REFIID riid, void** ppvObject) { return ExternalQueryInterface(riid, ppvObject); }
    ULONG AddRef() { return ExternalAddRef(); }
    ULONG Release() { return ExternalRelease(); }

    // E_POINTER for a null ppvObject; else the table's answer with one reference added.
    HRESULT ExternalQueryInterface(REFIID riid, void** ppvObject);
    ULONG ExternalAddRef() { return InternalAddRef(); }
    ULONG ExternalRelease() { return InternalRelease(); }
    ULONG InternalAddRef() { return ++m_dwRef; }
    // The last release runs OnFinalRelease; a release with no reference left does nothing and answers 0.
    ULONG InternalRelease();

    // The object's identity: its IUnknown part without a reference added (null when it answers none).
    IUnknown* GetControllingUnknown();

    ULONG GetRefCount() const { return m_dwRef; }

    // Routes a command (nCode CN_COMMAND or a control notification), a command-UI update (CN_UPDATE_COMMAND_UI,
    // pExtra the CCmdUI) or a notification (nCode MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) to this
    // object's map; TRUE when a handler took it. With pHandlerInfo only the handler is looked up.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry of the map chain (most derived class first) that takes the message with the code and id.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The interface table: the part for riid with one reference added, else E_NOINTERFACE and null.
    virtual HRESULT InternalQueryInterface(REFIID riid, void** ppvObject);
    // Runs when the last reference goes: frees the object.
    virtual void OnFinalRelease() { delete this; }

private:
    ULONG m_dwRef = 1;
};

// Declares a class's map; BEGIN_MESSAGE_MAP/END_MESSAGE_MAP in its source define it. The thunks the entry
// macros make are lambdas inside the class's own member function, so handlers may be protected.
#define DECLARE_MESSAGE_MAP()                           \
protected:                                              \
    static const AFX_MSGMAP* GetThisMessageMap();       \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                     \
    {                                                                                   \
        using ThisClass = theClass;                                                     \
        using TheBaseClass = baseClass;                                                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                    \
    {0, 0, 0, 0, nullptr}                                                    \
    }                                                                        \
    ;                                                                        \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                             \
    }

// An entry whose thunk runs `body` with `p` the target as ThisClass* and `c` the AfxCall.
#define ZQ_MSG_ENTRY(msg, code, id, lastId, ...)                                                         \
    {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(lastId),                                              \
     [](CCmdTarget* pTarget_, AfxCall& c) -> BOOL {                                                      \
         [[maybe_unused]] ThisClass* p = static_cast<ThisClass*>(pTarget_);                              \
         [[maybe_unused]] AfxCall& call_ = c;                                                            \
         __VA_ARGS__                                                                                     \
     }},
#define ZQ_SET_RESULT(value) (*c.pResult = (LRESULT)(value))
