// GUID texts and BSTR conversions, as they arrive from registry entries, type libraries and callers.
// Properties: a GUID text that reads writes back as itself in upper case, and any GUID reads back from its
// text; UTF-8 and UTF-16 convert losslessly where they are well formed, every narrow text (any bytes) comes back
// whole from a BSTR, and UTF-16 with lone surrogates settles after one pass; a BSTR keeps its length and every byte; a text that converts to a number converts back and forth
// to the same number, within the significant digits automation writes reals with.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/com/BSTR.h"
#include "platform/com/Guid.h"
#include "platform/com/Variant.h"
#include "platform/win/Utf16.h"

namespace {
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Strict UTF-8, written independently of the converters: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsWellFormedUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t n = 0;
        char32_t value = 0;
        char32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, value = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, value = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, value = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + n >= text.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

bool HasLoneSurrogate(const std::u16string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
            else
                return true;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

void CheckGuidText(const std::string& text)
{
    GUID guid{};
    if (platform::ParseGUID(std::string_view(text), guid))
        FUZZ_CHECK(platform::GUIDToString(guid) == Upper(text), "a GUID text reads into another GUID");
    GUID digits{};
    if (platform::ParseGUIDDigits(std::string_view(text), digits))
        FUZZ_CHECK(platform::GUIDToString(digits) == "{" + Upper(text) + "}", "GUID digits read into another GUID");

    // The calls take zero-terminated UTF-16: each byte widened, up to the first zero.
    const std::u16string wide(text.begin(), text.end());
    CLSID clsid{};
    IID iid{};
    const HRESULT hrClsid = CLSIDFromString(wide.c_str(), &clsid);
    const HRESULT hrIid = IIDFromString(wide.c_str(), &iid);
    FUZZ_CHECK((hrClsid == S_OK) == (hrIid == S_OK), "CLSID and IID texts read differently");
    if (hrClsid == S_OK) {
        FUZZ_CHECK(clsid == iid, "CLSID and IID texts give different GUIDs");
        OLECHAR written[platform::GUID_STRING_LENGTH + 1];
        FUZZ_CHECK(StringFromGUID2(clsid, written, static_cast<int>(std::size(written))) ==
                       static_cast<int>(std::size(written)),
                   "a GUID cannot be written");
        const std::string narrow(written, written + platform::GUID_STRING_LENGTH);
        FUZZ_CHECK(narrow == Upper(text.substr(0, text.find('\0'))), "a read GUID writes back as another text");
    } else {
        FUZZ_CHECK(hrClsid == CO_E_CLASSSTRING && hrIid == E_INVALIDARG, "malformed GUID text answers otherwise");
    }
}

void CheckGuidBytes(FuzzedDataProvider& in)
{
    GUID guid{};
    const std::string bytes = in.ConsumeBytesAsString(sizeof guid);
    std::memcpy(&guid, bytes.data(), bytes.size());
    GUID back{};
    FUZZ_CHECK(platform::ParseGUID(std::string_view(platform::GUIDToString(guid)), back) && back == guid,
               "a GUID does not read back from its text");
}

void CheckUtf8(const std::string& text)
{
    BSTR bstr = platform::SysAllocStringUtf8(text);
    FUZZ_CHECK(bstr != nullptr, "a BSTR could not be made");
    FUZZ_CHECK(SysStringByteLen(bstr) == 2 * SysStringLen(bstr), "a BSTR's byte length is not twice its length");
    FUZZ_CHECK(bstr[SysStringLen(bstr)] == 0, "a BSTR lacks its terminating zero");
    // A host's name is any bytes: the bytes that are not UTF-8 travel as surrogates of their own.
    FUZZ_CHECK(platform::Utf8FromBSTR(bstr) == text, "a narrow text does not come back whole from a BSTR");
    if (IsWellFormedUtf8(text))
        FUZZ_CHECK(!HasLoneSurrogate(std::u16string(bstr, bstr + SysStringLen(bstr))),
                   "well-formed UTF-8 gives a lone surrogate");
    BSTR again = platform::SysAllocStringUtf8(text);

    // Re-allocating from a part of the string itself.
    const UINT length = SysStringLen(again);
    if (length > 0) {
        const UINT from = static_cast<UINT>(text.size()) % length;
        const std::u16string expected(again + from, again + length);
        FUZZ_CHECK(SysReAllocStringLen(&again, again + from, length - from), "re-allocation failed");
        FUZZ_CHECK(std::u16string(again, again + SysStringLen(again)) == expected,
                   "re-allocating from the string itself changed the text");
    }
    SysFreeString(again);
    SysFreeString(bstr);
}

void CheckUtf16(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    const std::string narrow = platform::Utf8FromUtf16(text);
    const std::u16string back = platform::Utf16FromUtf8(narrow);
    if (!HasLoneSurrogate(text))
        FUZZ_CHECK(back == text, "well-formed UTF-16 does not come back from UTF-8");
    FUZZ_CHECK(platform::Utf16FromUtf8(platform::Utf8FromUtf16(back)) == back,
               "UTF-16 through UTF-8 does not settle after one pass");

    BSTR bstr = SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size()));
    FUZZ_CHECK(bstr != nullptr, "a BSTR could not be made");
    FUZZ_CHECK(SysStringByteLen(bstr) == bytes.size(), "a BSTR does not keep its byte length");
    FUZZ_CHECK(std::memcmp(bstr, bytes.data(), bytes.size()) == 0, "a BSTR does not keep its bytes");
    SysFreeString(bstr);
}

// Within the precision of its text: the same integer; a real that agrees in the 15 (a float's 7)
// significant digits automation writes.
bool Close(double a, double b, double relative, double tiny)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b)) ||
           (std::fabs(a) < tiny && std::fabs(b) < tiny);
}

bool SameValue(const VARIANT& a, const VARIANT& b)
{
    switch (a.vt) {
    case VT_I4:
        return a.lVal == b.lVal;
    case VT_R8:
        return Close(a.dblVal, b.dblVal, 0.5e-14 + DBL_EPSILON, DBL_MIN);
    case VT_R4:
        return Close(a.fltVal, b.fltVal, 0.5e-6 + FLT_EPSILON, FLT_MIN);
    case VT_BOOL:
        return a.boolVal == b.boolVal;
    case VT_UI1:
        return a.bVal == b.bVal;
    case VT_I2:
        return a.iVal == b.iVal;
    case VT_UINT:
        return a.uintVal == b.uintVal;
    default:
        return false;
    }
}

void CheckNumberText(const std::string& text)
{
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = platform::SysAllocStringUtf8(text);
    for (const VARTYPE vt : {VT_I4, VT_R8, VT_BOOL, VT_UI1, VT_I2, VT_R4, VT_UINT}) {
        VARIANT number;
        VariantInit(&number);
        if (VariantChangeType(&number, &source, 0, vt) != S_OK)
            continue;
        VARIANT written;
        VariantInit(&written);
        FUZZ_CHECK(VariantChangeType(&written, &number, 0, VT_BSTR) == S_OK, "a number cannot become text");
        VARIANT again;
        VariantInit(&again);
        FUZZ_CHECK(VariantChangeType(&again, &written, 0, vt) == S_OK, "a number's text does not read back");
        FUZZ_CHECK(again.vt == number.vt, "a number's text reads back as another kind");
        FUZZ_CHECK(SameValue(again, number), "a number's text reads back as another number");
        VariantClear(&again);
        VariantClear(&written);
        VariantClear(&number);
    }
    VariantClear(&source);
}
}  // namespace

namespace {
std::string Mode(int n) { return std::string(1, static_cast<char>(n)); }

// GUID texts as the platform writes them (and a lower-case one as registries may hold them), GUIDs as bytes,
// texts as BSTRs give them back in UTF-8 and UTF-16, numbers as automation writes them; the mode last.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    constexpr GUID kGuid = platform::MakeGUID("1BF74BAF-2C3D-4E5F-8091-A2B3C4D5E6F7");
    const std::string text = platform::GUIDToString(kGuid);
    seeds.Add("guid-text", text + Mode(0));
    seeds.Add("guid-lower", "{1bf74baf-2c3d-4e5f-8091-a2b3c4d5e6f7}" + Mode(0));
    seeds.Add("guid-digits", text.substr(1, platform::GUID_DIGITS_LENGTH) + Mode(0));
    seeds.Add("guid-bytes", std::string(reinterpret_cast<const char*>(&kGuid), sizeof kGuid) + Mode(1));

    const std::string utf8 = "Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x98\x80 zq";
    BSTR bstr = platform::SysAllocStringUtf8(utf8);
    seeds.Add("utf8", platform::Utf8FromBSTR(bstr) + Mode(2));
    seeds.Add("utf16", std::string(reinterpret_cast<const char*>(bstr), SysStringByteLen(bstr)) + Mode(3));
    SysFreeString(bstr);

    int n = 0;
    for (const double value : {0.0, -1.5, 1e300, 255.0, 3.0e-7}) {
        VARIANT number;
        VariantInit(&number);
        number.vt = VT_R8;
        number.dblVal = value;
        VARIANT written;
        VariantInit(&written);
        if (VariantChangeType(&written, &number, 0, VT_BSTR) == S_OK)
            seeds.Add("number-" + std::to_string(n++), platform::Utf8FromBSTR(written.bstrVal) + Mode(4));
        VariantClear(&written);
    }
    VARIANT flag;
    VariantInit(&flag);
    flag.vt = VT_BOOL;
    flag.boolVal = VARIANT_TRUE;
    VARIANT written;
    VariantInit(&written);
    if (VariantChangeType(&written, &flag, VARIANT_ALPHABOOL, VT_BSTR) == S_OK)
        seeds.Add("bool", platform::Utf8FromBSTR(written.bstrVal) + Mode(4));
    VariantClear(&written);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        CheckGuidText(in.ConsumeRemainingBytesAsString());
        break;
    case 1:
        CheckGuidBytes(in);
        break;
    case 2:
        CheckUtf8(in.ConsumeRemainingBytesAsString());
        break;
    case 3:
        CheckUtf16(in.ConsumeRemainingBytesAsString());
        break;
    default:
        CheckNumberText(in.ConsumeRemainingBytesAsString());
        break;
    }
    return 0;
}
