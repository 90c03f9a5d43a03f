// Numbers typed into the library's numeric edits: the parse rules, the fixed-decimal formatting, and an edit
// reading its text under each range rule. Properties: parsing answers a finite number; the exchange's rule
// accepts all that the edit's rule accepts, with the same value; a formatted value is written whole and reads
// back within half its last decimal; an edit's value is finite and, when it clamps, inside its range.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dialogs/base/NumberText.h"
#include "dialogs/edit/CQVEdit.h"
#include "fuzz/FuzzSupport.h"
#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/afx/wnd/WndApi.h"

namespace {
using ZQ::CQVEdit;

struct RangeChoice {
    double dLower, dUpper;
    bool bExternal;
};
constexpr RangeChoice kRanges[] = {
    {-1e307, 1e307, false}, {0.0, 10.0, false}, {-1.0, 1.0, true}, {5.0, 1e308, false}, {-1e308, -20.0, false},
};
constexpr int kMinPrecision = -4;
constexpr int kMaxPrecision = 20;

// The edit and its parent window, made once: windows belong to the thread that runs every input.
struct EditWindows {
    CWnd parent;
    CQVEdit edit;
    EditWindows()
    {
        platform::RegisterControlClasses();
        FUZZ_CHECK(parent.CreateEx(0, nullptr, "parent", WS_VISIBLE, CRect(0, 0, 200, 50), nullptr, 0),
                   "the parent window cannot be made");
        const HWND hEdit = ::CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                                            reinterpret_cast<HMENU>(1), nullptr, nullptr);
        FUZZ_CHECK(hEdit && edit.SubclassWindow(hEdit), "the edit cannot be made");
    }
};

// Never destroyed: at exit the thread's message queue goes before statics do, and a window destroyed after it
// would reach for it.
EditWindows& Windows()
{
    static EditWindows* const pWindows = new EditWindows;
    return *pWindows;
}

void CheckParse(const std::string& text)
{
    double dEdit = 0.0;
    double dExchange = 0.0;
    const bool bEdit = ZQ::ParseReal(text.c_str(), dEdit);
    const bool bExchange = ZQ::ParseRealOrEmpty(text.c_str(), dExchange);
    FUZZ_CHECK(std::isfinite(dEdit) && std::isfinite(dExchange), "a parse answered a number that is not finite");
    FUZZ_CHECK(!bEdit || (bExchange && dExchange == dEdit), "the exchange refused or changed what the edit read");
}

void CheckFormat(double dValue, int nPrecision)
{
    const CString text = ZQ::FormatFixed(dValue, nPrecision);
    const int nDecimals = std::clamp(nPrecision, 0, ZQ::kMaxPrecision);
    FUZZ_CHECK(text.GetLength() == std::snprintf(nullptr, 0, "%.*f", nDecimals, dValue), "a formatted value was cut");
    double dRead = 0.0;
    FUZZ_CHECK(ZQ::ParseReal(text.GetString(), dRead), "a formatted value does not read back");
    const double dSlack = 0.5 * std::pow(10.0, -nDecimals) + std::fabs(dValue) * 1e-15;
    FUZZ_CHECK(std::fabs(dRead - dValue) <= dSlack, "a formatted value reads back to another number");
}

void CheckEdit(const std::string& text, const RangeChoice& range, int nType, int nPrecision)
{
    CQVEdit& edit = Windows().edit;
    edit.SetRange(range.dLower, range.dUpper, range.bExternal, true);
    edit.SetRangeType(static_cast<CQVEdit::ERangeType>(nType));
    edit.SetPrecision(nPrecision);
    edit.SetWindowText(text.c_str());
    edit.UpdateData(TRUE);
    const double dValue = edit.GetVal();
    FUZZ_CHECK(std::isfinite(dValue), "an edit took a number that is not finite");
    ZQ::Range valueRange;
    edit.GetRange(valueRange);
    if (nType == CQVEdit::eRangeClamp)
        FUZZ_CHECK(valueRange.In(dValue), "a clamping edit holds a value outside its range");
    platform::ScriptedUser::Reset();  // the prompts asked are recorded: keep the record from growing
}

}  // namespace

namespace {
// A text and three bytes behind it, read from the back: the precision (+4), the range rule, the range.
std::string Input(const std::string& text, int nRange, int nType, int nPrecision)
{
    return text + std::string(1, static_cast<char>(nRange)) + std::string(1, static_cast<char>(nType)) +
           std::string(1, static_cast<char>(nPrecision - kMinPrecision));
}

void WriteSeeds(const fuzz::Seeds& seeds)
{
    seeds.Add("plain", Input(" 12.5 ", 0, 0, 4));
    seeds.Add("clamped", Input("15", 1, 0, 4));
    seeds.Add("widened", Input("-15", 1, 2, 2));
    seeds.Add("external", Input("0.5", 2, 0, 3));
    seeds.Add("huge", Input("1e307", 3, 1, 15));
    seeds.Add("trailing", Input("12abc", 4, 0, 0));
    seeds.Add("exponent", Input("-4e-5", 0, 0, 4));
    seeds.Add("empty", Input("", 0, 0, 4));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Workspace::Get();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    Windows();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int nPrecision = in.ConsumeIntegralInRange<int>(kMinPrecision, kMaxPrecision);
    const int nType = in.ConsumeIntegralInRange<int>(CQVEdit::eRangeClamp, CQVEdit::eRangeWiden);
    const RangeChoice& range = kRanges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kRanges) - 1)];
    const std::string text = in.ConsumeRemainingBytesAsString();
    const std::string line = text.substr(0, text.find('\0'));  // a window text ends at its first zero
    CheckParse(line);
    double dValue = 0.0;
    if (ZQ::ParseRealOrEmpty(line.c_str(), dValue))
        CheckFormat(dValue, nPrecision);
    CheckEdit(line, range, nType, nPrecision);
    return 0;
}
