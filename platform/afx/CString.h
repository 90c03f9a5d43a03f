#pragma once
// A narrow string value (char, UTF-8 bytes) with the operations the system's code is written against.
//
// Indexes and counts are int, as callers expect. Positions outside the text given to GetAt, SetAt and
// operator[] throw CInvalidArgException; the extracting operations (Mid, Left, Right, Insert, Delete) clamp
// their arguments instead, and a negative start of a search throws.
#include <cstdarg>
#include <string>
#include <type_traits>

#include "platform/afx/AfxDefs.h"

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR psz);  // NOLINT: converts implicitly, as callers rely on; null gives an empty string
    CString(LPCTSTR pch, int nLength);
    explicit CString(char ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(char ch);

    CString& operator+=(const CString& str);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(char ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // The string resource nID, found through the resource chain (AfxFindResourceHandle, CString_resource.cpp);
    // FALSE, with the string left as it was, when no module has it.
    BOOL LoadString(UINT nID);

    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }

    operator LPCTSTR() const { return m_str.c_str(); }  // NOLINT: the implicit form callers pass to C calls
    LPCTSTR GetString() const { return m_str.c_str(); }

    // Comparisons: Compare and Collate by bytes / the C library's collation, CompareNoCase ignoring ASCII case.
    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;
    int Collate(LPCTSTR psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR pszCharSet) const;
    CString SpanExcluding(LPCTSTR pszCharSet) const;

    // Searches answer the index found or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR pszCharSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Editing; the counting forms answer the number replaced or removed, Insert and Delete the new length.
    int Replace(char chOld, char chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCTSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCTSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCTSTR pszTargets);

    // The next token after nStart, skipping leading delimiters; nStart moves past the token's delimiter, or
    // becomes -1 (with an empty result) when no token is left.
    CString Tokenize(LPCTSTR pszTokens, int& nStart) const;

    // printf forms. CString arguments may be passed as they are: they reach the format as their text.
    template <class... Args>
    void Format(LPCTSTR pszFormat, const Args&... args)
    {
        CheckFormatArgs<Args...>();
        FormatImpl(pszFormat, Pass(args)...);
    }
    template <class... Args>
    void AppendFormat(LPCTSTR pszFormat, const Args&... args)
    {
        CheckFormatArgs<Args...>();
        AppendFormatImpl(pszFormat, Pass(args)...);
    }
    void FormatV(LPCTSTR pszFormat, va_list args);
    void AppendFormatV(LPCTSTR pszFormat, va_list args);

    // Direct access to the characters: after writing, ReleaseBuffer sets the length (-1: up to the first
    // null character). No other member may be used between the two.
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

private:
    // A string object cannot travel through "..."; its text does.
    template <class T>
    static decltype(auto) Pass(const T& v)
    {
        if constexpr (std::is_base_of_v<CString, T>)
            return v.GetString();
        else
            return (v);
    }
    template <class... Args>
    static constexpr void CheckFormatArgs()
    {
        static_assert(((std::is_base_of_v<CString, Args> || std::is_trivially_copyable_v<Args>) && ...),
                      "only strings and plain values can be formatted");
    }
    void FormatImpl(LPCTSTR pszFormat, ...);
    void AppendFormatImpl(LPCTSTR pszFormat, ...);
    void CheckIndex(int nIndex) const;

    std::string m_str;
};

using CStringA = CString;

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCTSTR b);
bool operator<(LPCTSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCTSTR b);
bool operator>(LPCTSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCTSTR b);
bool operator<=(LPCTSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCTSTR b);
bool operator>=(LPCTSTR a, const CString& b);
