#pragma once
// A query command of the module mechanism: a record addressed to a module, carrying what the sender fills in
// and receiving the answer. The fields are public; each sender and answering module uses the ones its
// exchange names, and every field starts at zero, null or false.
#include "generation/Generation.h"

#include "platform/com/Guid.h"

namespace ZQ {

class AFX_EXT_CLASS QC {
public:
    QC() = default;
    // Addressed to a module (null: the module that receives it), asking for an interface when given.
    explicit QC(const GUID* pModule, const IID* pIID = nullptr) : m_pModule(pModule), m_pIID(pIID) {}
    QC(const QC&) = delete;
    QC& operator=(const QC&) = delete;

    // The object type a query carries for an object type of the type library: queries carry those codes
    // unchanged.
    static int EObjectTypeToQc(int eObjectType) { return eObjectType; }

    // Records whether the query found what it asked for and answers the same.
    bool ReturnFound(bool bFound)
    {
        m_bFound = bFound;
        return bFound;
    }

    // Addressing and the interface query.
    const GUID* m_pModule = nullptr;
    const IID* m_pIID = nullptr;
    void* m_pInterface = nullptr;  // the answer: the interface, holding one reference for the sender
    void* m_pRequester = nullptr;

    // Numbers that select and check the command.
    int m_nCommand = 0;
    int m_nCommand2 = 0;
    int m_nCode = 0;
    int m_nType = 0;
    int m_nType2 = 0;
    int m_nCallId = 0;
    int m_nValue = 0;
    int m_nObjectType = 0;
    bool m_bFlag = false;

    // Arguments.
    void* m_pObject = nullptr;
    void* m_pObject2 = nullptr;
    void* m_pObject3 = nullptr;
    LPCSTR m_pszText = nullptr;
    LPCSTR m_pszText2 = nullptr;
    // A buffer the answering module writes a text into, and its size in bytes.
    char* m_pszBuffer = nullptr;
    int m_nBufferSize = 0;

    // Answers besides the interface.
    void* m_pResult = nullptr;
    bool m_bFound = false;
};

}  // namespace ZQ
