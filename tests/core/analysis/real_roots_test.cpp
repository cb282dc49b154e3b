// SPDX-License-Identifier: GPL-3.0-or-later
// Real roots of small polynomials isolated through their derivatives:
// polynomials built from known roots, including close, widely scaled,
// double and non-positive ones. Beside them, the complex roots through the
// eigenvalue solver, whose coefficients that are no finite numbers give NaN
// roots instead of whatever the solver left behind when it did not converge.
#include "core/analysis/polynomial_roots.h"
#include "core/analysis/real_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

namespace pitchap {
namespace {

// lead * (x - r1) * (x - r2) * ... times (x^2 + 1) per `pairs`.
TSmallPolynomial FromRoots(const std::vector<double>& roots, int pairs = 0, double lead = 1.0) {
    TSmallPolynomial p;
    p.c[0] = lead;
    auto times = [&](std::vector<double> factor) { // lowest power first
        TSmallPolynomial q;
        q.degree = p.degree + static_cast<int>(factor.size()) - 1;
        for (int i = 0; i <= p.degree; ++i)
            for (std::size_t j = 0; j < factor.size(); ++j)
                q.c[static_cast<std::size_t>(i) + j] +=
                    p.c[static_cast<std::size_t>(i)] * factor[j];
        p = q;
    };
    for (double r : roots)
        times({-r, 1.0});
    for (int k = 0; k < pairs; ++k)
        times({1.0, 0.0, 1.0});
    return p;
}

struct TRootCase {
    std::string name;
    TSmallPolynomial p;
    std::vector<double> positive; // expected, increasing
};

TEST(RealRoots, FindsEveryPositiveRootOfKnownPolynomials) {
    const std::vector<TRootCase> cases = {
        {"quartic with four", FromRoots({1, 2, 3, 4}), {1, 2, 3, 4}},
        {"negative and zero roots left out", FromRoots({-3, 0, 0.5, 7}), {0.5, 7}},
        {"one positive root (Descartes)", FromRoots({-1, -2, 5}, 0, -2.0), {5}},
        {"no real root", FromRoots({}, 2), {}},
        {"complex pair beside real ones", FromRoots({0.25, 9}, 1), {0.25, 9}},
        {"close pair", FromRoots({1.0, 1.0 + 1e-6, 3}), {1.0, 1.0 + 1e-6, 3}},
        {"six decades apart", FromRoots({1e-3, 1, 1e3}), {1e-3, 1, 1e3}},
        {"degree 8", FromRoots({0.1, 0.2, 0.5, 1, 2, 5, 10, 20}), {0.1, 0.2, 0.5, 1, 2, 5, 10, 20}},
        {"double root where the derivative vanishes exactly", FromRoots({2, 2, 5}), {2, 5}},
        {"constant", FromRoots({}, 0, 3.0), {}},
    };
    for (const TRootCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRealRoots roots = PositiveRealRoots(c.p);
        ASSERT_EQ(roots.count, static_cast<int>(c.positive.size()));
        for (int i = 0; i < roots.count; ++i) {
            const double expected = c.positive[static_cast<std::size_t>(i)];
            // A close pair is ill-conditioned: its roots move by about
            // sqrt(eps) * the gap's scale.
            EXPECT_NEAR(roots.x[static_cast<std::size_t>(i)], expected, 1e-9 * expected)
                << std::hexfloat << roots.x[static_cast<std::size_t>(i)];
        }
    }
}

TEST(RealRoots, KeepsToTheOpenInterval) {
    const TSmallPolynomial p = FromRoots({-2, 1, 3, 6});
    const TRealRoots roots = RealRootsBetween(p, 1.0, 6.0); // the ends are roots
    ASSERT_EQ(roots.count, 1);
    EXPECT_NEAR(roots.x[0], 3.0, 1e-12);
    EXPECT_EQ(RealRootsBetween(p, -10.0, 10.0).count, 4);
    EXPECT_EQ(RealRootsBetween(p, 4.0, 4.0).count, 0);
}

TEST(PolynomialRoots, KnownRootsComeBack) {
    // 2 - 3x + x^2 = (x - 1)(x - 2), lowest power first
    std::vector<std::complex<double>> roots = PolynomialRoots({2.0, -3.0, 1.0});
    ASSERT_EQ(roots.size(), 2u);
    std::sort(roots.begin(), roots.end(), [](auto a, auto b) { return a.real() < b.real(); });
    EXPECT_NEAR(roots[0].real(), 1.0, 1e-12);
    EXPECT_NEAR(roots[1].real(), 2.0, 1e-12);
    EXPECT_EQ(roots[0].imag(), 0.0);
}

TEST(PolynomialRoots, CoefficientsThatAreNoFiniteNumbersGiveNanRoots) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TPolynomial& q : {TPolynomial{1.0, inf, 2.0, 1.0, 1.0}, TPolynomial{-inf, 1.0, 1.0},
                                 TPolynomial{1.0, nan, 1.0, 1.0}}) {
        const std::vector<std::complex<double>> roots = PolynomialRoots(q);
        ASSERT_EQ(roots.size(), q.size() - 1);
        for (const std::complex<double>& r : roots)
            EXPECT_TRUE(std::isnan(r.real()) && std::isnan(r.imag())) << r;
    }
}

} // namespace
} // namespace pitchap
