#pragma once
// The element base of curves given by a parameter running from A to B. It converts between the curve parameter
// and the arc length measured from the start of the curve: through its length table while the table is ready,
// otherwise linearly over its length, which it computes once (GetLinearLength) and keeps until Reset.
//
// Each line owns its table: copies get their own.
#include <memory>

#include "generation/Generation.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/Table.h"

namespace ZQ {

class Range;

class AFX_EXT_CLASS LineFreeForm : public Elemt {
    DECLARE_DYNAMIC(LineFreeForm)
public:
    // The cached length before it is known.
    static constexpr double kLengthUnset = -1.0;

    // A 0, B -1, no table, length unset.
    LineFreeForm() = default;
    // Element part, length, A, B and a copy of the table.
    LineFreeForm(const LineFreeForm& other);
    LineFreeForm& operator=(const LineFreeForm& other);
    ~LineFreeForm() override;

    // A copy of the other's table (none when it has none), A and B; the length is not taken. Null: nothing.
    void Copy(const LineFreeForm* pOther);
    using Elemt::Copy;
    // An empty table when there is none, then its count n.
    void Create(int n);
    // An empty table when there is none; null.
    Elemt* Create() override;

    double GetA() const { return m_dA; }
    double GetB() const { return m_dB; }
#if ZQ_LEGACY
    // The legacy generation takes whole parameters.
    void SetA(int a) { m_dA = a; }
    void SetB(int b) { m_dB = b; }
#else
    void SetA(double a) { m_dA = a; }
    void SetB(double b) { m_dB = b; }
#endif
    void SetEnds(double a, double b)
    {
        m_dA = a;
        m_dB = b;
    }
    // The range's limits become A and B.
    void GetRange(Range& range) const;
    // t in [A, B] within the tolerance.
    bool InRange(double t) const;

    // The table's count; -1 without a table.
    int GetCount() const;
    const Table<double>* GetTable() const { return m_pTable.get(); }
    // Key (arc length) and value (parameter) of knot i; the line must have a table.
    double GetParam(int i) const { return m_pTable->GetKey(i); }
    double GetVal(int i) const { return m_pTable->GetValue(i); }
    void SetParam(int i, double v) { m_pTable->SetValue(i, v); }
    // The arc lengths at A and B: the table's first and last keys, or 0 and the length without a table.
    double GetLengthA() const;
    double GetLengthB();

    // With a ready table, last key - first key; otherwise the length, computed on first demand.
    double GetLength();
    // The arc length from the start to the parameter t; 0 for a line whose A is not below B.
    double GetLengthAt(double t);
    double GetNatRatioAt(double t);
    // The parameter at the arc length s; A for a line without length.
    double LengthToParam(double s);
    double NatRatioToParam(double r) { return LengthToParam(r * GetLength()); }
    // The parameter at arc length d after t, not beyond the end.
    double TranslateParam(double d, double t);
    // Gives the other line (whose A and B lie inside this curve) a table cut out of this one's: the knots
    // between its ends, with knots added at the ends where none lies. Nothing without a table here, or for this
    // line itself.
    void Localize(LineFreeForm& other);
    // Forgets what was computed: the initialised flag, the table's readiness and the length; true.
    bool Reset();
    // True without a table; else the ends match the first and last values, the table is valid and no value
    // exceeds its key.
    bool IsValid() override;

    // The length of the curve as the derived class measures it; zUndefined here.
    virtual double GetLinearLength() const;

protected:
    Table<double>& EnsureTable();

    double m_dLength = kLengthUnset;
    double m_dA = 0.0;
    double m_dB = -1.0;
    std::unique_ptr<Table<double>> m_pTable;
};

}  // namespace ZQ
