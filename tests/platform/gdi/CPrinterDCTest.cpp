// Printing: printers from the registry, a printer context drawing at the printer's resolution, and each document
// landing whole as a PDF in the printer's folder (read back with poppler's pdfinfo and pdftotext).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/CPrinterDC.h"
#include "platform/win/HostPath.h"
#include "platform/win/Printers.h"
#include "platform/win/Registry.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"

namespace {

namespace fs = std::filesystem;

// The stored size counts the terminating null. A failed ASSERT returns from this helper only, and
// the calling test goes on.
void SetString(HKEY hKey, const char* pszName, const std::string& value)
{
    ASSERT_EQ(RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
}

void SetDword(HKEY hKey, const char* pszName, DWORD dwValue)
{
    ASSERT_EQ(RegSetValueExA(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue),
              ERROR_SUCCESS);
}

// A registry of its own in a temporary folder, with printers whose jobs land in folders there.
class Printing : public ::testing::Test {
protected:
    Printing()
    {
        const char* pszOld = std::getenv("ZQ_REGISTRY_ROOT");
        // The value is copied because setenv may invalidate the pointer from getenv. The optional
        // keeps an unset variable apart from one set to an empty string.
        m_oldRoot = pszOld ? std::optional<std::string>(pszOld) : std::nullopt;
        ::setenv("ZQ_REGISTRY_ROOT", m_folder.Host("registry").c_str(), 1);
    }
    ~Printing() override
    {
        // A variable that was unset must be removed again, since an empty value would still count
        // as set for later tests in this process.
        if (m_oldRoot)
            ::setenv("ZQ_REGISTRY_ROOT", m_oldRoot->c_str(), 1);
        else
            ::unsetenv("ZQ_REGISTRY_ROOT");
    }

    // A printer whose folder is made; nResolution 0 leaves the resolution to its default.
    std::string AddPrinter(const char* pszName, DWORD nResolution = 0, bool bMakeFolder = true)
    {
        const std::string folder = m_folder.Host(pszName);
        // Without the folder the printer is still registered, which gives a printer that can be
        // found but cannot take a job.
        if (bMakeFolder)
            fs::create_directories(folder);
        HKEY hKey = nullptr;
        EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, (std::string("System\\Printers\\") + pszName).c_str(), &hKey),
                  ERROR_SUCCESS);
        // The registry gets the path as FromHostPath converts it, while the caller gets the host
        // path, which FilesIn and the PDF tools need.
        SetString(hKey, "Folder", platform::FromHostPath(folder));
        if (nResolution)
            SetDword(hKey, "Resolution", nResolution);
        RegCloseKey(hKey);
        return folder;
    }

    // The default is kept under the current user, the printers under the local machine. The name
    // is written unchecked, so a test can name a printer that does not exist.
    void SetDefault(const char* pszName)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Printers", &hKey), ERROR_SUCCESS);
        SetString(hKey, "Default", pszName);
        RegCloseKey(hKey);
    }

    static std::vector<std::string> FilesIn(const std::string& folder) { return gditest::FilesIn(folder); }
    static std::string Run(const std::string& command) { return gditest::RunCommand(command); }
    // A field of what pdfinfo tells of the file ("Pages", "Page size"), without its padding; empty when missing.
    static std::string PdfInfo(const std::string& path, const std::string& field)
    {
        // The path goes into the shell command between single quotes, so it must not contain one
        // itself.
        const std::string info = Run("pdfinfo '" + path + "' 2>&1");
        // The leading newline and the colon tie the match to a whole field name at the start of a
        // line. The first line has no newline before it, so it is compared separately.
        const std::size_t nAt = info.find("\n" + field + ":");
        if (info.compare(0, field.size() + 1, field + ":") != 0 && nAt == std::string::npos)
            return {};
        // Steps over the newline, the name and the colon: with "Pages" found at 40, the value is
        // looked for from 40 + 1 + 5 + 1 = 47. On the first line it is looked for from 0 + 5 + 1 =
        // 6.
        std::size_t nStart = (nAt == std::string::npos ? 0 : nAt + 1) + field.size() + 1;
        nStart = info.find_first_not_of(' ', nStart);
        return info.substr(nStart, info.find('\n', nStart) - nStart);
    }

    // The constructor and destructor bodies both run while this member exists, so the variable is
    // pointed elsewhere before the folder object goes away.
    gditest::TempFolder m_folder;
    std::optional<std::string> m_oldRoot;
};

// The abort procedures take no argument for a test's own data, so they count in this global. A
// test sets it to 0 before it installs one of them.
int g_nAbortCalls = 0;
BOOL GoOn(HDC, int)
{
    ++g_nAbortCalls;
    return TRUE;
}
BOOL StopAfterTwo(HDC, int)
{
    // The count is raised before the comparison: the first call compares 1 < 2 and goes on, the
    // second compares 2 < 2 and stops the job.
    return ++g_nAbortCalls < 2;
}

TEST_F(Printing, TwoPageJobLandsAsOnePdfWithBothPagesAndTheirText)
{
    const std::string folder = AddPrinter("Office", 300);
    // Written in lower case on purpose: the default is matched without regard to case, and the
    // answer has the spelling the printer was registered with.
    SetDefault("office");
    char szDefault[64];
    DWORD cch = sizeof szDefault;
    ASSERT_TRUE(GetDefaultPrinterA(szDefault, &cch));
    EXPECT_STREQ(szDefault, "Office");

    CPrinterDC dc(szDefault);
    ASSERT_TRUE(dc.GetSafeHdc());
    g_nAbortCalls = 0;
    EXPECT_GT(dc.SetAbortProc(GoOn), 0);
    DOCINFO info{20, "Survey plan", nullptr, nullptr, 0};
    const int nJob = dc.StartDoc(&info);
    ASSERT_GT(nJob, 0);
    for (const char* pszText : {"First page", "Second page"}) {
        ASSERT_GT(dc.StartPage(), 0);
        CFont font;
        // Made against the printer context, so 24 points become 24 * 300 / 72 = 100 pixels, not a
        // height for a 96 pixel screen.
        font.CreatePointFont(240, "Arial", &dc);
        dc.SelectObject(&font);
        dc.TextOut(300, 300, pszText, static_cast<int>(std::strlen(pszText)));
        dc.MoveTo(300, 600);
        dc.LineTo(2000, 600);
        dc.SelectObject(static_cast<CFont*>(nullptr));
        ASSERT_GT(dc.EndPage(), 0);
    }
    // Compares extensions instead of expecting an empty folder, so a working file under another
    // extension may exist while the job is open.
    for (const std::string& file : FilesIn(folder))  // nothing lands before the document ends
        EXPECT_NE(fs::path(file).extension(), ".pdf") << file;
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(g_nAbortCalls, 2);  // asked once after each page

    const std::vector<std::string> aFiles = FilesIn(folder);
    ASSERT_EQ(aFiles.size(), 1u);
    EXPECT_EQ(fs::path(aFiles[0]).extension(), ".pdf");
    EXPECT_EQ(PdfInfo(aFiles[0], "Pages"), "2");
    EXPECT_EQ(PdfInfo(aFiles[0], "Title"), "Survey plan");
    const std::string strText = Run("pdftotext '" + aFiles[0] + "' -");
    EXPECT_NE(strText.find("First page"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Second page"), std::string::npos) << strText;
    // Text is extracted in page order, so the positions also show that the pages were not swapped.
    EXPECT_LT(strText.find("First page"), strText.find("Second page"));

    HANDLE hPrinter = nullptr;
    // The job is looked up after EndDoc, so its record has to outlast the printing.
    ASSERT_TRUE(OpenPrinterA("Office", &hPrinter, nullptr));
    BYTE buffer[512];
    DWORD cbNeeded = 0;
    // 8 bytes cannot hold the record. The call fails but reports the size needed, which is checked
    // against the buffer before the real call.
    EXPECT_FALSE(GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer, 8, &cbNeeded));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_LE(cbNeeded, sizeof buffer);
    ASSERT_TRUE(GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer, sizeof buffer, &cbNeeded));
    JOB_INFO_1 job;
    // Copied out because a byte array need not be aligned for the structure. Its strings are
    // pointers into the buffer, so the buffer must stay unchanged while they are read.
    std::memcpy(&job, buffer, sizeof job);
    EXPECT_EQ(job.JobId, static_cast<DWORD>(nJob));
    EXPECT_STREQ(job.pDocument, "Survey plan");
    EXPECT_STREQ(job.pPrinterName, "Office");
    // Status is a set of bits, so this tests one and allows others beside it.
    EXPECT_TRUE(job.Status & JOB_STATUS_PRINTED);
    EXPECT_EQ(job.PagesPrinted, 2u);
    // Job, handle and buffer are all good here, so the level alone causes the refusal.
    EXPECT_FALSE(GetJobA(hPrinter, static_cast<DWORD>(nJob), 2, buffer, sizeof buffer, &cbNeeded));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
    EXPECT_FALSE(GetJobA(hPrinter, 999999, 1, buffer, sizeof buffer, &cbNeeded));
    EXPECT_TRUE(ClosePrinter(hPrinter));
    // The same request succeeded above; closing the handle is what makes it fail.
    EXPECT_FALSE(GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer, sizeof buffer, &cbNeeded));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// One device mode and the page expected from it. Orientation and paper count only when their bits
// are in dwFields; the sizes in points and millimetres are those of the page after any turning.
struct PageCase {
    const char* pszName;
    DWORD dwFields;
    SHORT nOrientation, nPaper;
    const char* pszPageSize;  // as pdfinfo gives it, in points
    double dWidthMm, dHeightMm;
};

// The test framework finds this by argument lookup and names the case in its messages instead of
// dumping the bytes of the structure.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.pszName; }

// Printing already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class PrintingPages : public Printing, public ::testing::WithParamInterface<PageCase> {};

// The device mode's orientation and paper give the page: in the PDF, and in what the context answers.
TEST_P(PrintingPages, DeviceModeGivesThePage)
{
    const PageCase& c = GetParam();
    const std::string folder = AddPrinter("Plotter", 200);
    DEVMODE dm{};
    dm.dmFields = c.dwFields;
    dm.dmOrientation = c.nOrientation;
    dm.dmPaperSize = c.nPaper;
    // Unlike the CPrinterDC objects in other tests, this context belongs to the caller until
    // DeleteDC.
    HDC hdc = CreateDCA(nullptr, "Plotter", nullptr, &dm);
    ASSERT_TRUE(hdc);
    EXPECT_EQ(hdc->GetDeviceCaps(LOGPIXELSX), 200);
    EXPECT_EQ(hdc->GetDeviceCaps(LOGPIXELSY), 200);
    // Whole millimetres are answered: letter paper's 279.4 by 215.9 gives 279 by 216.
    EXPECT_EQ(hdc->GetDeviceCaps(HORZSIZE), std::lround(c.dWidthMm));
    EXPECT_EQ(hdc->GetDeviceCaps(VERTSIZE), std::lround(c.dHeightMm));
    // The tolerance admits just the nearest pixel: 210 mm is 1653.54 pixels at 200 per inch, so
    // 1654 passes and 1653 does not.
    EXPECT_NEAR(hdc->GetDeviceCaps(HORZRES), c.dWidthMm / 25.4 * 200, 0.5);
    EXPECT_NEAR(hdc->GetDeviceCaps(VERTRES), c.dHeightMm / 25.4 * 200, 0.5);
    const DOCINFOA info{20, c.pszName, nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(hdc, &info), 0);
    ASSERT_GT(StartPage(hdc), 0);
    const RECT whole{0, 0, hdc->GetDeviceCaps(HORZRES), hdc->GetDeviceCaps(VERTRES)};
    CBrush grey(RGB(200, 200, 200));
    hdc->FillRect(&whole, &grey);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_GT(EndDoc(hdc), 0);
    EXPECT_TRUE(DeleteDC(hdc));
    const std::vector<std::string> aFiles = FilesIn(folder);
    ASSERT_EQ(aFiles.size(), 1u);
    // The PDF page is measured in points whatever the printer's resolution: 210 / 25.4 * 72 =
    // 595.276.
    EXPECT_EQ(PdfInfo(aFiles[0], "Page size"), c.pszPageSize);
}

// The last argument turns pszName into part of the test's name, so a new case needs a unique name
// of letters and digits. Landscape rows have width and height exchanged, as in 297 by 210 for A4.
INSTANTIATE_TEST_SUITE_P(
    Paper, PrintingPages,
    ::testing::Values(PageCase{"defaults", 0, 0, 0, "595.276 x 841.89 pts (A4)", 210, 297},
                      PageCase{"A4Landscape", DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, "841.89 x 595.276 pts (A4)",
                               297, 210},
                      PageCase{"A3Portrait", DM_PAPERSIZE, 0, DMPAPER_A3, "841.89 x 1190.55 pts (A3)", 297, 420},
                      PageCase{"A3Landscape", DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_LANDSCAPE, DMPAPER_A3,
                               "1190.55 x 841.89 pts (A3)", 420, 297},
                      PageCase{"LetterLandscape", DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_LANDSCAPE,
                               DMPAPER_LETTER, "792 x 612 pts (letter)", 279.4, 215.9},
                      // Fields without their bits, and an unknown paper, leave the printer's defaults.
                      PageCase{"UnflaggedFields", 0, DMORIENT_LANDSCAPE, DMPAPER_A3, "595.276 x 841.89 pts (A4)",
                               210, 297},
                      PageCase{"UnknownPaper", DM_PAPERSIZE, 0, 999, "595.276 x 841.89 pts (A4)", 210, 297}),
    [](const auto& info) { return std::string(info.param.pszName); });

// An aborted document leaves nothing: not in the printer's folder, and not over a file it was to replace.
TEST_F(Printing, AbortedJobsLeaveNoFile)
{
    const std::string folder = AddPrinter("Office");
    // Stands for a file the user already has; the second job below names it as its output.
    const std::string keep = m_folder.Host("keep.pdf");
    {
        FILE* pFile = std::fopen(keep.c_str(), "wb");
        ASSERT_TRUE(pFile);
        std::fputs("a good file", pFile);
        std::fclose(pFile);
    }
    auto printPage = [](CPrinterDC& dc) {
        dc.MoveTo(10, 10);
        dc.LineTo(500, 500);
    };
    // Collects the job numbers of the three blocks. The blocks end before the folders are checked,
    // so each context is destroyed by then.
    std::vector<int> aJobs;
    {  // AbortDoc after a page
        CPrinterDC dc("Office");
        DOCINFO info{20, "aborted", nullptr, nullptr, 0};
        aJobs.push_back(dc.StartDoc(&info));
        ASSERT_GT(dc.StartPage(), 0);
        printPage(dc);
        ASSERT_GT(dc.EndPage(), 0);
        EXPECT_GT(dc.AbortDoc(), 0);
        EXPECT_EQ(dc.EndDoc(), SP_ERROR);  // the document is gone
    }
    {  // the abort procedure stops the job after its second page; the output file stays as it was
        CPrinterDC dc("Office");
        g_nAbortCalls = 0;
        dc.SetAbortProc(StopAfterTwo);
        const std::string output = platform::FromHostPath(keep);
        DOCINFO info{20, "stopped", output.c_str(), nullptr, 0};
        aJobs.push_back(dc.StartDoc(&info));
        ASSERT_GT(dc.StartPage(), 0);
        ASSERT_GT(dc.EndPage(), 0);
        ASSERT_GT(dc.StartPage(), 0);
        // The procedure is asked at the end of a page and refuses at the second. That answer
        // differs from SP_ERROR, so a caller can tell a cancelled job from a failed one.
        EXPECT_EQ(dc.EndPage(), SP_APPABORT);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));
        // The refusal has already closed the document, so no AbortDoc is needed and no further
        // page can start.
        EXPECT_EQ(dc.StartPage(), SP_ERROR);
    }
    {  // the context goes away with its document open
        CPrinterDC dc("Office");
        DOCINFO info{20, "dropped", nullptr, nullptr, 0};
        aJobs.push_back(dc.StartDoc(&info));
        ASSERT_GT(dc.StartPage(), 0);
        // The page is left open as well, so the destructor has to drop a half-drawn page along
        // with its document.
        printPage(dc);
    }
    EXPECT_TRUE(FilesIn(folder).empty()) << ::testing::PrintToString(FilesIn(folder));
    // The second job writes beside keep.pdf and not in the printer's folder, so leftovers are
    // looked for at this level too.
    EXPECT_EQ(FilesIn(m_folder.Host("")).size(), 3u);  // registry, Office, keep.pdf: no temporary file stays
    EXPECT_EQ(ZQ::test::ReadFileBytes(keep), "a good file");

    HANDLE hPrinter = nullptr;
    ASSERT_TRUE(OpenPrinterA("Office", &hPrinter, nullptr));
    for (const int nJob : aJobs) {
        // The StartDoc answers were stored unchecked above; a failed start shows up here.
        ASSERT_GT(nJob, 0);
        BYTE buffer[512];
        DWORD cbNeeded = 0;
        ASSERT_TRUE(GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer, sizeof buffer, &cbNeeded));
        JOB_INFO_1 job;
        std::memcpy(&job, buffer, sizeof job);
        // Compared as a whole value, so a job that also carried the printed bit would fail.
        EXPECT_EQ(job.Status, static_cast<DWORD>(JOB_STATUS_DELETED)) << nJob;
    }
    ClosePrinter(hPrinter);
}

// Printing to a file names the output path; a document of no pages prints nothing.
TEST_F(Printing, OutputFileTakesTheJobAndAnEmptyDocumentPrintsNothing)
{
    const std::string folder = AddPrinter("Office");
    CPrinterDC dc("Office");
    const std::string output = platform::FromHostPath(m_folder.Host("out.pdf"));
    DOCINFO info{20, "", output.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&info), 0);
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);  // ends the open page first
    EXPECT_EQ(PdfInfo(m_folder.Host("out.pdf"), "Pages"), "1");

    // The same context takes another document once the first has ended.
    DOCINFO empty{20, "empty", nullptr, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&empty), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    // Covers both jobs: the first went to its named file instead of the printer's folder, and the
    // second had no page to write.
    EXPECT_TRUE(FilesIn(folder).empty());
}

// No printer, an unknown one, a printer whose folder is gone, a context that is not a printer's: failure
// answers, never a crash.
TEST_F(Printing, MissingPrintersGiveTheFailureAnswers)
{
    char szName[64];
    DWORD cch = sizeof szName;
    // The fixture's registry starts empty, so neither a default nor a printer exists yet.
    EXPECT_FALSE(GetDefaultPrinterA(szName, &cch));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(platform::ListPrinters().empty());
    SetDefault("Nowhere");  // a default that names no printer is none
    EXPECT_FALSE(platform::DefaultPrinterName());

    EXPECT_EQ(CreateDCA(nullptr, "Nowhere", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
    CPrinterDC none("Nowhere");
    // Construction with an unknown name does not throw; the missing handle is the sign of failure,
    // and later calls on the object give failure answers.
    EXPECT_FALSE(none.GetSafeHdc());
    DOCINFO info{20, "x", nullptr, nullptr, 0};
    EXPECT_EQ(none.StartDoc(&info), SP_ERROR);
    EXPECT_EQ(none.GetDeviceCaps(HORZRES), 0);
    EXPECT_EQ(StartDocA(nullptr, &info), SP_ERROR);
    EXPECT_EQ(EndPage(nullptr), SP_ERROR);
    // Starts as a non-null value so that the check below proves the failed call cleared it.
    HANDLE hPrinter = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterA("Nowhere", &hPrinter, nullptr));
    EXPECT_EQ(hPrinter, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));

    CImageDC image(8, 8);
    // The context itself is valid but has no printer behind it, hence the invalid handle error.
    EXPECT_EQ(image.StartDoc(&info), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The image context lives on the stack, so DeleteDC must refuse it and leave its destruction
    // to the scope.
    EXPECT_FALSE(DeleteDC(&image));

    AddPrinter("Gone", 0, false);  // its folder was never made
    AddPrinter("Office");
    EXPECT_EQ(platform::ListPrinters(), (std::vector<std::string>{"Gone", "Office"}));
    CPrinterDC gone("Gone");
    // A missing folder does not prevent listing the printer or making its context; the failure
    // appears at StartDoc.
    ASSERT_TRUE(gone.GetSafeHdc());
    EXPECT_EQ(gone.StartDoc(&info), SP_ERROR);
    EXPECT_EQ(gone.StartPage(), SP_ERROR);
    CPrinterDC office("Office");
    // The refused call leaves no document open, which is why the StartDoc below can succeed.
    EXPECT_EQ(office.StartDoc(nullptr), SP_ERROR);
    EXPECT_EQ(office.EndPage(), SP_ERROR);
    ASSERT_GT(office.StartDoc(&info), 0);
    EXPECT_EQ(office.StartDoc(&info), SP_ERROR);  // one document at a time
    EXPECT_EQ(office.EndPage(), SP_ERROR);        // outside a page
    // Succeeds because the refused second StartDoc and the stray EndPage left the first document
    // open.
    EXPECT_GT(office.AbortDoc(), 0);
}

}  // namespace

namespace {

TEST_F(Printing, PrinterThatBreaksDownFailsTheJobAtItsPageAndLeavesNoFile)
{
    const std::string folder = AddPrinter("Jammed");
    HKEY hKey = nullptr;
    // AddPrinter has closed its key, so the key is opened again to add the setting before the
    // context is made.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\Printers\\Jammed", 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
    // With 1 the first page goes through and the second fails, so the job breaks down after it has
    // already accepted output.
    SetDword(hKey, "FailAfterPages", 1);
    RegCloseKey(hKey);

    CPrinterDC dc("Jammed");
    DOCINFO info{20, "jammed", nullptr, nullptr, 0};
    const int nJob = dc.StartDoc(&info);
    ASSERT_GT(nJob, 0);
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // The failure closes the document by itself, as a refusal by the abort procedure does, but it
    // answers SP_ERROR with a device error instead of SP_APPABORT.
    EXPECT_EQ(dc.EndPage(), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);  // the document is gone
    EXPECT_TRUE(FilesIn(folder).empty());

    HANDLE hPrinter = nullptr;
    ASSERT_TRUE(OpenPrinterA("Jammed", &hPrinter, nullptr));
    BYTE buffer[512];
    DWORD cbNeeded = 0;
    ASSERT_TRUE(GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer, sizeof buffer, &cbNeeded));
    JOB_INFO_1 job;
    std::memcpy(&job, buffer, sizeof job);
    // A job that broke down is recorded like an aborted one, even though its first page had
    // succeeded.
    EXPECT_EQ(job.Status, static_cast<DWORD>(JOB_STATUS_DELETED));
    ClosePrinter(hPrinter);
}

}  // namespace
