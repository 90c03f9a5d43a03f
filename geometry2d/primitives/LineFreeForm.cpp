/*
 * Converts between curve parameter and arc length, and keeps the state behind that conversion: the
 * ends A and B, a cached length and an optional length table. Each conversion asks the table
 * first, but only while it is ready; otherwise it interpolates linearly over GetLength, which
 * calls the derived class's GetLinearLength once. Reset drops both sources, so lengths are
 * measured again on the next demand. Localize hands a section of the table to another line.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/LineFreeForm.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/Range.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineFreeForm, Elemt)

LineFreeForm::LineFreeForm(const LineFreeForm& other)
    : Elemt(other), m_dLength(other.m_dLength), m_dA(other.m_dA), m_dB(other.m_dB)
{
    if (other.m_pTable)
        m_pTable = std::make_unique<Table<double>>(*other.m_pTable);
}

LineFreeForm& LineFreeForm::operator=(const LineFreeForm& other)
{
    if (this == &other)
        return *this;
    Elemt::operator=(other);
    // The length is assigned here because Copy deliberately leaves it out.
    m_dLength = other.m_dLength;
    Copy(&other);
    return *this;
}

LineFreeForm::~LineFreeForm() = default;

void LineFreeForm::Copy(const LineFreeForm* pOther)
{
    if (!pOther || pOther == this)
        return;
    // The table is duplicated, not shared, so later knot changes in one line cannot reach the
    // other.
    m_pTable = pOther->m_pTable ? std::make_unique<Table<double>>(*pOther->m_pTable) : nullptr;
    m_dA = pOther->m_dA;
    m_dB = pOther->m_dB;
}

Table<double>& LineFreeForm::EnsureTable()
{
    if (!m_pTable)
        m_pTable = std::make_unique<Table<double>>();
    return *m_pTable;
}

void LineFreeForm::Create(int n) { EnsureTable().SetSize(n); }

Elemt* LineFreeForm::Create()
{
    EnsureTable();
    return nullptr;
}

void LineFreeForm::GetRange(Range& range) const { range.Set(m_dA, m_dB); }

bool LineFreeForm::InRange(double t) const { return RangeR1(m_dA, m_dB).In(t); }

// With -1 for no table, a loop running from 0 to the count does nothing, and an empty table (0)
// stays distinguishable.
int LineFreeForm::GetCount() const { return m_pTable ? m_pTable->GetCount() : -1; }

double LineFreeForm::GetLengthA() const { return m_pTable ? m_pTable->GetFirst() : 0.0; }

double LineFreeForm::GetLengthB() { return m_pTable ? m_pTable->GetLast() : GetLength(); }

double LineFreeForm::GetLength()
{
    if (m_pTable && m_pTable->IsReady())
        return m_pTable->GetLast() - m_pTable->GetFirst();
    // A negative value means not yet measured. SetA, SetB and SetEnds leave a cached length in
    // place; Reset clears it.
    if (m_dLength < 0.0)
        m_dLength = GetLinearLength();
    return m_dLength;
}

double LineFreeForm::GetLengthAt(double t)
{
    if (m_pTable && m_pTable->IsReady())
        return m_pTable->LengthAt(t);
    // This also catches a default line (A 0, B -1) before the division by its parameter span.
    if (m_dA > m_dB - zTolerance)
        return 0.0;
    return RangeR1::GetRatio(t, m_dA, m_dB) * GetLength();
}

double LineFreeForm::GetNatRatioAt(double t)
{
    const double dLength = GetLength();
    if (std::fabs(dLength) <= zTolerance)
        return 0.0;
    return GetLengthAt(t) / dLength;
}

double LineFreeForm::LengthToParam(double s)
{
    if (m_pTable && m_pTable->IsReady())
        return m_pTable->LengthToParam(s);
    const double dLength = GetLength();
    if (std::fabs(dLength) <= zTolerance)
        return m_dA;
    // With A 2, B 6 and length 8, s = 2 gives 2 + 4 * 2 / 8 = 3.
    return m_dA + (m_dB - m_dA) * s / dLength;
}

double LineFreeForm::TranslateParam(double d, double t)
{
    // Only the far end is clamped: at arc length 8 of 10, d = 5 gives 10, not 13. A negative d is
    // not limited here.
    return LengthToParam(std::min(GetLengthAt(t) + d, GetLengthB()));
}

void LineFreeForm::Localize(LineFreeForm& other)
{
    // A table is not cut into itself.
    if (!m_pTable || &other == this)
        return;
    const Table<double>& table = *m_pTable;
    Table<double>& cut = other.EnsureTable();
    // The other line's ends are parameters of this curve, so they are turned into arc lengths
    // here; the cut table keeps this curve's keys and does not restart at 0.
    const double first = GetLengthAt(other.m_dA);
    const double last = GetLengthAt(other.m_dB);
    cut.SetFirst(first);
    cut.SetLast(last);
    cut.SetReady(table.IsReady());

    const int i0 = table.FindKeyIndex(first) + 1;
    const int i1 = table.FindKeyIndex(last);
    int n = i1 - i0 + 1;
    // No knot lies between the ends, so the section is described by its two ends alone.
    if (n <= 0) {
        cut.SetSize(2);
        cut.Set(0, first, table.LengthToParam(first));
        cut.Set(1, last, table.LengthToParam(last));
    } else {
        const bool bFront = std::fabs(table.GetKey(i0) - first) > zTolerance;
        const bool bBack = std::fabs(table.GetKey(i1) - last) > zTolerance;
        // The size must be final before the knots are written: three inner knots with both ends
        // missing make five.
        n += (bFront ? 1 : 0) + (bBack ? 1 : 0);
        cut.SetSize(n);
        int k = 0;
        if (bFront)
            cut.Set(k++, first, table.LengthToParam(first));
        for (int i = i0; i <= i1; ++i)
            cut.Set(k++, table.GetKey(i), table.GetValue(i));
        if (bBack)
            cut.Set(k, last, table.LengthToParam(last));
    }
    // Writing the knots left the cut table ordinary; a uniform source makes it uniform again.
    if (table.IsUniform())
        cut.Resample();
}

bool LineFreeForm::Reset()
{
    m_bInitialised = false;
    // The knots stay in the table; only the flag goes, which sends the conversions to the linear
    // path.
    if (m_pTable)
        m_pTable->SetReady(false);
    m_dLength = kLengthUnset;
    return true;
}

bool LineFreeForm::IsValid()
{
    if (!m_pTable)
        return true;
    const Table<double>& table = *m_pTable;
    const int n = table.GetCount();
    // An empty table has no end values to compare, so this check is skipped for it.
    if (n > 0 && (std::fabs(m_dA - table.GetValue(0)) > zTolerance ||
                  std::fabs(m_dB - table.GetValue(n - 1)) > zTolerance))
        return false;
    if (!table.IsValid())
        return false;
    for (int i = 0; i < n; ++i)
        if (table.GetValue(i) > table.GetKey(i) + zTolerance)
            return false;
    return true;
}

double LineFreeForm::GetLinearLength() const { return zUndefined; }

}  // namespace ZQ
