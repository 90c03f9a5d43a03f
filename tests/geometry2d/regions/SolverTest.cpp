#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/base/Matrix33.h"
#include "geometry2d/regions/SolverBase.h"
#include "platform/afx/CException.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ {
namespace {

TEST(SolverBase_SquareEquation, RootsByDiscriminant)
{
    struct Case {
        double a, b, c;
        int nRoots;
        double r0, r1;
    } aCases[] = {
        {1, -3, 2, 2, 2, 1},         // two roots, the larger first for a > 0
        {-1, 3, -2, 2, 1, 2},        // a < 0 turns the order
        {1, -2, 1, 1, 1, 0},         // double root
        {1, 0, 1, 0, 0, 0},          // none
        {0, 2, -4, 1, 2, 0},         // linear
        {5e-11, 2, -4, 1, 2, 0},     // a below the tolerance is linear
        {0, 5e-11, 1, 0, 0, 0},      // degenerate: no equation left
        {1, 0, 1.25e-11, 1, 0, 0},   // discriminant -5e-11 counts as zero
        {1, 0, -1e-10, 2, 1e-5, -1e-5},  // discriminant 4e-10: two roots
    };
    for (const Case& c : aCases) {
        double aRoots[2] = {99, 99};
        const int n = SolverBase::SolveSquareEquation(c.a, c.b, c.c, aRoots);
        EXPECT_EQ(n, c.nRoots) << c.a << " " << c.b << " " << c.c;
        if (n > 0) {
            EXPECT_NEAR(aRoots[0], c.r0, 1e-12) << c.a << " " << c.b << " " << c.c;
        }
        if (n > 1) {
            EXPECT_NEAR(aRoots[1], c.r1, 1e-12) << c.a << " " << c.b << " " << c.c;
        }
        // Only the roots reported are written.
        EXPECT_EQ(aRoots[1] == 99, n < 2);
        EXPECT_EQ(aRoots[0] == 99, n < 1);
    }
}

TEST(Matrix33, DeterminantBySarrus)
{
    Matrix33 m;
    EXPECT_EQ(m.Determinant(), 0);
    for (BYTE i = 0; i < 3; ++i)
        m.At(i, i) = 1;
    EXPECT_EQ(m.Determinant(), 1);

    const double aCases[][10] = {
        // nine elements row by row, then the determinant
        {2, 0, 1, 1, 3, 2, 1, 1, 2, 6},
        {0, 1, 0, 1, 0, 0, 0, 0, 1, -1},   // one exchange of rows
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 0},    // dependent rows
        {6, 1, 1, 4, -2, 5, 2, 8, 7, -306},
    };
    for (const auto& c : aCases) {
        Matrix33 a;
        for (BYTE k = 0; k < 9; ++k)
            a.At(k / 3, k % 3) = c[k];
        EXPECT_DOUBLE_EQ(a.Determinant(), c[9]);
    }
}

TEST(Matrix33, IndexBeyondTheMatrixThrows)
{
    Matrix33 m;
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { m.At(3, 0) = 1; }));
    const Matrix33& c = m;
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { (void)c.At(0, 3); }));
    EXPECT_EQ(m.Determinant(), 0);
}

}  // namespace
}  // namespace ZQ
