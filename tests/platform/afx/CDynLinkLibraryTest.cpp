/*
 * Loads a shared library at run time and checks when its serial classes can be found, by name and
 * from archive bytes. Having the library in memory is not enough: its join function must first add
 * an entry to the chain, and unloading removes the entries again. The steps build on each other
 * and must run in this order.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

#include "platform/afx/CDynLinkLibrary.h"
#include "tests/platform/afx/ArchiveTestClasses.h"

namespace Program {
// Registered under its bare name without the namespace, so a lookup of "SharedName" has to give
// this class.
class SharedName : public CObject {
    DECLARE_SERIAL(SharedName)
};
IMPLEMENT_SERIAL(SharedName, CObject, 1)
}  // namespace Program

namespace {
long EntriesOf(HINSTANCE hModule)
{
    const auto chain = platform::DynLinkLibraries();
    return std::count_if(chain.begin(), chain.end(),
                         [hModule](const CDynLinkLibrary* p) { return p->m_hModule == hModule; });
}

// An archive holding one LibShape with 6 sides.
const std::string kLibShape = std::string("\xFF\xFF\x01\x00\x08\x00", 6) + "LibShape" + std::string("\x06\x00\x00\x00", 4);

// Deletes the object as soon as it is read, so a successful load leaks nothing and gives -1.
int LoadFailure(const std::string& bytes)
{
    try {
        LoadBytes(bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); });
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}
}  // namespace

TEST(CDynLinkLibrary, LibraryClassesAreFoundOnlyThroughTheChain)
{
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so its functions are fetched
    // through dlsym.
    void* lib = ::dlopen(ZQ_AFX_TESTLIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    const auto join = reinterpret_cast<void (*)()>(::dlsym(lib, "AfxTestLibJoin"));
    const auto instance = reinterpret_cast<HINSTANCE (*)()>(::dlsym(lib, "AfxTestLibInstance"));
    ASSERT_TRUE(join && instance);
    const HINSTANCE hLib = instance();  // set by the library's DllMain at load
    ASSERT_NE(hLib, nullptr);
    EXPECT_EQ(hLib, platform::ModuleOfAddress(reinterpret_cast<const void*>(join)));
    EXPECT_NE(hLib, AfxGetInstanceHandle());
    EXPECT_EQ(AfxGetInstanceHandle(), platform::ModuleOfAddress(reinterpret_cast<const void*>(&EntriesOf)));

    EXPECT_EQ(CRuntimeClass::FromName("LibShape"), nullptr);
    EXPECT_EQ(LoadFailure(kLibShape), CArchiveException::badClass);

    join();
    EXPECT_EQ(EntriesOf(hLib), 1);
    CRuntimeClass* shape = CRuntimeClass::FromName("LibShape");
    ASSERT_NE(shape, nullptr);
    // The class record lies inside the library's image, so shape must not be used after dlclose.
    EXPECT_EQ(platform::ModuleOfAddress(shape), hLib);
    EXPECT_EQ(LoadFailure(kLibShape), -1);
    // The program's own class of a name comes before a library's.
    EXPECT_EQ(CRuntimeClass::FromName("SharedName"), RUNTIME_CLASS(Program::SharedName));

    join();  // a second entry for the same module, as callers must guard against
    EXPECT_EQ(EntriesOf(hLib), 2);

    // Relies on this being the last handle to the library; otherwise it would stay loaded and its
    // detach code would not run.
    ASSERT_EQ(::dlclose(lib), 0);  // DllMain's detach deletes the module's entries
    EXPECT_EQ(EntriesOf(hLib), 0);
    EXPECT_EQ(CRuntimeClass::FromName("LibShape"), nullptr);
}

TEST(CDynLinkLibrary, ResourceHandleDefaultsToTheProgram)
{
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    AFX_EXTENSION_MODULE module = {};
    // A null instance handle is refused, and the module record stays uninitialized.
    EXPECT_FALSE(AfxInitExtensionModule(module, nullptr));
    EXPECT_FALSE(module.bInitialized);
}
