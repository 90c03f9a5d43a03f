/*
 * Checks a table of knots, each a key and a value, that is read in both directions: LengthToParam
 * goes from key to value and LengthAt from value to key, with linear interpolation between
 * neighbours. Most tables are built by MakeTable from two lists, and expected results are worked
 * out by hand from those knots. The tests cover lookup, resampling to equal key steps, the
 * validity rules, and storage and copying. The last one takes a table through TableDyna, where
 * knots are inserted, shifted and appended before being stored back.
 */
#include "generation/Generation.h"

#include <initializer_list>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Table.h"
#include "geometry2d/primitives/TableDyna.h"

namespace ZQ::test {
namespace {

// Both lists need the same length: the loop runs over the keys and steps through the values
// alongside without checking for their end.
Table<double> MakeTable(std::initializer_list<double> keys, std::initializer_list<double> values)
{
    Table<double> table;
    table.SetSize(static_cast<int>(keys.size()));
    auto value = values.begin();
    int i = 0;
    for (double key : keys)
        table.Set(i++, key, *value++);
    return table;
}

TEST(Table_Lookup, LengthToParamAndLengthAt)
{
    const Table<double> table = MakeTable({0, 1, 3}, {0, 0.5, 1});
    EXPECT_EQ(table.GetFirst(), 0.0);
    EXPECT_EQ(table.GetLast(), 3.0);
    struct Case {
        double s, t;
    };
    // Each pair is checked both ways. The value rises by 0.5 per unit of key up to key 1 and by
    // 0.25 after it, so key 2 gives 0.5 + 0.25 = 0.75.
    const Case cases[] = {{0, 0}, {0.5, 0.25}, {1, 0.5}, {2, 0.75}, {3, 1}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(table.LengthToParam(c.s), c.t) << c.s;
        EXPECT_DOUBLE_EQ(table.LengthAt(c.t), c.s) << c.t;
    }
    // From the last key on: the last value.
    EXPECT_EQ(table.LengthToParam(7.0), 1.0);
    // A key this close below the last one counts as the last. Plain interpolation would give
    // slightly less than 1, which EXPECT_EQ would not accept.
    EXPECT_EQ(table.LengthToParam(3.0 - 1e-11), 1.0);
}

TEST(Table_Lookup, FindIndexByBisectionAndOnAUniformTable)
{
    const Table<double> plain = MakeTable({0, 1, 3, 3.5, 6}, {0, 1, 2, 3, 4});
    Table<double> uniform = MakeTable({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
    // The keys are already one step apart, so resampling leaves them in place and only switches
    // the table to its uniform lookup.
    uniform.Resample();
    ASSERT_TRUE(uniform.IsUniform());
    struct Case {
        double s;
        int nPlain;
        int nUniform;
        bool bOnUniformKnot;
    };
    // The two lookups differ at the end: from the last key on, the plain table answers the start
    // of its last interval, 3, and the uniform one its last knot, 4. Just below a knot, 1 - 1e-11
    // counts as on it, while 2.999999 does not and stays in the interval before key 3 in both
    // tables.
    const Case cases[] = {
        {-1, 0, 0, false},     {0, 0, 0, true},         {0.5, 0, 0, false}, {1 - 1e-11, 1, 1, true},
        {1, 1, 1, true},       {2.999999, 1, 2, false}, {3, 2, 3, true},    {3.7, 3, 3, false},
        {6, 3, 4, false},      {4 - 1e-11, 3, 4, true}, {9, 3, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain.FindKeyIndex(c.s), c.nPlain) << c.s;
        // Starts as the opposite of the expected flag, so the lookup has to write it.
        bool bOnKnot = !c.bOnUniformKnot;
        EXPECT_EQ(uniform.FindKeyIndex(c.s, &bOnKnot), c.nUniform) << c.s;
        EXPECT_EQ(bOnKnot, c.bOnUniformKnot) << c.s;
    }
    EXPECT_EQ(Table<double>().FindKeyIndex(1.0), -1);

    // The second argument of FindValueIndex tells whether the values rise. Here 2.5 lies between
    // the values 3 and 2, which is interval 0, and 1.0 is exactly the value of knot 2.
    const Table<double> falling = MakeTable({0, 1, 2, 3}, {3, 2, 1, 0});
    EXPECT_EQ(falling.FindValueIndex(2.5, false), 0);
    EXPECT_EQ(falling.FindValueIndex(1.0, false), 2);
    EXPECT_EQ(plain.FindValueIndex(2.5, true), 2);
}

TEST(Table_Lookup, CoincidentKnotsAnswerTheMiddle)
{
    const Table<double> sameValues = MakeTable({0, 1, 2}, {0, 0.5, 0.5});
    // Value 0.5 is held from key 1 to key 2, so no single key answers it and the midpoint 1.5 is
    // given.
    EXPECT_DOUBLE_EQ(sameValues.LengthAt(0.5), 1.5);
    const Table<double> closeKeys = MakeTable({0, 1, 1 + 1e-6, 2}, {0, 0.2, 0.4, 1});
    // For knots only 1e-6 apart the answer is the mean of 0.2 and 0.4. Dividing by so small a key
    // difference would bring in more rounding than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(closeKeys.LengthToParam(1 + 5e-7), 0.3);
}

TEST(Table_Lookup, TablesOfFewKnotsAnswerTheirKnot)
{
    // With a single knot there is nothing to interpolate, so its value or key is the answer
    // whatever is asked; an empty table answers 0.
    const Table<double> one = MakeTable({2}, {0.25});
    EXPECT_EQ(one.LengthToParam(0.0), 0.25);
    EXPECT_EQ(one.LengthAt(7.0), 2.0);
    const Table<double> empty;
    EXPECT_EQ(empty.LengthToParam(1.0), 0.0);
    EXPECT_EQ(empty.LengthAt(1.0), 0.0);
}

TEST(Table_Resample, EqualKeyStepsAndTheirValues)
{
    Table<double> table = MakeTable({0, 1, 3}, {0, 0.5, 1});
    EXPECT_FALSE(table.IsReady());
    table.Resample();
    EXPECT_TRUE(table.IsReady());
    EXPECT_TRUE(table.IsUniform());
    EXPECT_DOUBLE_EQ(table.GetStep(), 1.5);
    // The keys become 0, 1.5 and 3, and the new middle value is read from the old knots: 0.5 + 0.5
    // * 0.25 = 0.625.
    const double values[] = {0, 0.625, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(table.GetKey(i), 1.5 * i);
        EXPECT_DOUBLE_EQ(table.GetValue(i), values[i]);
    }
    EXPECT_DOUBLE_EQ(table.LengthToParam(2.25), 0.8125);
    EXPECT_TRUE(table.IsValid());

    // Writing a key makes it an ordinary table again, whose keys are the ones written.
    table.SetKey(1, 1.0);
    EXPECT_FALSE(table.IsUniform());
    EXPECT_EQ(table.GetKey(1), 1.0);
    // The keys are now 0, 1 and 3 with the resampled values, so key 2 lies halfway between 0.625
    // and 1.
    EXPECT_DOUBLE_EQ(table.LengthToParam(2.0), 0.625 + 0.375 * 0.5);

    // Two knots stay as they are, but become ready.
    Table<double> two = MakeTable({0, 4}, {1, 2});
    two.Resample();
    EXPECT_TRUE(two.IsReady());
    EXPECT_FALSE(two.IsUniform());
    EXPECT_DOUBLE_EQ(two.LengthToParam(1.0), 1.25);

    // Keys of no length: no step to divide by.
    Table<double> flat = MakeTable({2, 2, 2}, {0, 0.5, 1});
    flat.Resample();
    EXPECT_EQ(flat.FindKeyIndex(2.0), 0);
    // Key 2 is also the last key, so the rule for the end applies and the last value is returned.
    EXPECT_EQ(flat.LengthToParam(2.0), 1.0);
}

TEST(Table_Validity, DirectionsAndEnds)
{
    struct Case {
        std::vector<double> keys, values;
        bool bValid;
    };
    // Keys must rise, though a step back of 1e-11 is tolerated. Values may run either way but must
    // keep to one direction, so 3, 2, 2.5 is refused.
    const Case cases[] = {
        {{0, 1, 3}, {0, 0.5, 1}, true},
        {{0, 2, 1, 3}, {0, 1, 2, 3}, false},
        {{0, 1, 2, 3}, {0, 2, 1, 3}, false},
        {{0, 1, 1 - 1e-11, 3}, {0, 1, 2, 3}, true},
        {{0, 1, 2}, {3, 2, 1}, true},   // values may fall
        {{0, 1, 2}, {3, 2, 2.5}, false},
        {{5}, {0}, true},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        Table<double> table;
        table.SetSize(static_cast<int>(c.keys.size()));
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            table.Set(static_cast<int>(i), c.keys[i], c.values[i]);
        EXPECT_EQ(table.IsValid(), c.bValid) << "case " << n;
    }
    // Falling keys have their first key above the last.
    EXPECT_FALSE(MakeTable({3, 2, 1}, {0, 1, 2}).IsValid());
    EXPECT_FALSE(Table<double>().IsValid());
    Table<double> wrongEnd = MakeTable({0, 1, 3}, {0, 0.5, 1});
    // The end is stored apart from the knots and can be set alone; a table whose end is not its
    // last key, here 2 against 3, is invalid.
    wrongEnd.SetLast(2.0);
    EXPECT_FALSE(wrongEnd.IsValid());
}

TEST(Table_Storage, ReserveKeepsKnotsAndCopiesAreDeep)
{
    Table<double> table = MakeTable({0, 1}, {0, 1});
    table.Reserve(4);
    // Reserve raises the count along with the capacity, so the table now has four knots, the first
    // two as they were.
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetCapacity(), 4);
    EXPECT_EQ(table.GetValue(1), 1.0);
    table.SetSize(2);
    // Shrinking lowers the count only and keeps the storage; a negative size, as below, is taken
    // as zero.
    EXPECT_EQ(table.GetCapacity(), 4);
    table.SetSize(-3);
    EXPECT_EQ(table.GetCount(), 0);
    table.Reserve(0);
    EXPECT_EQ(table.GetCount(), 0);

    Table<double> original = MakeTable({0, 1, 3}, {0, 0.5, 1});
    Table<double> copy(original);
    // Writes to the copy alone; the original would show the new knot if the two shared storage.
    copy.Set(1, 2.0, 0.25);
    EXPECT_EQ(original.GetKey(1), 1.0);
    EXPECT_EQ(original.GetValue(1), 0.5);
    original = copy;
    EXPECT_EQ(original.GetValue(1), 0.25);
}

TEST(TableDyna, LoadInsertShiftAndStore)
{
    Table<double> table = MakeTable({0, 1, 3}, {0, 0.5, 1});
    TableDyna<double> knots;
    knots.LoadFrom(table);
    ASSERT_EQ(knots.GetCount(), 3);
    EXPECT_EQ(knots.FindLastAtMost(0.7), knots.FindIndex(1));
    // No key is at or below -1, so there is no position to return; beyond the last key it is the
    // tail.
    EXPECT_EQ(knots.FindLastAtMost(-1.0), nullptr);
    EXPECT_EQ(knots.FindLastAtMost(5.0), knots.GetTailPosition());

    const POSITION posNew = knots.InsertBefore(knots.GetTailPosition(), 2.0, 0.75);
    // Only knots behind the new one move: key 3 becomes 3.5 while the inserted key stays at 2.
    knots.ShiftKeysAfter(posNew, 0.5);
    knots.Append(4.0, 1.5);
    // The table grows from three knots to five and its stored end follows the last key, 4.
    knots.StoreTo(table);
    const double keys[] = {0, 1, 2, 3.5, 4};
    const double values[] = {0, 0.5, 0.75, 1, 1.5};
    ASSERT_EQ(table.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.GetKey(i), keys[i]);
        EXPECT_EQ(table.GetValue(i), values[i]);
    }
    EXPECT_EQ(table.GetLast(), 4.0);
    knots.Clear();
    EXPECT_TRUE(knots.IsEmpty());
}

}  // namespace
}  // namespace ZQ::test
