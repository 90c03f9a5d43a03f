/*
 * Checks which calls the control makes on its sibling modules when it starts, when it stops and
 * when the framework refuses to start. The calls arrive in one process-wide list, which the tests
 * compare with an expected sequence. The first test needs the calls left by program load and the
 * other two clear the list, so it has to run before them. The last test also reads the trace file
 * back to find the reported code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "control/core/DynaModuleSolvix.h"
#include "control/core/ModuleState.h"
#include "control/core/SolvixApp.h"
#include "siblings/StartRecord.h"
#include "siblings/wqmodel32/DynaModuleGeom.h"
#include "siblings/wqmodel32/GeomStart.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"
#include "tests/control/core/ControlTestEnvironment.h"

namespace {

using ZQ::theApp;
using Step = std::tuple<std::string, std::string, int>;

// Reduces the records to tuples, so that one comparison covers order, arguments and length
// together.
std::vector<Step> Steps(const std::vector<startrecord::StartCall>& calls)
{
    std::vector<Step> steps;
    for (const startrecord::StartCall& call : calls)
        steps.emplace_back(call.strModule, call.strCall, call.nConfiguration);
    return steps;
}

// The start-up ran as the program loaded the control: its calls are in the process's list from the view
// module's start on.
TEST(Module_Startup, StartsTheSiblingModulesInTheirOrderWithTheirArguments)
{
    const std::vector<startrecord::StartCall>& calls = startrecord::Calls();
    const auto itFirst = std::find_if(calls.begin(), calls.end(),
                                      [](const startrecord::StartCall& c) { return c.strCall == "StartModule"; });
    ASSERT_NE(itFirst, calls.end());
    const std::vector<Step> expected = {
        {"DynaModuleViewWq", "StartModule", 0},    {"dynaModuleModeller", "StartWQ_OCC_AppDll", 0},
        {"dynaModuleDataExc", "StartDataExDLL", 0}, {"dynaModuleMeshLib", "StartMeshLibDLL", 3},
        {"wqhost32", "StartSolvixDll", 0},          {"wqmodel32", "WQGeomAttachST", 1},
        {"theState", "SetModulePath", 0},           {"wqmodel32", "geomInit", 0},
        {"wqmodel32", "InitGeomDll", 3},
    };
    // The range below ends nine steps after itFirst, so the list must reach that far; calls
    // recorded after those nine are allowed.
    ASSERT_GE(static_cast<size_t>(calls.end() - itFirst), expected.size());
    EXPECT_EQ(Steps({itFirst, itFirst + static_cast<long>(expected.size())}), expected);
    // Before the module started, its constructor handed the modeller the control's module file.
    const auto itSetup = std::find_if(calls.begin(), itFirst,
                                      [](const startrecord::StartCall& c) { return c.strCall == "SetupOCC"; });
    // The search stops at itFirst and returns it when nothing matches, so a different iterator
    // means the call came earlier.
    EXPECT_NE(itSetup, itFirst);

    EXPECT_EQ(ZQ::moduleState.GetModule(), &theApp);
    EXPECT_EQ(ZQ::moduleState.GetLocator(), &theApp.GetLocator());
    EXPECT_EQ(ZQ::GetGeomInstallLocator(), &theApp.GetLocator());
    EXPECT_EQ(ZQ::GetGeomModulePath(), std::string(theApp.GetModuleFilePath().GetString()));
    EXPECT_TRUE(ZQ::dynaModuleGeom.IsUser(&ZQ::dynaModuleControl));
    EXPECT_TRUE(ZQ::dynaModuleModeller.IsUser(&ZQ::dynaModuleControl));
}

TEST(Module_Shutdown, ClosesOnlyTheModelGraphicsAndModellerModules)
{
    startrecord::Calls().clear();
    EXPECT_EQ(theApp.ExitInstance(), 0);
    const std::vector<Step> expected = {
        {"dynaModuleGeom", "ExitInstance", 0},     {"dynaModuleGraphics", "ExitInstance", 0},
        {"dynaModuleModeller", "ExitInstance", 0}, {"Profile", "CloseClass", 0},
        {"PrLineStrip", "CloseClass", 0},
    };
    EXPECT_EQ(Steps(startrecord::Calls()), expected);
}

TEST(Module_Startup, RefusedFrameworkStartStartsNothingAndTraces241)
{
    ZQ::TraceLog& trace = theApp.GetLocator().GetTraceLog();
    const CString tracePath = controltest::SystemPath("startup-trace.log").c_str();
    trace.SetPath(tracePath);
    startrecord::Calls().clear();
    // Emptying the stored module lets the later GetLocator check show that the refused
    // InitInstance stored it again.
    ZQ::moduleState.SetModule(nullptr);
    platform::SetOleStartRefusedForTest(true);
    EXPECT_FALSE(theApp.InitInstance());
    // The refusal is process-wide test state, so it is lifted before any check follows.
    platform::SetOleStartRefusedForTest(false);
    EXPECT_TRUE(startrecord::Calls().empty());
    // The module was stored before the framework refused.
    EXPECT_EQ(ZQ::moduleState.GetLocator(), &theApp.GetLocator());

    ZQ::LogFile reader;
    ASSERT_TRUE(reader.OpenForReading(tracePath));
    CString line;
    std::string last;
    // Only the last line counts, as earlier ones may precede it. The stamp and one separator are
    // cut off, and the space in "241 " keeps a longer number such as 2410 from matching.
    while (reader.ReadLine(line))
        last = ZQ::LogFile::DecodeText(line.Mid(ZQ::LogFile::kStampLength + 1)).GetString();
    EXPECT_EQ(last.substr(0, 4), "241 ");
}

}  // namespace
