// SPDX-License-Identifier: GPL-3.0-or-later
// Axis ranges that scale to the data: round ticks for ordinary responses, and
// a usable range, never a crash or an endless tick list, for extreme ones.
#include "app/chart/axis_scaling.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

namespace pitchap {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Max = std::numeric_limits<double>::max();
constexpr double Subnormal = std::numeric_limits<double>::denorm_min();

class AxisScalingTest : public QObject {
    Q_OBJECT

private slots:
    // Ranges on round numbers with evenly spaced round ticks.
    void roundTicks_data() {
        QTest::addColumn<std::vector<double>>("data");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("ticks");
        QTest::newRow("step response") << std::vector{0.0, 0.0174, 1.0509, 1.0} << 0.0 << 1.5 << 4;
        QTest::newRow("time axis") << std::vector{0.0, 9999 * 0.01} << 0.0 << 100.0 << 6;
        QTest::newRow("negative") << std::vector{-3.2, -0.4} << -4.0 << 0.0 << 5;
        QTest::newRow("one value, zero") << std::vector{0.0} << -1.0 << 1.0 << 5;
        QTest::newRow("NaN and infinities are not drawn")
            << std::vector{NaN, 0.0, Inf, 1.0509, -Inf} << 0.0 << 1.5 << 4;
        QTest::newRow("no finite value") << std::vector{NaN, NaN, Inf} << 0.0 << 1.0 << 5;
        QTest::newRow("no value") << std::vector<double>{} << 0.0 << 1.0 << 5;
    }
    void roundTicks() {
        QFETCH(std::vector<double>, data);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, ticks);
        const TAxisRange range = AxisRangeForData(data);
        QCOMPARE(range.Min, min);
        QCOMPARE(range.Max, max);
        QCOMPARE(range.TickCount, ticks);
    }

    // Whatever the data, a finite range that holds every finite value, with
    // a small number of ticks.
    void extremeData_data() {
        QTest::addColumn<std::vector<double>>("data");
        QTest::newRow("one value") << std::vector{1.0};
        QTest::newRow("near 1E299") << std::vector{0.0, 1.2e299};
        QTest::newRow("largest doubles") << std::vector{-Max, Max};
        QTest::newRow("one largest double") << std::vector{Max};
        QTest::newRow("tiny span far from zero") << std::vector{1e20, 1e20 + 16384.0};
        QTest::newRow("two neighbouring doubles") << std::vector{1.0, std::nextafter(1.0, 2.0)};
        QTest::newRow("subnormal") << std::vector{Subnormal};
        QTest::newRow("subnormals") << std::vector{-Subnormal, Subnormal};
        QTest::newRow("huge and NaN") << std::vector{NaN, 1e300, -1e300};
    }
    void extremeData() {
        QFETCH(std::vector<double>, data);
        const TAxisRange range = AxisRangeForData(data);
        QVERIFY(std::isfinite(range.Min) && std::isfinite(range.Max));
        QVERIFY(range.Min < range.Max);
        QVERIFY(range.TickCount >= 2 && range.TickCount <= 21);
        for (double value : data) {
            // Values beyond 1E300 are shown at the edge of the range.
            if (!std::isfinite(value) || std::fabs(value) > 1e300)
                continue;
            QVERIFY2(range.Min <= value && value <= range.Max, qPrintable(QString::number(value)));
        }
    }
};

} // namespace
} // namespace pitchap

QTEST_APPLESS_MAIN(pitchap::AxisScalingTest)
#include "axis_scaling_test.moc"
