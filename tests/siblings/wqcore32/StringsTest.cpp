/*
 * Exercises the text helpers (BSTR conversion, GUID texts, writable string buffers, system error
 * messages) and a byte block that can be saved to and loaded from a file. Conversions are checked
 * by a round trip where there is a way back. Refused input must leave the caller's variable or
 * block as it was.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/win/HostPath.h"
#include "siblings/wqcore32/QVBlob.h"
#include "siblings/wqcore32/QVString.h"

namespace ZQ {
namespace {

TEST(QVString, TextsBetweenNarrowStringsAndBSTR)
{
    const CString str("Größe 2½");
    BSTR bstr = QVString::CStringToBSTR(str);
    // Counts UTF-16 units, so the accented letters and the fraction count as one each: eight in
    // all.
    EXPECT_EQ(SysStringLen(bstr), 8u);
    EXPECT_EQ(QVString::BSTRToCString(bstr), str);
    // The conversion hands over a new BSTR, which the caller frees.
    SysFreeString(bstr);
    EXPECT_EQ(QVString::BSTRToCString(nullptr), "");
}

TEST(QVString, GuidTexts)
{
    const GUID id = platform::MakeGUID("B52A14E9-A70F-4F6F-A3A3-0D2AB0C62109");
    EXPECT_EQ(QVString::GUIDToString(id), "{B52A14E9-A70F-4F6F-A3A3-0D2AB0C62109}");
    GUID read{};
    EXPECT_TRUE(QVString::StringToGUID("{b52a14e9-a70f-4f6f-a3a3-0d2ab0c62109}", read));
    EXPECT_EQ(read, id);
    // Cleared so that the second reading cannot pass on the value left by the first.
    read = GUID{};
    EXPECT_TRUE(QVString::StringToGUID("B52A14E9-A70F-4F6F-A3A3-0D2AB0C62109", read));
    EXPECT_EQ(read, id);
    GUID untouched{};
    // The last group has 11 digits instead of 12.
    EXPECT_FALSE(QVString::StringToGUID("{B52A14E9-A70F-4F6F-A3A3-0D2AB0C6210}", untouched));
    EXPECT_FALSE(QVString::StringToGUID(nullptr, untouched));
    EXPECT_EQ(untouched, GUID_NULL);

    std::set<std::string> names;
    for (int i = 0; i < 100; ++i) {
        const CString strName = QVString::GetUniqueStringGuid();
        // 32 digits and 4 hyphens, without braces.
        ASSERT_EQ(strName.GetLength(), 36);
        EXPECT_TRUE(QVString::StringToGUID(strName, read));
        names.insert(strName.GetString());
    }
    // A set drops duplicates, so 100 entries mean that no two names were equal.
    EXPECT_EQ(names.size(), 100u);
}

TEST(QVString, WritableBuffer)
{
    CString str("ab");
    char* p = qvGetBuff(str, 80);
    std::snprintf(p, 80, "%s-%d", "Circle2D", 7);
    // The text was written behind the string's back; this call finds the terminator and sets the
    // length from it.
    str.ReleaseBuffer();
    EXPECT_EQ(str, "Circle2D-7");
}

TEST(QVString, ErrorTextsOnOneLine)
{
    const CString strText = qvGetErrorMessage(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(strText.IsEmpty());
    EXPECT_EQ(strText.FindOneOf("\r\n"), -1);
    // Called without an argument, the helper takes the last error, so it is set right before.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(qvGetErrorMessage(), qvGetErrorMessage(ERROR_ACCESS_DENIED));
    // A code without a system text falls back to its decimal value: 0x0FFFFFFF is 268435455.
    EXPECT_EQ(qvGetErrorMessage(0x0FFFFFFF), "Error 268435455");
}

TEST(QVBlob, BytesCopiedAppendedAndCompared)
{
    const char aText[] = "abc";
    QVBlob blob(aText, 3);
    EXPECT_EQ(blob.GetSize(), 3u);
    // The source lies in the block that grows, so its bytes must survive a move of the storage.
    blob.Append(blob.GetData(), blob.GetSize());  // from itself
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob.GetData()), blob.GetSize()), "abcabc");
    // Growing from 6 to 8 bytes fills the new ones with zero.
    blob.SetSize(8);
    EXPECT_EQ(blob.GetData()[7], 0);
    EXPECT_NE(blob, QVBlob(aText, 3));
    // A null source with a size still gives a block of 2 bytes, with defined content, since two
    // such blocks compare equal.
    blob.SetData(nullptr, 2);
    EXPECT_EQ(blob, QVBlob(nullptr, 2));
    blob.Clear();
    EXPECT_TRUE(blob.IsEmpty());
    EXPECT_EQ(blob.GetData(), nullptr);
}

TEST(QVBlob, WholeFiles)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "wqcore32_blob_test";
    std::filesystem::create_directories(dir);
    const auto SystemPath = [&dir](const char* pszName) { return platform::FromHostPath((dir / pszName).string()); };
    const std::string strPath = SystemPath("model.bin");
    // The length is given because the zero in the middle would end a C string; it must come back
    // from the file too.
    QVBlob blob("\x01\x00\x02", 3);
    ASSERT_TRUE(blob.SaveFile(strPath.c_str()));
    QVBlob read;
    ASSERT_TRUE(read.LoadFile(strPath.c_str()));
    EXPECT_EQ(read, blob);

    QVBlob kept("x", 1);
    // A failed load keeps the old content instead of leaving an empty block.
    EXPECT_FALSE(kept.LoadFile(SystemPath("missing.bin").c_str()));
    EXPECT_EQ(kept, QVBlob("x", 1));
    EXPECT_FALSE(kept.SaveFile(SystemPath("no/such/folder.bin").c_str()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ZQ
