/*
 * Records each start or close call in the process's start list, and keeps the last module path and
 * install locator for later reading. The rest of the call arguments survive only in the records.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/GeomStart.h"

#include "siblings/StartRecord.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"

namespace ZQ {

namespace {
constexpr const char* kModule = "wqmodel32";

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed string.
std::string& ModulePath()
{
    static std::string path;
    return path;
}

InstallLocator*& Locator()
{
    static InstallLocator* pLocator = nullptr;
    return pLocator;
}
}  // namespace

void WQGeomAttachST(int nProductLevel) { startrecord::Record({kModule, "WQGeomAttachST", false, nProductLevel, {}}); }

void SetGeomModulePath(LPCSTR pszPath)
{
    // Stored before recording, so the record carries the new path; null becomes an empty one.
    ModulePath() = pszPath ? pszPath : "";
    startrecord::Record({"theState", "SetModulePath", false, 0, ModulePath()});
}

const std::string& GetGeomModulePath() { return ModulePath(); }

void geomInit() { startrecord::Record({kModule, "geomInit", false, 0, {}}); }

void InitGeomDll(int nConfiguration, InstallLocator* pLocator)
{
    Locator() = pLocator;
    startrecord::Record({kModule, "InitGeomDll", false, nConfiguration, {}});
}

InstallLocator* GetGeomInstallLocator() { return Locator(); }

void ProfileCloseClass() { startrecord::Record({"Profile", "CloseClass", false, 0, {}}); }

void PrLineStripCloseClass() { startrecord::Record({"PrLineStrip", "CloseClass", false, 0, {}}); }

void DynaModuleGeom::ExitInstance() { startrecord::Record({"dynaModuleGeom", "ExitInstance", false, 0, {}}); }

}  // namespace ZQ
