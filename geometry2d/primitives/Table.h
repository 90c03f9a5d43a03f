#pragma once
// The length table of a free-form line: knots pairing a key (an arc length from the start of the curve) with a
// value (the curve parameter where that length is reached), in the order of the curve. A uniform table has its
// keys at first + i * step, which lets a key be found without a search; its key array always holds those same
// keys, and writing any key makes the table an ordinary one again. The table is ready when it holds usable
// lengths: free-form lines convert through it only then.
//
// Knots are addressed by index without checks: callers keep indexes below the count.
#include <algorithm>
#include <cmath>
#include <memory>

#include "generation/Generation.h"

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

template <class T>
class Table {
public:
    // Two knots whose keys (values) differ by less than the square root of this are one point: the conversions
    // answer the middle of the other coordinate there.
    static constexpr double kDegenerateGapSq = 1e-10;

    // No knots, no arrays, step 0, neither uniform nor ready.
    Table() = default;
    Table(const Table& other) { *this = other; }
    Table& operator=(const Table& other);
    ~Table() = default;

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    bool IsUniform() const { return m_bUniform; }
    bool IsReady() const { return m_bReady; }
    void SetReady(bool bReady) { m_bReady = bReady; }
    T GetFirst() const { return m_dFirst; }
    T GetLast() const { return m_dLast; }
    T GetStep() const { return m_dStep; }
    void SetFirst(T key) { m_dFirst = key; }
    void SetLast(T key) { m_dLast = key; }

    T GetKey(int i) const { return m_bUniform ? m_dFirst + i * m_dStep : m_pKeys[i]; }
    T GetValue(int i) const { return m_pValues[i]; }
    void SetValue(int i, T value) { m_pValues[i] = value; }

    // Makes room for n knots, keeping those there are; the count becomes n. Nothing for n of 0 or less.
    void Reserve(int n);
    // The count becomes n (0 for a negative n), with room made when needed.
    void SetSize(int n);
    // Key i; the first or last key too when i is the first or last knot. The table is no longer uniform.
    void SetKey(int i, T key);
    void Set(int i, T key, T value)
    {
        SetKey(i, key);
        m_pValues[i] = value;
    }

    // The knot at or before the key s (bisection, or arithmetic on a uniform table, where s within the
    // tolerance of a knot finds that knot); -1 for an empty table. *pbOnKnot tells whether s lies on the knot
    // found.
    int FindKeyIndex(T s, bool* pbOnKnot = nullptr) const;
    // The knot at or before the value t, searching values that rise (bAscending) or fall.
    int FindValueIndex(T t, bool bAscending) const;
    // The value at the key s, linear between knots; the last value from the last key on.
    T LengthToParam(T s) const;
    // The key at the value t, linear between knots.
    T LengthAt(T t) const;
    // Puts the knots at equal key steps (with three knots or more), interpolating their values, and marks the
    // table ready.
    void Resample();
    // Room for the knots, keys and values running one way each, first and last keys matching the ends.
    bool IsValid() const;

private:
    // The knot before the interval that holds the key or value, kept so that knot i + 1 exists.
    int Interval(int i) const { return std::clamp(i, 0, m_nCount - 2); }
    // The other coordinate at fraction (s - a) / (b - a) of the interval from knot i to knot i + 1; the middle
    // of that interval when a and b coincide.
    static T Interpolate(T s, T a, T b, T c0, T c1);
    static bool RunsOneWay(const T* pData, int n);

    std::unique_ptr<T[]> m_pKeys;
    std::unique_ptr<T[]> m_pValues;
    T m_dFirst = 0;
    T m_dLast = 0;
    int m_nCapacity = 0;
    int m_nCount = 0;
    T m_dStep = 0;
    bool m_bUniform = false;
    bool m_bReady = false;
};

template <class T>
Table<T>& Table<T>::operator=(const Table& other)
{
    if (this == &other)
        return *this;
    const auto copyArray = [&](const std::unique_ptr<T[]>& source) {
        std::unique_ptr<T[]> copy;
        if (source) {
            copy = std::make_unique<T[]>(other.m_nCapacity);
            std::copy_n(source.get(), other.m_nCapacity, copy.get());
        }
        return copy;
    };
    m_pKeys = copyArray(other.m_pKeys);
    m_pValues = copyArray(other.m_pValues);
    m_dFirst = other.m_dFirst;
    m_dLast = other.m_dLast;
    m_nCapacity = other.m_nCapacity;
    m_nCount = other.m_nCount;
    m_dStep = other.m_dStep;
    m_bUniform = other.m_bUniform;
    m_bReady = other.m_bReady;
    return *this;
}

template <class T>
void Table<T>::Reserve(int n)
{
    if (n <= 0)
        return;
    if (m_nCapacity < n) {
        const auto grow = [&](std::unique_ptr<T[]>& array) {
            auto grown = std::make_unique<T[]>(n);
            if (array)
                std::copy_n(array.get(), m_nCapacity, grown.get());
            array = std::move(grown);
        };
        grow(m_pKeys);
        grow(m_pValues);
        m_nCapacity = n;
    }
    m_nCount = n;
}

template <class T>
void Table<T>::SetSize(int n)
{
    n = std::max(n, 0);
    if (m_nCapacity < n)
        Reserve(n);
    m_nCount = n;
}

template <class T>
void Table<T>::SetKey(int i, T key)
{
    m_bUniform = false;
    m_pKeys[i] = key;
    if (i == 0)
        m_dFirst = key;
    if (i + 1 == m_nCount)
        m_dLast = key;
}

template <class T>
int Table<T>::FindKeyIndex(T s, bool* pbOnKnot) const
{
    if (m_nCount == 0)
        return -1;
    int i = 0;
    if (!m_bUniform) {
        int hi = m_nCount - 1;
        while (hi - i > 1) {
            const int mid = (i + hi) / 2;
            if (s < m_pKeys[mid] - zTolerance)
                hi = mid;
            else
                i = mid;
        }
    } else if (m_nCount > 1 && m_dStep > 0) {
        const T clamped = std::clamp(s, m_dFirst, m_dLast);
        const int b = static_cast<int>(std::floor((clamped - m_dFirst) / m_dStep));
        if (std::fabs(clamped - GetKey(b + 1)) <= zTolerance)
            i = b + 1;
        else if (std::fabs(clamped - GetKey(b - 1)) <= zTolerance)
            i = b - 1;
        else
            i = b;
        i = std::clamp(i, 0, m_nCount - 1);
    }
    if (pbOnKnot)
        *pbOnKnot = std::fabs(s - GetKey(i)) <= zTolerance;
    return i;
}

template <class T>
int Table<T>::FindValueIndex(T t, bool bAscending) const
{
    int lo = 0;
    int hi = m_nCount - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (bAscending ? t < m_pValues[mid] - zTolerance : t > m_pValues[mid] + zTolerance)
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

template <class T>
T Table<T>::Interpolate(T s, T a, T b, T c0, T c1)
{
    const T d = b - a;
    if (d * d < kDegenerateGapSq)
        return (c0 + c1) / 2;
    return c0 + (s - a) * (c1 - c0) / d;
}

template <class T>
T Table<T>::LengthToParam(T s) const
{
    if (m_nCount < 2 || s > m_dLast - zTolerance)
        return m_nCount > 0 ? m_pValues[m_nCount - 1] : 0;
    const int i = Interval(FindKeyIndex(s));
    const T k = GetKey(i);
    const T next = m_bUniform ? k + m_dStep : GetKey(i + 1);
    return Interpolate(s, k, next, m_pValues[i], m_pValues[i + 1]);
}

template <class T>
T Table<T>::LengthAt(T t) const
{
    if (m_nCount < 2)
        return m_nCount > 0 ? GetKey(0) : 0;
    const int i = Interval(FindValueIndex(t, true));
    return Interpolate(t, m_pValues[i], m_pValues[i + 1], GetKey(i), GetKey(i + 1));
}

template <class T>
void Table<T>::Resample()
{
    m_bUniform = false;
    m_bReady = true;
    if (m_nCount < 3)
        return;
    const T step = (m_dLast - m_dFirst) / (m_nCount - 1);
    auto values = std::make_unique<T[]>(m_nCapacity);
    for (int i = 0; i < m_nCount; ++i)
        values[i] = LengthToParam(m_dFirst + i * step);
    m_pValues = std::move(values);
    m_dStep = step;
    m_bUniform = true;
    for (int i = 0; i < m_nCount; ++i)
        m_pKeys[i] = GetKey(i);
}

template <class T>
bool Table<T>::RunsOneWay(const T* pData, int n)
{
    const bool bRising = pData[n - 1] > pData[0] - zTolerance;
    for (int i = 1; i < n; ++i) {
        if (bRising ? pData[i] < pData[i - 1] - zTolerance : pData[i] > pData[i - 1] + zTolerance)
            return false;
    }
    return true;
}

template <class T>
bool Table<T>::IsValid() const
{
    if (m_nCapacity < m_nCount || m_nCapacity < 1)
        return false;
    if (m_nCount > 0) {
        if (std::fabs(m_dFirst - m_pKeys[0]) > zTolerance || std::fabs(m_dLast - m_pKeys[m_nCount - 1]) > zTolerance)
            return false;
    }
    if (m_dFirst > m_dLast)
        return false;
    if (m_nCount > 1 && (!RunsOneWay(m_pKeys.get(), m_nCount) || !RunsOneWay(m_pValues.get(), m_nCount)))
        return false;
    return true;
}

}  // namespace ZQ
