#pragma once
// An operation command of the module mechanism: a named operation on a named kind of element, addressed to a
// module. Names compare exactly (case-sensitive, whole text).
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/com/Guid.h"

namespace ZQ {

class AFX_EXT_CLASS OpC {
public:
    OpC() = default;
    OpC(const GUID* pModule, LPCSTR pszKind, LPCSTR pszOperation, LPCSTR pszSubOperation = nullptr,
        LPCSTR pszArgument = nullptr)
        : m_pModule(pModule), m_strKind(pszKind), m_strOperation(pszOperation), m_strSubOperation(pszSubOperation),
          m_strArgument(pszArgument)
    {
    }

    const GUID* m_pModule = nullptr;  // the target module (null: the module that receives it)
    CString m_strKind;                // the kind of element operated on ("PrPoint", "View")
    CString m_strOperation;           // "UpCall", "Execute"
    CString m_strSubOperation;        // "IsValidGeometry", "Delete"
    CString m_strArgument;            // what the operation works on ("Measurements")
    void* m_pElement = nullptr;       // the element operated on
    CString m_strContext;             // the kind of object the operation asks about ("View")
    bool m_bFlag = false;             // an answer of the operation, or a flag the sender sets
    void* m_pAnswer = nullptr;        // the object the operation answers with (not owned by the op)
};

}  // namespace ZQ
