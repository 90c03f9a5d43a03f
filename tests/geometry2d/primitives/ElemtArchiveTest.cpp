#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/LineElem.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

namespace ZQ::test {
namespace {

// Fixtures are hand-written from the archive format: new class tag, schema 19 (versionable bit dropped), name
// length, name, then the object's own bytes.
std::string Store(const CObject* pObject)
{
    return StoreBytes([pObject](CArchive& ar) { ar << pObject; });
}

class ElemtArchive : public ::testing::Test {
protected:
    // The library's classes are found by name once the program has it in its chain.
    void SetUp() override { InitPleximDll(); }
};

TEST_F(ElemtArchive, PlainElementStoresOnlyItsClass)
{
    ASSERT_FALSE(FixtureText("Elemt.bin").empty());
    Elemt element;
    element.SetData(5);
    EXPECT_EQ(Store(&element), FixtureText("Elemt.bin"));
}

TEST_F(ElemtArchive, LineElementStoresItsOwnsEndsByte)
{
    LineElem line;
    line.m_bOwnsEnds = true;
    EXPECT_EQ(Store(&line), FixtureText("LineElem_owning.bin"));
}

TEST_F(ElemtArchive, LineElementLoadsThroughEitherExtractor)
{
    LineElem* pLine = nullptr;
    EXPECT_EQ(LoadBytes(FixtureText("LineElem_owning.bin"), [&](CArchive& ar) { ar >> pLine; }), -1);
    ASSERT_NE(pLine, nullptr);
    EXPECT_TRUE(pLine->m_bOwnsEnds);
    delete pLine;

    Elemt* pElement = nullptr;
    EXPECT_EQ(LoadBytes(FixtureText("LineElem_owning.bin"), [&](CArchive& ar) { ar >> pElement; }), -1);
    ASSERT_NE(pElement, nullptr);
    EXPECT_EQ(pElement->GetRuntimeClass(), RUNTIME_CLASS(LineElem));
    delete pElement;
}

TEST_F(ElemtArchive, WrongClassOrShortDataFailsWithoutLeaking)
{
    LineElem* pLine = nullptr;
    EXPECT_EQ(LoadBytes(FixtureText("Elemt.bin"), [&](CArchive& ar) { ar >> pLine; }), CArchiveException::badClass);
    EXPECT_EQ(pLine, nullptr);

    std::string truncated = FixtureText("LineElem_owning.bin");
    truncated.pop_back();
    EXPECT_EQ(LoadBytes(truncated, [&](CArchive& ar) { ar >> pLine; }), CArchiveException::endOfFile);
    EXPECT_EQ(pLine, nullptr);
}

}  // namespace
}  // namespace ZQ::test
