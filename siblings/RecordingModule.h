#pragma once
// The module object of a stand-in library: it records the named commands addressed to it, so that tests can check
// their entries, and answers each with what a test set up: success or not and the object put into the reply entry
// "Return" (none by default). Call is what one command carried; Read takes it from the command's entries.
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

template <class Call>
class RecordingModule : public DynaModule {
public:
    static constexpr const char* kEntryReturn = "Return";

    using DynaModule::DynaModule;

    // Commands addressed to this module: recorded and answered as set; others go to the module they name.
    bool Execute(GUID* pModule, char* pszName, Dictionary& entries) override
    {
        if (pModule && *pModule != *GetId())
            return DynaModule::Execute(pModule, pszName, entries);
        m_calls.push_back(Read(pszName ? pszName : "", entries));
        if (m_bAnswer)
            entries.SetPointer(kEntryReturn, m_pReturn);
        return m_bAnswer;
    }
    using DynaModule::Execute;

    // The answer of the next commands: the result and the "Return" pointer (set only on success; the caller
    // takes over what it points to).
    void SetAnswer(bool bAnswer, void* pReturn)
    {
        m_bAnswer = bAnswer;
        m_pReturn = pReturn;
    }
    const std::vector<Call>& GetCalls() const { return m_calls; }
    void ClearRecord() { m_calls.clear(); }

protected:
    virtual Call Read(const char* pszName, Dictionary& entries) const = 0;

private:
    bool m_bAnswer = false;
    void* m_pReturn = nullptr;
    std::vector<Call> m_calls;
};

}  // namespace ZQ
