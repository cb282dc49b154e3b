// SPDX-License-Identifier: GPL-3.0-or-later
// What the charts of the analysis window hold, computed from a design
// without a window: the Bode diagram's marks with their figures, the
// responses with or without the Euler run, the regimes' responses, the
// histograms and the envelope of the parameter spread.
#include "app/analysis/analysis_charts.h"
#include "app/analysis/build_analysis.h"
#include "app/analysis/parameter_spread_charts.h"
#include "app/analysis/parameter_spread_work.h"
#include "core/analysis/regime_cross_table.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(pitchap::TFormatSettings)
Q_DECLARE_METATYPE(std::vector<double>)

namespace pitchap {
namespace {

const TFormatSettings Dot{'.', ','};
const TFormatSettings Comma{',', ' '};

// The design that Build makes of these coefficients.
TDesign DesignOf(const QList<double>& C) {
    const TCoefficients c{C[0], C[1], C[2], C[3], C[4]};
    const TGearRatios r = DesignGearRatios(c);
    return TDesign{c, {r.mu, r.iv, r.nu}};
}

TDesign RegimeDesign(int regime) {
    const double* C = FlightRegimes[static_cast<std::size_t>(regime)].C;
    return DesignOf({C[0], C[1], C[2], C[3], C[4]});
}

QStringList MarkNames(const TPlaneChartData& data) {
    QStringList names;
    for (const TChartMark& mark : data.marks)
        names << mark.name;
    return names;
}

QStringList ColumnNames(const TPlaneChartData& data) {
    QStringList names;
    for (const TChartColumn& column : data.columns)
        names << column.name;
    return names;
}

double Sum(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum;
}

class AnalysisChartsTest : public QObject {
    Q_OBJECT

private slots:
    // The marks of regime 0's Bode diagram name its crossover and its phase
    // margin with their figures, under the number format given.
    void bodeMarksNameTheirFigures_data() {
        QTest::addColumn<TFormatSettings>("format");
        QTest::addColumn<QString>("crossover");
        QTest::addColumn<QString>("phaseMargin");
        QTest::newRow("point") << Dot << "9.42 рад/с"
                               << "запас по фазе 81.29°";
        QTest::newRow("comma") << Comma << "9,42 рад/с"
                               << "запас по фазе 81,29°";
    }
    void bodeMarksNameTheirFigures() {
        QFETCH(TFormatSettings, format);
        QFETCH(QString, crossover);
        QFETCH(QString, phaseMargin);
        const TBuildAnalysis analysis = AnalyseBuild(RegimeDesign(0));
        const QString magnitude = MarkNames(BodeMagnitudeData(analysis, format)).join('|');
        const QString phase = MarkNames(BodePhaseData(analysis, format)).join('|');
        QVERIFY2(magnitude.contains(crossover), qPrintable(magnitude));
        QVERIFY2(phase.contains(crossover), qPrintable(phase));
        QVERIFY2(phase.contains(phaseMargin), qPrintable(phase));
        // A stable loop of regime 0 has no phase crossover: no gain margin.
        QVERIFY2(!magnitude.contains(QStringLiteral("запас по амплитуде")), qPrintable(magnitude));
    }

    // The exact response always; the Euler run and its difference from the
    // exact one only when the run completed.
    void responsesShowTheEulerRunWhenItCompleted_data() {
        QTest::addColumn<QList<double>>("coefficients");
        QTest::addColumn<QStringList>("columns");
        const QStringList all{"точное решение", "метод Эйлера", "Эйлер − точное (правая ось)"};
        QTest::newRow("regime 0") << QList<double>{0.762, 15.45, 2.83, 0.841, 0.309} << all;
        QTest::newRow("C3 = -2.83: unstable")
            << QList<double>{0.762, 15.45, -2.83, 0.841, 0.309} << all;
        QTest::newRow("C2 = 12620: the Euler step too large")
            << QList<double>{0.879, 12620, 2504, 1.41, 0.356} << QStringList{"точное решение"};
    }
    void responsesShowTheEulerRunWhenItCompleted() {
        QFETCH(QList<double>, coefficients);
        QFETCH(QStringList, columns);
        const TPlaneChartData data = EulerAndExactData(AnalyseBuild(DesignOf(coefficients)));
        QCOMPARE(ColumnNames(data), columns);
        QCOMPARE(data.right_range.has_value(), columns.size() == 3);
        for (const TChartColumn& column : data.columns)
            QCOMPARE(column.y.size(), data.x.size());
    }

    // The eight regimes' own Euler runs, named by their number and regime.
    void regimeResponses() {
        const TRegimeCrossTable table = ComputeRegimeCrossTable();
        const TPlaneChartData data = RegimeResponsesData(table);
        QCOMPARE(data.columns.size(), std::size_t{8});
        QCOMPARE(data.columns.front().name, QStringLiteral("0: H=0,4км, V=88.89м/c"));
        QCOMPARE(data.columns.back().name, QStringLiteral("7: H=0,4км, V=50м/c"));
        QCOMPARE(data.x.size(), std::size_t{TSampleArray::Count});
        for (std::size_t i = 0; i < data.columns.size(); ++i) {
            const TSampleArray& h = *table.regimes[i].response;
            QVERIFY(
                std::equal(h.begin(), h.end(), data.columns[i].y.begin(), data.columns[i].y.end()));
        }
    }

    // Each value counted once, in a bin between the lowest and the highest
    // value; the steps' edges ascend.
    void histogramCountsEveryValue_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<std::size_t>("bins");
        QTest::newRow("none") << std::vector<double>{} << std::size_t{0};
        QTest::newRow("all equal") << std::vector<double>{2.5, 2.5, 2.5} << std::size_t{1};
        QTest::newRow("four") << std::vector<double>{4.0, 1.0, 3.0, 2.0} << std::size_t{2};
        std::vector<double> many;
        for (int i = 0; i < 5000; ++i)
            many.push_back((i * 7919) % 1000 * 0.01);
        QTest::newRow("5000: at most 40 bins") << many << std::size_t{40};
    }
    void histogramCountsEveryValue() {
        QFETCH(std::vector<double>, values);
        QFETCH(std::size_t, bins);
        const TPlaneChartData data = HistogramData(values, QStringLiteral("Образцов"));
        QCOMPARE(ColumnNames(data), QStringList{"Образцов"});
        const std::vector<double>& y = data.columns.front().y;
        QCOMPARE(data.x.size(), 2 * bins);
        QCOMPARE(y.size(), 2 * bins);
        double counted = 0;
        for (std::size_t b = 0; b < bins; ++b) {
            QCOMPARE(y[2 * b], y[2 * b + 1]);
            counted += y[2 * b];
        }
        QCOMPARE(counted, static_cast<double>(values.size()));
        QVERIFY(std::is_sorted(data.x.begin(), data.x.end()));
        if (bins > 1) {
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            QCOMPARE(data.x.front(), *low);
            QCOMPARE(data.x.back(), *high);
        }
    }

    // The lowest and highest h over the samples, then the nominal response,
    // each over the whole run; what a run did not give is left out.
    void envelopeShowsWhatTheRunGave_data() {
        QTest::addColumn<bool>("samples");
        QTest::addColumn<bool>("nominal");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<double>>("levels"); // of each column
        QTest::newRow("both") << true << true
                              << QStringList{"наименьшее h", "наибольшее h", "номинал"}
                              << QList<double>{0.5, 1.5, 1.0};
        QTest::newRow("no sample settled")
            << false << true << QStringList{"номинал"} << QList<double>{1.0};
        QTest::newRow("the nominal run failed")
            << true << false << QStringList{"наименьшее h", "наибольшее h"}
            << QList<double>{0.5, 1.5};
    }
    void envelopeShowsWhatTheRunGave() {
        QFETCH(bool, samples);
        QFETCH(bool, nominal);
        QFETCH(QStringList, columns);
        QFETCH(QList<double>, levels);
        TSpreadResult result;
        if (samples) {
            result.envelope.samples = 3;
            result.envelope.lowest.assign(TSampleArray::Count, 0.5);
            result.envelope.highest.assign(TSampleArray::Count, 1.5);
        }
        if (nominal) {
            auto h = std::make_shared<TSampleArray>();
            for (int k = 1; k <= TSampleArray::Count; ++k)
                (*h)[k] = 1.0;
            result.nominal = h;
        }
        const TPlaneChartData data = EnvelopeData(result);
        QCOMPARE(ColumnNames(data), columns);
        QCOMPARE(data.x.size(), std::size_t{TSampleArray::Count});
        QCOMPARE(data.x.front(), SampleTime(1));
        for (qsizetype i = 0; i < levels.size(); ++i) {
            const std::vector<double>& y = data.columns[static_cast<std::size_t>(i)].y;
            QCOMPARE(y.size(), data.x.size());
            QCOMPARE(Sum(y), levels[i] * TSampleArray::Count);
        }
    }
};

} // namespace
} // namespace pitchap

QTEST_APPLESS_MAIN(pitchap::AnalysisChartsTest)
#include "analysis_charts_test.moc"
