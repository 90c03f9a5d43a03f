// The model files of both generations against fixtures written by hand from the formats, and the promise that a
// failed load changes nothing. Built once per generation: each build tests its own generation's file.
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/converter/ConverterTestSupport.h"
#include "samples/models/SampleModel.h"

#if ZQ_LEGACY
#define MODEL_FILE_TEST(name) TEST(LegacyModel_File, name)
#else
#define MODEL_FILE_TEST(name) TEST(CurrentModel_File, name)
#endif

namespace {

using convtest::Machine;

#if ZQ_LEGACY
constexpr const char* kFixture = "converter/point_array.vkm";
constexpr const char* kExtension = ".vkm";
bool Write(const samplemodel::Description& description, const std::string& path) { return samplemodel::WriteLegacy(description, path); }
bool WriteOther(const samplemodel::Description& description, const std::string& path) { return samplemodel::WriteCurrent(description, path); }
std::string Describe(const std::string& path) { return samplemodel::DescribeLegacy(path); }
constexpr const char* kIsOther = "the file is a current model (.mzq), not a legacy one";
#else
constexpr const char* kFixture = "converter/point_array.mzq";
constexpr const char* kExtension = ".mzq";
bool Write(const samplemodel::Description& description, const std::string& path) { return samplemodel::WriteCurrent(description, path); }
bool WriteOther(const samplemodel::Description& description, const std::string& path) { return samplemodel::WriteLegacy(description, path); }
std::string Describe(const std::string& path) { return samplemodel::DescribeCurrent(path); }
constexpr const char* kIsOther = "the file is a legacy model (.vkm), not a current one";
#endif

// What the fixtures hold: one entity of one point without a profile, and one view point.
samplemodel::Description PointArrayModel()
{
    samplemodel::Description description;
    description.entities.push_back({"Pt", "PointArray", true, {{1, 2, 3}}, std::nullopt});
    description.viewPoints.push_back({"V", {0, 0, 1}, {0, 0, 0}});
    return description;
}

MODEL_FILE_TEST(WritesAndReadsTheHandWrittenFixture)
{
    Machine m;
    const std::string fixture = Machine::Read(std::string(ZQ_FIXTURES_DIR) + "/" + kFixture);
    ASSERT_FALSE(fixture.empty());
    ASSERT_TRUE(Write(PointArrayModel(), Machine::System(m.Work(std::string("written") + kExtension))));
    EXPECT_EQ(Machine::Read(m.Work(std::string("written") + kExtension)), fixture);

    Machine::Write(m.Work(std::string("fixture") + kExtension), fixture);
    EXPECT_EQ(Describe(Machine::System(m.Work(std::string("fixture") + kExtension))),
              samplemodel::Describe(PointArrayModel()));
}

MODEL_FILE_TEST(FailedLoadLeavesTheModelAsItWas)
{
    Machine m;
    const std::string good = Machine::System(m.Work(std::string("good") + kExtension));
    ASSERT_TRUE(Write(samplemodel::SampleModel(), good));
    const std::string bytes = Machine::Read(m.Work(std::string("good") + kExtension));
    const std::string cut = Machine::System(m.Work(std::string("cut") + kExtension));
    Machine::Write(m.Work(std::string("cut") + kExtension), bytes.substr(0, bytes.size() - 30));

    ZQ::Model model;
    ASSERT_TRUE(model.Load(good.c_str(), false));
    ASSERT_EQ(model.GetEntityCount(), 4);
    EXPECT_FALSE(model.Load(cut.c_str(), false));
    EXPECT_FALSE(model.Load(cut.c_str(), true));
    EXPECT_FALSE(model.Load(Machine::System(m.Work("missing")).c_str(), false));
    EXPECT_EQ(model.GetEntityCount(), 4);
    EXPECT_EQ(model.GetViewPointCount(), 2);
    ASSERT_NE(model.FindEntity("Housing"), nullptr);
    EXPECT_EQ(model.FindEntity("Housing")->GetPoints().size(), 3u);

    // Appending adds the file's content after what the model holds.
    ASSERT_TRUE(model.Load(good.c_str(), true));
    EXPECT_EQ(model.GetEntityCount(), 8);
    EXPECT_STREQ(model.GetEntity(4)->GetName(), "Housing");
}

// A model of the other generation under this generation's name is refused for what it is; a file that merely
// begins like one keeps the loader's own reason.
MODEL_FILE_TEST(AModelOfTheOtherGenerationIsRefusedForWhatItIs)
{
    Machine m;
    const std::string other = Machine::System(m.Work(std::string("other") + kExtension));
    ASSERT_TRUE(WriteOther(samplemodel::SampleModel(), other));
    ZQ::Model model;
    ZQ::theState.ClearErrors();
    EXPECT_FALSE(model.Load(other.c_str(), false));
    EXPECT_STREQ(ZQ::theState.TakeLastError(other.c_str()), kIsOther);

    for (const char* pszBytes : {"VKM", "<ZqModel>"}) {
        SCOPED_TRACE(pszBytes);
        const std::string begun = Machine::System(m.Work(std::string("begun") + kExtension));
        Machine::Write(m.Work(std::string("begun") + kExtension), pszBytes);
        EXPECT_FALSE(model.Load(begun.c_str(), false));
        EXPECT_STRNE(ZQ::theState.TakeLastError(begun.c_str()), kIsOther);
    }
}

MODEL_FILE_TEST(SavingIntoAMissingFolderFailsAndMakesNothing)
{
    Machine m;
    ZQ::Model model;
    EXPECT_FALSE(model.Persist(Machine::System(m.Work("missing/x") + kExtension).c_str(), true, nullptr));
    EXPECT_FALSE(std::filesystem::exists(m.Work("missing")));
    EXPECT_TRUE(Machine::Files(m.Work()).empty());
}

#if ZQ_LEGACY
MODEL_FILE_TEST(AnEntityInsideAProfileIsRefusedAndFreedOnce)
{
    // The profile's point list holds another entity with a profile of its own: the strip refuses the list, and
    // the archive frees what the list made; the inner entity's points must go with it, not also on their own.
    Machine m;
    const std::string fixture = Machine::Read(std::string(ZQ_FIXTURES_DIR) + "/converter/entity_in_profile.vkm");
    ASSERT_FALSE(fixture.empty());
    Machine::Write(m.Work("nested.vkm"), fixture);
    EXPECT_EQ(Describe(Machine::System(m.Work("nested.vkm"))), samplemodel::kLoadFailed);
}

MODEL_FILE_TEST(AProfileNamingAnotherProfilesPointIsRefusedAndFreedOnce)
{
    // The second entity's profile lists the first profile's first point by archive reference: a strip owns
    // its points, so the stream is refused rather than have both strips free that point.
    Machine m;
    const std::string fixture = Machine::Fixture("converter/shared_point.vkm");
    ASSERT_FALSE(fixture.empty());
    Machine::Write(m.Work("shared.vkm"), fixture);
    ZQ::Model model;
    EXPECT_FALSE(model.Load(Machine::System(m.Work("shared.vkm")).c_str(), false));
    EXPECT_EQ(model.GetEntityCount(), 0);
}
#endif

}  // namespace
