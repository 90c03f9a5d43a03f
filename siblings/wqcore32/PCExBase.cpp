#include "generation/Generation.h"

#include "siblings/wqcore32/PCExBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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

// The leading decimal number as "%d" reads it; 0 when there is none.
int ReadIntLikeScanf(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    bool bNegative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        bNegative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
        return 0;
    long long n = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc::result_out_of_range)
        return bNegative ? INT_MIN : INT_MAX;
    if (bNegative)
        n = -n;
    if (n >= INT_MIN && n <= static_cast<long long>(UINT32_MAX))
        return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
    return n < 0 ? INT_MIN : INT_MAX;
}

constexpr std::string_view kWhiteSpace = " \t\r\n";

// Calls take(token) for each blank-separated token of the text, in order, until one answers false.
template <class Take>
bool ForEachValue(std::string_view text, Take take)
{
    std::size_t pos = text.find_first_not_of(kWhiteSpace);
    while (pos != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kWhiteSpace, pos);
        if (!take(text.substr(pos, end == std::string_view::npos ? end : end - pos)))
            return false;
        pos = end == std::string_view::npos ? end : text.find_first_not_of(kWhiteSpace, end);
    }
    return true;
}

std::optional<float> ParseFloat(std::string_view text)
{
    float f = 0.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return f;
}

// The values of an array text, each read by parse; nothing when one is malformed.
template <class T, class Parse>
std::optional<std::vector<T>> ParseValues(std::string_view text, Parse parse)
{
    std::vector<T> aValues;
    const bool bRead = ForEachValue(text, [&](std::string_view token) {
        const std::optional<T> value = parse(token);
        if (value)
            aValues.push_back(*value);
        return value.has_value();
    });
    if (!bRead)
        return std::nullopt;
    return aValues;
}

char* FormatValue(char* p, char* /*pEnd*/, double value)
{
    static_assert(platform::XmlValue::kMaxDoubleChars < kMaxValueChars);
    return platform::XmlValue::WriteDouble(p, value);
}

template <class T>
char* FormatValue(char* p, char* pEnd, T value)
{
    return std::to_chars(p, pEnd, value).ptr;
}

// The values in the shortest text that reads back to each (XmlValue's forms), one blank between two; formatted
// straight into one buffer, a value array of a large model being one text.
template <class T>
std::string_view FormatValues(const T* pValues, std::size_t nCount, platform::XmlTextBuffer& text)
{
    text.Clear();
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

PCExBase::PCExBase(platform::XmlElement element, bool bStoring) : m_aStack{element}, m_bStoring(bStoring) {}

PCExBase::PCExBase(platform::XmlStreamWriter& stream)
    : m_aStack{stream.GetOpenElement()}, m_pStream(&stream), m_bStoring(true)
{
}

platform::XmlElement PCExBase::PersistElement(LPCSTR pszName, bool bCreate)
{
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

// A single value is stored as an array of one: the forms are the same.
bool PCExBase::PersistInt(LPCSTR pszName, int& nValue)
{
    if (m_bStoring)
        return StoreValues(pszName, &nValue, 1);
    std::string strText;
    if (!PersistText(pszName, strText))
        return false;
    nValue = ReadIntLikeScanf(strText);
    return true;
}

bool PCExBase::PersistBool(LPCSTR pszName, bool& bValue)
{
    if (m_bStoring)
        return StoreText(pszName, platform::XmlValue::FormatBool(bValue));
    std::string strText;
    if (!PersistText(pszName, strText))
        return false;
    const std::optional<bool> value = platform::XmlValue::ParseBool(strText);
    if (value)
        bValue = *value;
    return value.has_value();
}

bool PCExBase::PersistDouble(LPCSTR pszName, double& dValue)
{
    if (m_bStoring)
        return StoreValues(pszName, &dValue, 1);
    std::string strText;
    if (!PersistText(pszName, strText))
        return false;
    const std::optional<double> value = platform::XmlValue::ParseDouble(strText);
    if (value)
        dValue = *value;
    return value.has_value();
}

bool PCExBase::PersistData(LPCSTR pszName, double* pData, int nCount, bool bExact)
{
    if (!pData || nCount < 0)
        return false;
    const std::size_t n = static_cast<std::size_t>(nCount);
    if (m_bStoring)
        return StoreValues(pszName, pData, n);
    std::string strText;
    if (!PersistText(pszName, strText))
        return false;
    const auto aValues = ParseValues<double>(strText, platform::XmlValue::ParseDouble);
    if (!aValues || (bExact ? aValues->size() != n : aValues->size() > n))
        return false;
    std::copy(aValues->begin(), aValues->end(), pData);
    return true;
}

bool PCExBase::PersistArrayInt(LPCSTR pszName, CArray<int, int>& aValues)
{
    if (m_bStoring)
        return StoreValues(pszName, aValues.GetData(), static_cast<std::size_t>(aValues.GetSize()));
    std::string strText;
    if (!PersistText(pszName, strText))
        return false;
    const auto aRead = ParseValues<int>(strText, platform::XmlValue::ParseInt);
    if (!aRead)
        return false;
    aValues.SetSize(static_cast<INT_PTR>(aRead->size()));
    std::copy(aRead->begin(), aRead->end(), aValues.GetData());
    return true;
}

bool PCExBase::PersistColor4(float* pRGBA, LPCSTR pszName)
{
    if (!pRGBA)
        return false;
    if (m_bStoring)
        return StoreValues(pszName, pRGBA, kColorComponents);
    std::string strText;
    if (!PersistText(pszName, strText))
        return false;
    const auto aValues = ParseValues<float>(strText, ParseFloat);
    if (!aValues || aValues->size() != kColorComponents)
        return false;
    std::copy(aValues->begin(), aValues->end(), pRGBA);
    return true;
}

bool PCExBase::PushInt(LPCSTR pszName, int nValue) { return m_bStoring && PersistInt(pszName, nValue); }

}  // namespace ZQ
