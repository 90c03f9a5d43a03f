// State borrowed from a device context comes back when its scope throws: a selected object, the bitmap of a
// memory context, a mode, a printer's document; and what a context refused is not given back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DCScope.h"

using ::testing::ElementsAreArray;
using platform::ScopedBkMode;
using platform::ScopedMapMode;
using platform::ScopedPosition;
using platform::ScopedPrintDocument;
using platform::ScopedSelection;
using platform::ScopedTextColor;

namespace {

// What a drawing step throws in these tests.
struct StepFailed : std::runtime_error {
    StepFailed() : std::runtime_error("step failed") {}
};

TEST(DCScope, ASelectionIsGivenBackWhenItsScopeThrows)
{
    CRecordingDC dc;
    CPen* pDefaultPen = dc.GetCurrentPen();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    EXPECT_THROW(
        {
            const ScopedSelection selected(dc, &red);
            EXPECT_EQ(dc.GetCurrentPen(), &red);
            dc.LineTo(10, 0);
            throw StepFailed();
        },
        StepFailed);
    EXPECT_EQ(dc.GetCurrentPen(), pDefaultPen);
    EXPECT_EQ(dc.GetCalls("SelectObject").size(), 2u);

    // Nothing selected, nothing given back: a null object, and one the context refuses (not made).
    dc.ClearCalls();
    CPen unmade;
    {
        const ScopedSelection<CFont> none(dc, nullptr);
        const ScopedSelection refused(dc, &unmade);
    }
    EXPECT_EQ(dc.GetCalls("SelectObject").size(), 1u);
    EXPECT_EQ(dc.GetCurrentPen(), pDefaultPen);

    // Kept: what the scope selects in its place goes, the font of the start comes back.
    CFont* pDefaultFont = dc.GetCurrentFont();
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "DejaVu Sans", &dc));
    EXPECT_THROW(
        {
            const ScopedSelection<CFont> kept(dc);
            dc.SelectObject(&font);
            throw StepFailed();
        },
        StepFailed);
    EXPECT_EQ(dc.GetCurrentFont(), pDefaultFont);
}

TEST(DCScope, AMemoryContextsBitmapIsGivenBackWhenItsScopeThrows)
{
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap buffer, probe;
    ASSERT_TRUE(buffer.CreateCompatibleBitmap(&memory, 8, 8));
    ASSERT_TRUE(probe.CreateCompatibleBitmap(&memory, 1, 1));
    CBitmap* pFirst = memory.SelectObject(&probe);
    memory.SelectObject(pFirst);

    EXPECT_THROW(
        {
            const ScopedSelection selected(memory, &buffer);
            throw StepFailed();
        },
        StepFailed);
    EXPECT_EQ(memory.SelectObject(&probe), pFirst);
}

TEST(DCScope, AModeIsGivenBackWhenItsScopeThrowsAndARefusedOneNeedsNothing)
{
    CRecordingDC dc;
    EXPECT_THROW(
        {
            const ScopedMapMode lometric(dc, MM_LOMETRIC);
            const ScopedBkMode transparent(dc, TRANSPARENT);
            EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
            EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
            throw StepFailed();
        },
        StepFailed);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    dc.ClearCalls();
    {
        const ScopedMapMode refused(dc, 99);
    }
    EXPECT_EQ(dc.GetCalls("SetMapMode").size(), 1u);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
}

TEST(DCScope, TheTextColourAndThePositionAreGivenBackWhenTheirScopeThrows)
{
    CRecordingDC dc;
    dc.SetTextColor(RGB(1, 2, 3));
    dc.MoveTo(5, 6);
    EXPECT_THROW(
        {
            const ScopedTextColor red(dc, RGB(255, 0, 0));
            const ScopedPosition position(dc);
            EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
            // The inner scope's colour is seen while the outer scope still holds: once the outer one gives back
            // its own, what the inner one gave back could no longer be told apart.
            EXPECT_THROW(
                {
                    const ScopedTextColor kept(dc);
                    dc.SetTextColor(RGB(0, 0, 255));
                    throw StepFailed();
                },
                StepFailed);
            EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
            dc.LineTo(50, 60);
            throw StepFailed();
        },
        StepFailed);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 6));
}

// A context whose documents only log what they are asked, answering as told.
class DocumentLog : public CDC {
public:
    int StartDoc(LPDOCINFO) override { return Log("StartDoc", m_nStart); }
    int EndDoc() override { return Log("EndDoc", m_nEnd); }
    int AbortDoc() override { return Log("AbortDoc", 1); }

    int m_nStart = 1;
    int m_nEnd = 1;
    std::vector<std::string> m_calls;

private:
    int Log(const char* pszCall, int nAnswer)
    {
        m_calls.emplace_back(pszCall);
        return nAnswer;
    }
};

struct DocumentCase {
    const char* pszName;
    int nStart;  // what StartDoc answers
    int nEnd;  // what EndDoc answers
    bool bEnd;  // the scope calls End
    bool bThrow;  // the scope throws (before End)
    std::vector<std::string> expected;
};

void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.pszName; }

class PrintDocumentScope : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(PrintDocumentScope, EndsOrAbortsEveryStartedDocument)
{
    const DocumentCase& c = GetParam();
    DocumentLog dc;
    dc.m_nStart = c.nStart;
    dc.m_nEnd = c.nEnd;
    DOCINFO info{};
    const auto print = [&] {
        ScopedPrintDocument document(dc, &info);
        EXPECT_EQ(document.GetJobNumber(), c.nStart);
        if (c.bThrow)
            throw StepFailed();
        if (c.bEnd) {
            EXPECT_EQ(document.End(), c.nEnd);
        }
    };
    if (c.bThrow) {
        EXPECT_THROW(print(), StepFailed);
    } else {
        print();
    }
    EXPECT_THAT(dc.m_calls, ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Exits, PrintDocumentScope,
    ::testing::Values(DocumentCase{"Ended", 7, 1, true, false, {"StartDoc", "EndDoc"}},
                      DocumentCase{"LeftWithoutEnd", 7, 1, false, false, {"StartDoc", "AbortDoc"}},
                      DocumentCase{"Thrown", 7, 1, true, true, {"StartDoc", "AbortDoc"}},
                      DocumentCase{"EndFails", 7, SP_ERROR, true, false, {"StartDoc", "EndDoc", "AbortDoc"}},
                      DocumentCase{"NeverStarted", SP_ERROR, 1, false, false, {"StartDoc"}}),
    [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
