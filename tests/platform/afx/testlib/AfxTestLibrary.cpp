// A small extension library for the tests: two serial classes, a DllMain that records the module, and an
// export through which a client adds the library to its chain.
#include "platform/afx/CArchive.h"
#include "platform/afx/CDynLinkLibrary.h"
#include "platform/afx/DllEntry.h"

namespace TestLib {
class LibShape : public CObject {
    DECLARE_SERIAL(LibShape)
public:
    LONG m_nSides = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nSides;
        else
            ar >> m_nSides;
    }
};
IMPLEMENT_SERIAL(LibShape, CObject, 1)

// Shares its record name with a class of the test program.
class SharedName : public CObject {
    DECLARE_SERIAL(SharedName)
};
IMPLEMENT_SERIAL(SharedName, CObject, 1)
}  // namespace TestLib

namespace {
AFX_EXTENSION_MODULE s_module = {};
}  // namespace

AFX_DLL_ENTRY(DllMain)

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        return AfxInitExtensionModule(s_module, hInstance);
    if (dwReason == DLL_PROCESS_DETACH)
        AfxTermExtensionModule(s_module);
    return TRUE;
}

extern "C" AFX_EXT_API void AfxTestLibJoin() { new CDynLinkLibrary(s_module); }

extern "C" AFX_EXT_API HINSTANCE AfxTestLibInstance() { return s_module.hModule; }
