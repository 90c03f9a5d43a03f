/*
 * Moves named values between C++ variables and the text of XML child elements, each value function
 * serving both directions. Storing formats numbers into the shared buffer m_values and goes
 * through StoreText, which picks the stream or the element tree. Loading fetches the child's text
 * through PersistText, parses all of it, and only then touches the caller's variable. The stack
 * m_aStack decides which element either direction works in, so each successful entry needs a
 * matching PopElement. NoteBadValue counts the values refused on the way, whereas a missing
 * element only answers false.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/PCExBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlStreamWriter.h"
#include "platform/xml/XmlValue.h"

namespace ZQ {

namespace {
constexpr char kSeparator = ' ';
// Room for the longest shortest-round-trip double, "-2.2250738585072014e-308", and a blank.
constexpr std::size_t kMaxValueChars = 32;

// Reading splits at XML's four white space characters, although storing writes only kSeparator.
constexpr std::string_view kWhiteSpace = " \t\r\n";

// Calls take(token) for each blank-separated token of the text, in order, until one answers false.
template <class Take>
bool ForEachValue(std::string_view text, Take take)
{
    // For "1.5  -2" the first token runs from 0 to 3 and the next search lands on 5. Text that is
    // empty or all blank never calls take and answers true, so an empty element loads as an array
    // of no values.
    std::size_t pos = text.find_first_not_of(kWhiteSpace);
    while (pos != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kWhiteSpace, pos);
        if (!take(text.substr(pos, end == std::string_view::npos ? end : end - pos)))
            return false;
        pos = end == std::string_view::npos ? end : text.find_first_not_of(kWhiteSpace, end);
    }
    return true;
}

// These endings follow the offending value in a NoteBadValue message, hence the leading "is".
constexpr std::string_view kNotWhole = "is not a whole number of 32 bits";
constexpr std::string_view kNotFinite = "is not a finite number";
constexpr std::string_view kNotBool = "is not true, false, 1 or 0";
// A bad value is quoted up to this many characters.
constexpr std::size_t kQuotedChars = 40;

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// A whole decimal number of 32 bits, signed or (up to 4294967295) unsigned: the int of the same bits.
std::optional<int> ParseWhole32(std::string_view text)
{
    text = Trim(text);
    // from_chars accepts no plus sign, so one is dropped first. "+-5" keeps its plus and is
    // therefore refused, as is a lone "+".
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    long long n = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Comparing ptr with the end refuses trailing characters, as in "12abc". The 64-bit n lets the
    // range be tested before anything is narrowed.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || n < INT_MIN || n > UINT32_MAX)
        return std::nullopt;
    // 4294967295 becomes -1 here, and 2147483648 becomes -2147483648.
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
}

std::optional<double> ParseFiniteDouble(std::string_view text)
{
    const std::optional<double> value = platform::XmlValue::ParseDouble(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// A finite double that rounds to a finite float: below FLT_MAX and half a unit of its last place, the midpoint
// between FLT_MAX and 2^128, which rounds to infinity.
std::optional<double> ParseFloatAsDouble(std::string_view text)
{
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    const std::optional<double> value = ParseFiniteDouble(text);
    // The limit is tested before PersistFloat narrows the value, so that its cast cannot give
    // infinity: 1e38 passes, 3.5e38 does not.
    if (!value || !(std::fabs(*value) < kFloatOverflow))
        return std::nullopt;
    return value;
}

std::optional<float> ParseFiniteFloat(std::string_view text)
{
    // Parses straight to float, with no rounding through double. Nothing is trimmed, because
    // ForEachValue hands over tokens without blanks.
    float f = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty() || !std::isfinite(f))
        return std::nullopt;
    return f;
}

std::string Quoted(std::string_view text)
{
    text = Trim(text);
    if (text.size() <= kQuotedChars)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kQuotedChars)) + "...\"";
}

// As a non-template this overload wins for double, while int and float fall to the template below.
char* FormatValue(char* p, char* /*pEnd*/, double value)
{
    // Strictly less, because each value's share of the buffer must also hold the separator before
    // it.
    static_assert(platform::XmlValue::kMaxDoubleChars < kMaxValueChars);
    return platform::XmlValue::WriteDouble(p, value);
}

template <class T>
char* FormatValue(char* p, char* pEnd, T value)
{
    // The error code can be ignored: an int needs at most 11 characters and every value has 32
    // reserved.
    return std::to_chars(p, pEnd, value).ptr;
}

// The values in the shortest text that reads back to each (XmlValue's forms), one blank between two; formatted
// straight into one buffer, a value array of a large model being one text.
template <class T>
std::string_view FormatValues(const T* pValues, std::size_t nCount, platform::XmlTextBuffer& text)
{
    text.Clear();
    // The worst case is reserved once, so p stays valid throughout the loop. Two doubles 1.5 and
    // -2 reserve 64 characters, use 6 for "1.5 -2", and Truncate drops the rest. The view returned
    // points into this buffer, which the next call clears.
    char* const pStart = text.Extend(nCount * kMaxValueChars);
    char* const pEnd = pStart + nCount * kMaxValueChars;
    char* p = pStart;
    for (std::size_t i = 0; i < nCount; ++i) {
        if (i > 0)
            *p++ = kSeparator;
        p = FormatValue(p, pEnd, pValues[i]);
    }
    text.Truncate(static_cast<std::size_t>(p - pStart));
    return text.View();
}
}  // namespace

// The element given is the bottom of the stack, which PopElement never removes, so GetCurElem
// always has an entry to answer.
PCExBase::PCExBase(platform::XmlElement element, bool bStoring) : m_aStack{element}, m_bStoring(bStoring) {}

PCExBase::PCExBase(platform::XmlStreamWriter& stream)
    : m_aStack{stream.GetOpenElement()}, m_pStream(&stream), m_bStoring(true)
{
}

platform::XmlElement PCExBase::PersistElement(LPCSTR pszName, bool bCreate)
{
    // The index is taken and reset before any check, so a call that enters nothing uses it up too
    // and cannot misdirect the next one.
    const WORD nIndex = m_nChildIndex;
    m_nChildIndex = 0;
    if (!pszName)
        return {};
    if (m_bStoring && bCreate)
        return PushElement(pszName);
    if (m_pStream)
        return {};  // what a stream stored went out: there is nothing to enter again
    platform::XmlElement element = GetCurElem().GetChild(pszName, nIndex);
    Push(element);
    return element;
}

platform::XmlElement PCExBase::PushElement(LPCSTR pszName)
{
    if (!pszName)
        return {};
    // Only a successful entry is pushed. After a null answer the caller must not call PopElement,
    // which would leave the parent instead; PCExScope compares depths for this reason.
    platform::XmlElement element = m_pStream ? m_pStream->OpenElement(pszName) : GetCurElem().CreateChild(pszName);
    if (element)
        m_aStack.push_back(element);
    return element;
}

void PCExBase::Push(platform::XmlElement element)
{
    if (element && !m_pStream)
        m_aStack.push_back(element);
}

void PCExBase::PopElement(bool bRemoveIfEmpty)
{
    if (m_aStack.size() <= 1)
        return;
    // The handle is kept because removal comes after the pop, when GetCurElem is the parent that
    // RemoveChild works on. A stream is told bRemoveIfEmpty and handles it itself.
    const platform::XmlElement element = m_aStack.back();
    m_aStack.pop_back();
    if (m_pStream)
        m_pStream->CloseElement(bRemoveIfEmpty);
    else if (m_bStoring && bRemoveIfEmpty && !element.GetFirstChild() && element.GetText().empty())
        GetCurElem().RemoveChild(element);
}

bool PCExBase::StoreText(LPCSTR pszName, std::string_view text)
{
    if (!pszName)
        return false;
    if (m_pStream)
        return m_pStream->WriteTextElement(pszName, text);
    platform::XmlElement element = GetCurElem().CreateChild(pszName);
    return element && element.SetText(text);
}

bool PCExBase::PersistText(LPCSTR pszName, std::string& strText)
{
    if (m_bStoring)
        return StoreText(pszName, strText);
    if (!pszName)
        return false;
    // The child index plays no part in reading values; it stays set until the next PersistElement.
    const platform::XmlElement element = GetCurElem().GetChild(pszName);
    if (!element)
        return false;
    strText = element.GetText();
    return true;
}

template <class T>
bool PCExBase::StoreValues(LPCSTR pszName, const T* pValues, std::size_t nCount)
{
    return StoreText(pszName, FormatValues(pValues, nCount, m_values));
}

bool PCExBase::NoteBadValue(LPCSTR pszName, std::string_view what)
{
    // Later bad values only raise the count. The constant false lets callers note and fail in one
    // return.
    if (m_nBadValues++ == 0)
        m_strFirstBadValue = GetCurElem().GetPath() + "/" + pszName + ": " + std::string(what);
    return false;
}

template <class T, class Parse>
std::optional<T> PCExBase::LoadValue(LPCSTR pszName, Parse parse, std::string_view wrong)
{
    std::string strText;
    if (!PersistText(pszName, strText))
        return std::nullopt;
    // A missing child has already returned without being counted; only text that is present but
    // unreadable is noted.
    const std::optional<T> value = parse(strText);
    if (!value)
        NoteBadValue(pszName, Quoted(strText) + " " + std::string(wrong));
    return value;
}

template <class T, class Parse>
std::optional<std::vector<T>> PCExBase::LoadValues(LPCSTR pszName, Parse parse, std::string_view wrong)
{
    std::string strText;
    if (!PersistText(pszName, strText))
        return std::nullopt;
    std::vector<T> aValues;
    std::string_view bad;
    const bool bRead = ForEachValue(strText, [&](std::string_view token) {
        const std::optional<T> value = parse(token);
        if (!value)
            bad = token;
        else
            aValues.push_back(*value);
        return value.has_value();
    });
    if (bRead)
        return aValues;
    // Good values before the bad one were already collected, so its position is their number plus
    // one: "1 x 3" reports value 2. The view bad points into strText, which is still alive here.
    NoteBadValue(pszName, "value " + std::to_string(aValues.size() + 1) + ", " + Quoted(bad) + ", " +
                              std::string(wrong));
    return std::nullopt;
}

template <class T>
bool PCExBase::CheckFinite(LPCSTR pszName, const T* pValues, std::size_t nCount)
{
    const T* const pEnd = pValues + nCount;
    const T* const pBad = std::find_if(pValues, pEnd, [](T value) { return !std::isfinite(value); });
    if (pBad == pEnd)
        return true;
    const std::string value = std::isnan(*pBad) ? "nan" : (*pBad < 0 ? "-inf" : "inf");
    // An array names the position, as in "value 2, inf, is not a finite number", and a single
    // value does not.
    const std::string bad = nCount > 1 ? "value " + std::to_string(pBad - pValues + 1) + ", " + value + "," : value;
    return NoteBadValue(pszName, bad + " " + std::string(kNotFinite) + ": not stored");
}

// A single value is stored as an array of one: the forms are the same.
bool PCExBase::PersistInt(LPCSTR pszName, int& nValue)
{
    if (m_bStoring)
        return StoreValues(pszName, &nValue, 1);
    const std::optional<int> value = LoadValue<int>(pszName, ParseWhole32, kNotWhole);
    // Assigned only on success, so a default the caller set beforehand survives a missing or bad
    // element.
    if (value)
        nValue = *value;
    return value.has_value();
}

bool PCExBase::PersistBool(LPCSTR pszName, bool& bValue)
{
    if (m_bStoring)
        return StoreText(pszName, platform::XmlValue::FormatBool(bValue));
    const std::optional<bool> value = LoadValue<bool>(pszName, platform::XmlValue::ParseBool, kNotBool);
    if (value)
        bValue = *value;
    return value.has_value();
}

bool PCExBase::PersistDouble(LPCSTR pszName, double& dValue)
{
    if (m_bStoring)
        return CheckFinite(pszName, &dValue, 1) && StoreValues(pszName, &dValue, 1);
    const std::optional<double> value = LoadValue<double>(pszName, ParseFiniteDouble, kNotFinite);
    if (value)
        dValue = *value;
    return value.has_value();
}

bool PCExBase::PersistFloat(LPCSTR pszName, float& fValue)
{
    // Widening to double is exact, so the stored text reads back to the same float, though 0.1f
    // shows more digits than 0.1.
    double dValue = fValue;
    if (m_bStoring)
        return CheckFinite(pszName, &dValue, 1) && StoreValues(pszName, &dValue, 1);
    const std::optional<double> value = LoadValue<double>(pszName, ParseFloatAsDouble, kNotFinite);
    if (value)
        fValue = static_cast<float>(*value);
    return value.has_value();
}

bool PCExBase::PersistData(LPCSTR pszName, double* pData, int nCount, bool bExact)
{
    // A negative count must be refused before the cast below would turn it into a huge size.
    if (!pData || nCount < 0)
        return false;
    const std::size_t n = static_cast<std::size_t>(nCount);
    if (m_bStoring)
        return CheckFinite(pszName, pData, n) && StoreValues(pszName, pData, n);
    const auto aValues = LoadValues<double>(pszName, ParseFiniteDouble, kNotFinite);
    if (!aValues)
        return false;
    // Checked before copying, so pData is neither overrun nor partly changed. For n = 3, two
    // values are refused with bExact and otherwise fill the first two places; four are refused
    // either way.
    if (bExact ? aValues->size() != n : aValues->size() > n)
        return NoteBadValue(pszName, std::to_string(aValues->size()) + " values where " + (bExact ? "" : "at most ") +
                                         std::to_string(n) + " are asked");
    std::copy(aValues->begin(), aValues->end(), pData);
    return true;
}

bool PCExBase::PersistArrayInt(LPCSTR pszName, CArray<int, int>& aValues)
{
    if (m_bStoring)
        return StoreValues(pszName, aValues.GetData(), static_cast<std::size_t>(aValues.GetSize()));
    const auto aRead = LoadValues<int>(pszName, ParseWhole32, kNotWhole);
    if (!aRead)
        return false;
    // Reached only after every value has parsed, so a failed load keeps the old array and its
    // size.
    aValues.SetSize(static_cast<INT_PTR>(aRead->size()));
    std::copy(aRead->begin(), aRead->end(), aValues.GetData());
    return true;
}

bool PCExBase::PersistColor4(float* pRGBA, LPCSTR pszName)
{
    if (!pRGBA)
        return false;
    // Formatted as floats, not widened as in PersistFloat, so 0.1f is written as 0.1.
    if (m_bStoring)
        return CheckFinite(pszName, pRGBA, kColorComponents) && StoreValues(pszName, pRGBA, kColorComponents);
    const auto aValues = LoadValues<float>(pszName, ParseFiniteFloat, kNotFinite);
    if (!aValues)
        return false;
    if (aValues->size() != kColorComponents)
        return NoteBadValue(pszName, std::to_string(aValues->size()) + " values where " +
                                         std::to_string(kColorComponents) + " are asked");
    std::copy(aValues->begin(), aValues->end(), pRGBA);
    return true;
}

// When loading, the short circuit keeps PersistInt from reading the element into the local copy.
bool PCExBase::PushInt(LPCSTR pszName, int nValue) { return m_bStoring && PersistInt(pszName, nValue); }

}  // namespace ZQ
