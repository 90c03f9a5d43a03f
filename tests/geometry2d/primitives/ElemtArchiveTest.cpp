#include "shared/Generation.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/LineElem.h"
#include "platform/afx/CMemFile.h"

namespace ZQ::test {
namespace {

// Hand-written from the archive format: new class tag, schema 19 (versionable bit dropped), name length, name,
// then the object's own bytes.
std::string Fixture(const char* name)
{
    std::ifstream in(std::string(ZQ_FIXTURES_DIR "/geometry2d/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Store(const CObject* pObject)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << pObject;
    }
    const auto nLength = static_cast<std::size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(pData), nLength);
    free(pData);
    return bytes;
}

// Loads from the bytes with the given step; answers the archive failure's cause, or -1 when none.
int Load(const std::string& bytes, const std::function<void(CArchive&)>& step)
{
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    try {
        step(ar);
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

class ElemtArchive : public ::testing::Test {
protected:
    // The library's classes are found by name once the program has it in its chain.
    void SetUp() override { InitPleximDll(); }
};

TEST_F(ElemtArchive, PlainElementStoresOnlyItsClass)
{
    ASSERT_FALSE(Fixture("Elemt.bin").empty());
    Elemt element;
    element.SetData(5);
    EXPECT_EQ(Store(&element), Fixture("Elemt.bin"));
}

TEST_F(ElemtArchive, LineElementStoresItsOwnsEndsByte)
{
    LineElem line;
    line.m_bOwnsEnds = true;
    EXPECT_EQ(Store(&line), Fixture("LineElem_owning.bin"));
}

TEST_F(ElemtArchive, LineElementLoadsThroughEitherExtractor)
{
    LineElem* pLine = nullptr;
    EXPECT_EQ(Load(Fixture("LineElem_owning.bin"), [&](CArchive& ar) { ar >> pLine; }), -1);
    ASSERT_NE(pLine, nullptr);
    EXPECT_TRUE(pLine->m_bOwnsEnds);
    delete pLine;

    Elemt* pElement = nullptr;
    EXPECT_EQ(Load(Fixture("LineElem_owning.bin"), [&](CArchive& ar) { ar >> pElement; }), -1);
    ASSERT_NE(pElement, nullptr);
    EXPECT_EQ(pElement->GetRuntimeClass(), RUNTIME_CLASS(LineElem));
    delete pElement;
}

TEST_F(ElemtArchive, WrongClassOrShortDataFailsWithoutLeaking)
{
    LineElem* pLine = nullptr;
    EXPECT_EQ(Load(Fixture("Elemt.bin"), [&](CArchive& ar) { ar >> pLine; }), CArchiveException::badClass);
    EXPECT_EQ(pLine, nullptr);

    std::string truncated = Fixture("LineElem_owning.bin");
    truncated.pop_back();
    EXPECT_EQ(Load(truncated, [&](CArchive& ar) { ar >> pLine; }), CArchiveException::endOfFile);
    EXPECT_EQ(pLine, nullptr);
}

}  // namespace
}  // namespace ZQ::test
