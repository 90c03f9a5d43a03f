// The converter run in a folder that holds files named like the libraries it needs (a folder of models received
// from someone else may): it loads its own libraries and the system's, never one of those.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "samples/models/SampleModel.h"
#include "tests/converter/ConverterTestSupport.h"
#include "tests/support/PlantedLibrary.h"

namespace {

using convtest::Machine;
using convtest::RunResult;

TEST(Converter_Libraries, LibrariesPlantedInTheFolderItRunsInAreNotLoaded)
{
    const Machine m;
    // Libraries that only the suite's own libraries need, so that only their search paths find them (the
    // program's own path names the build's library folder alone): the XML reader, the drawing and the text layout.
    for (const char* name : {"libpugixml.so.1", "libcairo.so.2", "libpangocairo-1.0.so.0"})
        std::filesystem::copy_file(ZQ_TEST_PLANTED_LIBRARY, m.Work(name));
    ASSERT_TRUE(samplemodel::WriteCurrent(samplemodel::SampleModel(), Machine::System(m.Work("a.mzq"))));

    const RunResult r = m.Run({"a.mzq"});
    EXPECT_EQ(r.strErr.find(ZQ::test::kPlantedLibraryLoaded), std::string::npos) << r.strErr;
    EXPECT_EQ(r.nExit, 0) << r.strErr;
    EXPECT_EQ(samplemodel::DescribeLegacy(Machine::System(m.Work("a.vkm"))),
              samplemodel::Describe(samplemodel::SampleModel()));
}

}  // namespace
