/*
 * Implements a string of char on one std::string, m_str, with int lengths and positions and -1 for
 * "not found". Null text arguments are mostly read as empty, through View or an inline test,
 * though a null format throws. Positions outside the text are clamped by Mid, Insert and Delete
 * but throw in GetAt and SetAt. The comparison operators rest on Compare, the joining ones on
 * operator+=, and formatting on AppendV.
 */
#include "platform/afx/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/afx/CException.h"

namespace {
constexpr const char* kWhitespace = " \t\n\v\f\r";

// Changes the 26 ASCII letters only, whatever the locale; other bytes pass through as they are.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A string_view must not be built from a null pointer, so null becomes an empty view here.
std::string_view View(LPCTSTR psz) { return psz ? std::string_view(psz) : std::string_view(); }

void AppendV(std::string& out, LPCTSTR pszFormat, va_list args)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    // Formatting takes two passes, one to measure and one to write. The first uses up its argument
    // list, so it works on a copy and leaves args for the second.
    va_list probe;
    va_copy(probe, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, probe);
    va_end(probe);
    if (n < 0)
        AfxThrowInvalidArgException();
    const std::size_t old = out.size();
    out.resize(old + static_cast<std::size_t>(n));
    // The size includes the terminator, which falls on the string's own closing zero. For "%d"
    // with 42, n is 2 and three bytes are written.
    std::vsnprintf(out.data() + old, static_cast<std::size_t>(n) + 1, pszFormat, args);
}

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

CString::CString(LPCTSTR psz) : m_str(View(psz)) {}

CString::CString(LPCTSTR pch, int nLength)
{
    // Null is accepted with length 0 only. The length rules, so the text may contain zero
    // characters.
    if (nLength < 0 || (nLength > 0 && !pch))
        AfxThrowInvalidArgException();
    m_str.assign(pch ? pch : "", static_cast<std::size_t>(nLength));
}

// A negative count gives an empty string instead of a huge unsigned size.
CString::CString(char ch, int nRepeat) : m_str(static_cast<std::size_t>(std::max(nRepeat, 0)), ch) {}

CString& CString::operator=(LPCTSTR psz)
{
    m_str = View(psz);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    m_str += View(psz);
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

void CString::CheckIndex(int nIndex) const
{
    // The position just behind the last character is refused too.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
}

char CString::GetAt(int nIndex) const
{
    CheckIndex(nIndex);
    return m_str[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    CheckIndex(nIndex);
    m_str[static_cast<std::size_t>(nIndex)] = ch;
}

// strcmp stops at the first zero character, so text behind an embedded zero does not take part,
// nor does it in the operators below.
int CString::Compare(LPCTSTR psz) const { return std::strcmp(m_str.c_str(), psz ? psz : ""); }

int CString::CompareNoCase(LPCTSTR psz) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
    for (;; ++a, ++b) {
        // Both sides are folded to lower case and compared as unsigned bytes. '_' (95) thus sorts
        // before 'A', which counts as 97, and bytes from 0x80 up sort after ASCII.
        const int ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        const int cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

// The order follows the C library's current locale, unlike Compare.
int CString::Collate(LPCTSTR psz) const { return std::strcoll(m_str.c_str(), psz ? psz : ""); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = Clamp(nFirst, 0, GetLength());
    // Must follow the clamp of nFirst, so that the rest cannot be negative. Mid(4, 10) of "abcdef"
    // becomes 2 characters from 4, "ef"; Mid(nFirst) relies on this by asking for the whole
    // length.
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    CString r;
    r.m_str = m_str.substr(static_cast<std::size_t>(nFirst), static_cast<std::size_t>(nCount));
    return r;
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    nCount = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR pszCharSet) const
{
    // No character outside the set means the whole string qualifies. An empty set takes nothing,
    // while in SpanExcluding it takes everything.
    const std::size_t n = m_str.find_first_not_of(View(pszCharSet));
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(LPCTSTR pszCharSet) const
{
    const std::size_t n = m_str.find_first_of(View(pszCharSet));
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        AfxThrowInvalidArgException();
    if (nStart >= GetLength())
        return -1;
    const std::size_t n = m_str.find(ch, static_cast<std::size_t>(nStart));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    if (nStart < 0)
        AfxThrowInvalidArgException();
    // The end itself is a legal start here, unlike in the search for a character: an empty pszSub
    // is found there, so "abc" searched for "" from 3 answers 3.
    if (nStart > GetLength())
        return -1;
    const std::size_t n = m_str.find(View(pszSub), static_cast<std::size_t>(nStart));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(char ch) const
{
    const std::size_t n = m_str.rfind(ch);
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const
{
    const std::string_view set = View(pszCharSet);
    if (set.empty())
        return -1;
    const std::size_t n = m_str.find_first_of(set);
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

CString& CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_str)
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    return n;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    const std::string_view from = View(pszOld);
    // An empty match would never move pos forward and the loop would not end.
    if (from.empty())
        return 0;
    const std::string_view to = View(pszNew);
    std::string result;
    int n = 0;
    std::size_t pos = 0;
    // Searching goes on behind each match, so matches do not overlap and inserted text is not
    // searched: "aa" to "b" turns "aaa" into "ba" and answers 1. m_str stays unchanged until the
    // swap, which keeps from and to valid even if they point into it.
    for (std::size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size(), ++n) {
        result.append(m_str, pos, hit - pos);
        result.append(to);
    }
    if (n > 0) {
        result.append(m_str, pos, std::string::npos);
        m_str.swap(result);
    }
    return n;
}

int CString::Remove(char ch)
{
    const auto it = std::remove(m_str.begin(), m_str.end(), ch);
    // remove only moves the kept characters forward; the leftover tail is as long as the number
    // removed, and must be measured before erase cuts it off.
    const int n = static_cast<int>(m_str.end() - it);
    m_str.erase(it, m_str.end());
    return n;
}

int CString::Insert(int nIndex, char ch)
{
    // A position out of range inserts at the nearer end: 99 in "ab" appends.
    m_str.insert(static_cast<std::size_t>(Clamp(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    m_str.insert(static_cast<std::size_t>(Clamp(nIndex, 0, GetLength())), View(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    // Limits the count to what lies behind nIndex: Delete(4, 10) on "abcdef" removes two
    // characters and answers the new length, 4.
    nCount = Clamp(nCount, 0, GetLength() - nIndex);
    m_str.erase(static_cast<std::size_t>(nIndex), static_cast<std::size_t>(nCount));
    return GetLength();
}

CString& CString::TrimLeft(LPCTSTR pszTargets)
{
    const std::size_t n = m_str.find_first_not_of(View(pszTargets));
    // When every character is a target, n is npos, which erase takes as "up to the end", leaving
    // an empty string.
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight(LPCTSTR pszTargets)
{
    const std::size_t n = m_str.find_last_not_of(View(pszTargets));
    // n is the last character to keep, so the cut starts one behind it: "ab" with two trailing
    // spaces has n = 1 and is cut from 2.
    m_str.erase(n == std::string::npos ? 0 : n + 1);
    return *this;
}

CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }
// Trimming the right first leaves fewer characters for the left trim to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(LPCTSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::TrimLeft(char chTarget)
{
    // A target of '\0' makes an empty set, which trims nothing.
    const char set[2] = {chTarget, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimRight(char chTarget)
{
    const char set[2] = {chTarget, '\0'};
    return TrimRight(set);
}

CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }

CString CString::Tokenize(LPCTSTR pszTokens, int& nStart) const
{
    // nStart carries the place between calls. It becomes -1 when no token is left, and passing
    // that back in throws, so a loop has to stop there.
    if (nStart < 0)
        AfxThrowInvalidArgException();
    const std::string_view delims = View(pszTokens);
    if (delims.empty()) {
        // Without delimiters the rest is the token and nStart stays put, so the same call answers
        // the same text again.
        if (nStart < GetLength())
            return Mid(nStart);
    } else if (nStart < GetLength()) {
        // Skips leading delimiters, so empty tokens are not reported. "a,,b" with "," gives "a"
        // and nStart 2, then "b" and nStart 5, then an empty string and -1.
        const std::size_t from = m_str.find_first_not_of(delims, static_cast<std::size_t>(nStart));
        if (from != std::string::npos) {
            std::size_t to = m_str.find_first_of(delims, from);
            if (to == std::string::npos)
                to = m_str.size();
            nStart = static_cast<int>(to) + 1;
            return Mid(static_cast<int>(from), static_cast<int>(to - from));
        }
    }
    nStart = -1;
    return CString();
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    // Formatting into a separate string lets an argument point at this string's own text, and
    // keeps the old text if AppendV throws.
    std::string out;
    AppendV(out, pszFormat, args);
    m_str.swap(out);
}

void CString::AppendFormatV(LPCTSTR pszFormat, va_list args) { AppendV(m_str, pszFormat, args); }

void CString::FormatImpl(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // FormatV throws on a bad format, and va_end has to run on that path as well.
    try {
        FormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::AppendFormatImpl(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    try {
        AppendFormatV(pszFormat, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

LPTSTR CString::GetBuffer() { return m_str.data(); }

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // Only ever lengthens. The added zeros count as part of the string until ReleaseBuffer sets
    // the real length.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<std::size_t>(nMinBufLength));
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<std::size_t>(nNewLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means "up to the first zero": after GetBuffer(100) on a shorter string and
    // "hi" written with its terminator, the length becomes 2. If no zero is found, the whole
    // buffer is kept.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
    else if (nNewLength > GetLength())
        AfxThrowInvalidArgException();
    m_str.resize(static_cast<std::size_t>(nNewLength));
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    return r += b;
}
CString operator+(const CString& a, LPCTSTR b)
{
    CString r(a);
    return r += b;
}
CString operator+(LPCTSTR a, const CString& b)
{
    CString r(a);
    return r += b;
}
CString operator+(const CString& a, char b)
{
    CString r(a);
    return r += b;
}
CString operator+(char a, const CString& b)
{
    CString r(a);
    return r += b;
}

// Equality is Compare's, so two strings that differ only behind an embedded zero are equal, and a
// null pointer equals an empty string.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, LPCTSTR b) { return a.Compare(b) != 0; }
bool operator!=(LPCTSTR a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
// With the pointer on the left, Compare runs on the right-hand string, so the test is turned
// round: a < b is asked as b.Compare(a) > 0.
bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCTSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCTSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCTSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCTSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCTSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCTSTR a, const CString& b) { return b.Compare(a) <= 0; }
