#include "shared/Generation.h"

#include "dialogs/UiLibrary.h"
#include "dialogs/files/FileFilter.h"
#include "dialogs/files/Path.h"
#include "dialogs/files/QVFileFind.h"
#include "dialogs/files/RelativePath.h"

#include <gtest/gtest.h>

#include <type_traits>

// The legacy build keeps the path utilities, the filter and the finder global.
static_assert(std::is_class_v<::Path> && std::is_class_v<::FileFilter> && std::is_class_v<::QVFileFind>);

namespace {

TEST(LegacyUi_Files, GlobalUtilitiesWork)
{
    EXPECT_NE(WQ::GetUiLibraryInstance(), nullptr);
    EXPECT_STREQ(::qvGetRelativePath(R"(D:\A\B\file.txt)", R"(D:\A\X)"), R"(..\B\file.txt)");
    CString str("A|pa|B|pb||");
    ::FileFilter filter(str);
    EXPECT_EQ(filter.GetRange(1), WQ::NPair(5, 8));
    CString strName("PROGRA~1");
    EXPECT_EQ(::Path::AliasToWildCard(strName), 1);
}

}  // namespace
