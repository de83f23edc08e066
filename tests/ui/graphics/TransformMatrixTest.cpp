/*
 * Checks the two-dimensional transform matrix through its stored values and through the points it
 * maps. The values run a, b, c, d, dx, dy, so that x' = a*x + c*y + dx and y' = b*x + d*y + dy,
 * measured from the matrix's centre. Setters replace the values, Multiply appends another mapping
 * and Invert reverses the whole. Results that pass through trigonometry are compared with a
 * tolerance, directly set values exactly.
 */
#include <gtest/gtest.h>

#include "CZaraTransformMatrix.h"

#include <cmath>
#include <vector>

namespace {

// Copies the MFC array into a vector, so that length and contents can be compared in one check.
std::vector<double> Values(const CZaraTransformMatrix& m)
{
    std::vector<double> v;
    for (INT_PTR i = 0; i < m.values.GetSize(); i++)
        v.push_back(m.values[i]);
    return v;
}

void ExpectPointNear(const CZaraPoint& expected, const CZaraPoint& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9);
    EXPECT_NEAR(expected.y, actual.y, 1e-9);
    EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

// A matrix without values acts as the identity, so Transform must cope with an empty array.
TEST(ZaraTransformMatrix, NewMatrixIsEmptyAndCopiesDeeply)
{
    CZaraTransformMatrix m;
    EXPECT_EQ(0, m.values.GetSize());
    EXPECT_EQ(CZaraPoint(0, 0, 0), m.center);
    EXPECT_FALSE(m.bRelative);
    ExpectPointNear(CZaraPoint(3, 4), m.Transform(CZaraPoint(3, 4)));  // identity

    m.SetRotate(30, 5, 6);
    CZaraTransformMatrix copy(m);
    EXPECT_TRUE(copy == m);
    m.SetScale(3);
    EXPECT_FALSE(copy == m);  // the copy has its own values
    EXPECT_EQ(6, copy.values.GetSize());
}

// The cases fit one rule: the flag is set when at least one offset is nonzero and lies within -1
// to 1. So (20, -1) is relative because of its second offset, while (1.5, 0) and (0, 0) are not.
TEST(ZaraTransformMatrix, TranslationRelativeFlag)
{
    struct Case {
        double dx, dy;
        BOOL relative;
    } const cases[] = {
        {0, 0, FALSE}, {0.5, 0, TRUE}, {1, 0, TRUE}, {1.5, 0, FALSE}, {-0.5, 20, TRUE}, {20, -1, TRUE}, {-2, 3, FALSE},
    };
    for (const Case& c : cases) {
        CZaraTransformMatrix m;
        m.SetTranslate(c.dx, c.dy);
        EXPECT_EQ(c.relative, m.bRelative) << c.dx << " " << c.dy;
        EXPECT_EQ((std::vector<double>{1, 0, 0, 1, c.dx, c.dy}), Values(m));
    }
}

TEST(ZaraTransformMatrix, SettersEmptyTheValuesFirst)
{
    CZaraTransformMatrix m;
    m.SetTranslate(0.5, 0.5);
    // A vertical scale of 0 means "same as horizontal", so this stores 2 for both. The count is
    // still six because the translation's values were removed first.
    m.SetScale(2, 0);
    EXPECT_EQ((std::vector<double>{2, 0, 0, 2, 0, 0}), Values(m));
    EXPECT_TRUE(m.bRelative);  // SetScale leaves the flag and centre
    m.SetScale(2, 3);
    EXPECT_EQ((std::vector<double>{2, 0, 0, 3, 0, 0}), Values(m));

    // A skew stores four values, without offsets; the off-diagonal one is the tangent of the
    // angle, 1 for 45 degrees.
    m.SetSkewX(45);
    ASSERT_EQ(4, m.values.GetSize());
    EXPECT_NEAR(1.0, m.values[2], 1e-12);
    EXPECT_EQ(0.0, m.values[1]);
    m.SetSkewY(45);
    ASSERT_EQ(4, m.values.GetSize());
    EXPECT_NEAR(1.0, m.values[1], 1e-12);
    EXPECT_EQ(0.0, m.values[2]);

    // The order is cos, sin, -sin, cos, followed by the offsets. Unlike scaling, a rotation sets
    // the centre.
    m.SetRotate(90, 10, 10);
    ASSERT_EQ(6, m.values.GetSize());
    EXPECT_NEAR(0.0, m.values[0], 1e-12);
    EXPECT_NEAR(1.0, m.values[1], 1e-12);
    EXPECT_NEAR(-1.0, m.values[2], 1e-12);
    EXPECT_NEAR(0.0, m.values[3], 1e-12);
    EXPECT_EQ(CZaraPoint(10, 10, 0), m.center);
}

TEST(ZaraTransformMatrix, TransformAboutTheCentre)
{
    CZaraTransformMatrix rot;
    rot.SetRotate(90, 10, 10);
    // Relative to the centre the point is (10, 0); the turn makes it (0, 10), and adding the
    // centre back gives (10, 20).
    ExpectPointNear(CZaraPoint(10, 20), rot.Transform(CZaraPoint(20, 10)));
    ExpectPointNear(CZaraPoint(10, 10), rot.Transform(CZaraPoint(10, 10)));  // the centre stays

    CZaraTransformMatrix skew;
    skew.SetSkewX(45);
    ExpectPointNear(CZaraPoint(3, 2), skew.Transform(CZaraPoint(1, 2)));  // four values: no shift
}

// Order matters. Translating by 5 and then doubling takes (1, 1) to (6, 1) and on to (12, 2);
// doubling first gives (2, 2) and then (7, 2).
TEST(ZaraTransformMatrix, ProductAppliesThisMatrixFirst)
{
    CZaraTransformMatrix m;
    m.SetTranslate(5, 0);
    CZaraTransformMatrix s;
    s.SetScale(2);
    m.Multiply(s);
    ExpectPointNear(CZaraPoint(12, 2), m.Transform(CZaraPoint(1, 1)));

    CZaraTransformMatrix s2;
    s2.SetScale(2);
    CZaraTransformMatrix t;
    t.SetTranslate(5, 0);
    s2.Multiply(t);
    ExpectPointNear(CZaraPoint(7, 2), s2.Transform(CZaraPoint(1, 1)));

    // A rotation about a centre composes like the point mapping does.
    CZaraTransformMatrix r;
    r.SetRotate(90, 10, 10);
    CZaraTransformMatrix r2;
    r2.SetRotate(90, 10, 10);
    const CZaraPoint p(20, 10);
    // The first turn takes (20, 10) to (10, 20), the second to (0, 10). The product must match,
    // although both matrices carry a centre of their own.
    const CZaraPoint twice = r2.Transform(r2.Transform(p));
    r.Multiply(r2);
    ExpectPointNear(twice, r.Transform(p));
    ExpectPointNear(CZaraPoint(0, 10), twice);
}

// The matrix combines a centred rotation, a skew and a shift, so the inverse must account for the
// centre and the offsets as well as the four linear values.
TEST(ZaraTransformMatrix, InverseUndoesTheMapping)
{
    CZaraTransformMatrix m;
    m.SetRotate(30, 4, -2);
    CZaraTransformMatrix sk;
    sk.SetSkewY(20);
    m.Multiply(sk);
    CZaraTransformMatrix tr;
    tr.SetTranslate(7, 9);
    m.Multiply(tr);

    CZaraTransformMatrix inv(m);
    ASSERT_TRUE(inv.Invert());
    const CZaraPoint pts[] = {CZaraPoint(0, 0), CZaraPoint(1, 2), CZaraPoint(-30, 12.5)};
    for (const CZaraPoint& p : pts) {
        // Both orders are checked, since the inverse must work before the mapping as well as after
        // it.
        ExpectPointNear(p, inv.Transform(m.Transform(p)));
        ExpectPointNear(p, m.Transform(inv.Transform(p)));
    }
    CZaraTransformMatrix product(m);
    product.Multiply(inv);
    const std::vector<double> v = Values(product);
    const double identity[] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(identity[i], v[i], 1e-9);

    CZaraTransformMatrix singular;
    singular.SetScale(0);  // sy follows sx: both 0
    // A failed Invert must leave the matrix as it was, so a copy is kept for comparison.
    const CZaraTransformMatrix before(singular);
    EXPECT_FALSE(singular.Invert());
    EXPECT_TRUE(singular == before);
}

}  // namespace
