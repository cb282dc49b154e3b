// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of the tuning window: that they show the update the window
// computed (after a slider moves too), the root locus of the chosen ratio
// and a click near it, the Nyquist plot's clipping, an unstable loop, and
// the requirements' regions and the stored designs as the charts draw them,
// and the envelope over drawn aircraft under the step response.
#include "app/chart/plane_chart_view.h"
#include "app/tuning/tuned_envelope.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/tuning/tuning_charts.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "app/work/run_gate.h"
#include "core/text/format_settings.h"
#include "core/uncertainty/response_envelope.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <complex>
#include <cstring>
#include <memory>

namespace pitchap::testing {
namespace {

const TFormatSettings Dot{'.', ','};

const TChartColumn* ColumnNamed(const TPlaneChartData& data, const QString& name) {
    for (const TChartColumn& column : data.columns)
        if (column.name == name)
            return &column;
    return nullptr;
}

const TChartCurve* CurveNamed(const TPlaneChartData& data, const QString& start) {
    for (const TChartCurve& curve : data.curves)
        if (curve.name.startsWith(start))
            return &curve;
    return nullptr;
}

// The envelope's area, there while it is on.
const TChartArea* EnvelopeArea(const TPlaneChartData& data) {
    for (const TChartArea& area : data.areas)
        if (area.name.startsWith(QStringLiteral("огибающая")))
            return &area;
    return nullptr;
}

// The band it draws, once its envelope has come.
bool HasBand(const TPlaneChartData& data) {
    const TChartArea* area = EnvelopeArea(data);
    return area != nullptr && !area->upper.isEmpty();
}

// The envelope of 500 aircraft drawn within ± spread % of the loop's
// coefficients with seed 1, flying its ratios, on one thread.
TResponseEnvelope CoreEnvelope(const TDesign& loop, double spread) {
    TMonteCarloSettings s;
    const double C[5] = {loop.C1, loop.C2, loop.C3, loop.C4, loop.C5};
    std::copy(C, C + 5, s.nominal);
    s.mu = loop.mu, s.iv = loop.iv, s.nu = loop.nu;
    s.spread_percent = spread;
    s.seed = 1;
    s.samples = 500;
    TMonteCarloProgress progress;
    return ComputeResponseEnvelope(s, progress).value();
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The band under the step response is the core's envelope of the loop, bit
// for bit, under the requirements' regions, and the chart's area series
// draws it.
void CheckBand(const TPlaneChartView* view, const TDesign& loop, double spread = 20) {
    const TPlaneChartData& data = view->Data();
    const TChartArea* band = EnvelopeArea(data);
    QVERIFY(band != nullptr);
    const QAreaSeries* series = nullptr;
    for (QAbstractSeries* s : view->chart()->series())
        if (s->name() == band->name)
            series = qobject_cast<const QAreaSeries*>(s);
    QVERIFY(series != nullptr);
    QCOMPARE(series->upperSeries()->points(), band->upper);
    QCOMPARE(series->lowerSeries()->points(), band->lower);
    QCOMPARE(band->name, QStringLiteral("огибающая"));
    QCOMPARE(&data.areas.front(), band); // the others are drawn over it
    QCOMPARE(data.areas.size(), 3u);
    const TResponseEnvelope e = CoreEnvelope(loop, spread);
    QCOMPARE(e.samples, 500u);
    QCOMPARE(band->upper.size(), static_cast<qsizetype>(TSampleArray::Count));
    QCOMPARE(band->lower.size(), static_cast<qsizetype>(TSampleArray::Count));
    for (int k = 1; k <= TSampleArray::Count; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const QPointF& high = band->upper[static_cast<qsizetype>(i)];
        const QPointF& low = band->lower[static_cast<qsizetype>(i)];
        QVERIFY2(SameBits(high.x(), SampleTime(k)) && SameBits(low.x(), SampleTime(k)),
                 qPrintable(QString::number(k)));
        QVERIFY2(SameBits(high.y(), e.highest[i]) && SameBits(low.y(), e.lowest[i]),
                 qPrintable(QString::number(k)));
    }
    // The envelope of drawn aircraft is wider than the nominal response.
    QVERIFY(e.lowest[1000] < e.highest[1000]);
}

bool HasMarkNamed(const TPlaneChartData& data, const QString& part) {
    for (const TChartMark& mark : data.marks)
        if (mark.name.contains(part))
            return true;
    return false;
}

class TuningChartsTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TTuningWindow* w_ = nullptr;
    TDesign designed_;

    TTuningChartTabs* Tabs() const { return ChartTabs(*w_); }

    // What the charts show is what the window's update holds.
    void CheckChartsShowTheUpdate() {
        const TTuningUpdate& u = *w_->Update();
        const TPlaneChartData& response = Tabs()->Response()->Data();
        const TChartColumn* exact = ColumnNamed(response, QStringLiteral("точное решение"));
        QVERIFY(exact != nullptr);
        QCOMPARE(exact->y.back(), (*u.analysis.exact)[TSampleArray::Count]);
        const TChartCurve* poles =
            CurveNamed(Tabs()->PoleMap()->Data(), QStringLiteral("настройка"));
        QVERIFY(poles != nullptr);
        QCOMPARE(poles->points.size(), 4);
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(poles->points[static_cast<qsizetype>(i)].x(), u.analysis.poles.poles[i].re);
            QCOMPARE(poles->points[static_cast<qsizetype>(i)].y(), u.analysis.poles.poles[i].im);
        }
        const TPlaneChartData& magnitude = Tabs()->BodeMagnitude()->Data();
        QCOMPARE(magnitude.x.size(), u.frequency_response.size());
        QCOMPARE(magnitude.columns.front().y[17], u.frequency_response[17].l_mag_db);
        const TChartCurve* nichols = CurveNamed(Tabs()->Nichols()->Data(), QStringLiteral("L(jω)"));
        QVERIFY(nichols != nullptr);
        QCOMPARE(nichols->points[200].y(), u.frequency_response[200].l_mag_db);
    }

    // Recomputes, and redraws the tabs behind the one in front too.
    void Redraw() {
        w_->Flush();
        Tabs()->ShowEveryTab();
    }

    // The step response's tab, with the envelope's switch over the chart.
    QWidget* ResponsePage() const { return Tabs()->Response()->parentWidget(); }

    void ShowTab(QWidget* page) {
        ChartTabWidget(*w_)->setCurrentWidget(page);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(StartWithMainWindow(p_));
        p_.KB->ComboBox1->setCurrentIndex(0);
        p_.KB->Button1->click();
        auto* launcher = p_.KB->findChild<TTuningLauncher*>();
        launcher->OpenAction()->trigger();
        w_ = launcher->Window();
        QVERIFY(QTest::qWaitForWindowExposed(w_, WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(w_->Update() != nullptr, WaitMs);
        designed_ = w_->Update()->design.loop;
    }

    void init() {
        w_->ResetAll();
        Tabs()->LocusSelector()->setCurrentIndex(0);
        Redraw();
    }

    // Every chart has data, and follows a slider.
    void followASliderChange() {
        for (TPlaneChartView* chart : Tabs()->Charts())
            QVERIFY(chart->HasData());
        CheckChartsShowTheUpdate();
        RatioRows(*w_)->Slider(TGearRatio::Mu)->setValue(300);
        Redraw();
        QVERIFY(w_->Update()->design.loop.mu < designed_.mu);
        CheckChartsShowTheUpdate();
        // |S| and |T| only when asked for.
        QVERIFY(ColumnNamed(Tabs()->BodeMagnitude()->Data(), QStringLiteral("|S(jω)|, дБ")) ==
                nullptr);
        Tabs()->SensitivitiesBox()->setChecked(true);
        Redraw();
        const std::vector<TFrequencyPoint>& f = w_->Update()->frequency_response;
        const TChartColumn* s =
            ColumnNamed(Tabs()->BodeMagnitude()->Data(), QStringLiteral("|S(jω)|, дБ"));
        const TChartColumn* t =
            ColumnNamed(Tabs()->BodeMagnitude()->Data(), QStringLiteral("|T(jω)|, дБ"));
        QVERIFY(s != nullptr && t != nullptr);
        QCOMPARE(s->y[100], f[100].s_mag_db);
        QCOMPARE(t->y[100], f[100].t_mag_db);
        Tabs()->SensitivitiesBox()->setChecked(false);
    }

    // The tab in front is redrawn at once, a tab behind when it comes to
    // the front.
    void tabsBehindFollowWhenShown() {
        ShowTab(ResponsePage());
        const QList<QPointF> before =
            CurveNamed(Tabs()->Nichols()->Data(), QStringLiteral("L(jω)"))->points;
        RatioRows(*w_)->Slider(TGearRatio::Iv)->setValue(800);
        w_->Flush();
        const TTuningUpdate& u = *w_->Update();
        QCOMPARE(
            ColumnNamed(Tabs()->Response()->Data(), QStringLiteral("точное решение"))->y.back(),
            (*u.analysis.exact)[TSampleArray::Count]);
        QCOMPARE(CurveNamed(Tabs()->Nichols()->Data(), QStringLiteral("L(jω)"))->points, before);
        ShowTab(Tabs()->Nichols());
        QCOMPARE(CurveNamed(Tabs()->Nichols()->Data(), QStringLiteral("L(jω)"))->points[200].y(),
                 u.frequency_response[200].l_mag_db);
        ShowTab(ResponsePage());
    }

    // The locus of the ratio chosen in the tab; a click on it sets that
    // ratio to the value of the locus point under the pointer, a click far
    // from it changes nothing.
    void locusOfTheChosenRatioAndAClickOnIt() {
        ShowTab(Tabs()->PoleMap()->parentWidget());
        Tabs()->LocusSelector()->setCurrentIndex(2);
        Redraw();
        const TRootLocus& locus = w_->Update()->root_locus;
        QCOMPARE(locus.ratio, TGearRatio::Nu);
        const TPlaneChartData map = Tabs()->PoleMap()->Data(); // a copy: a click redraws
        QCOMPARE(map.parameter_name, QStringLiteral("nu"));
        const TChartCurve& branch = map.curves.front();
        QCOMPARE(branch.points.size(), static_cast<qsizetype>(locus.points.size()));
        QCOMPARE(branch.parameter.back(), locus.end);

        QTRY_VERIFY_WITH_TIMEOUT(Tabs()->PoleMap()->isVisible(), WaitMs);
        QWidget* viewport = Tabs()->PoleMap()->viewport();
        // A point a third of the way along the branch that moves the most.
        std::size_t pick = 0;
        double longest = -1;
        for (std::size_t b = 0; b < 4; ++b) {
            const QList<QPointF>& points = map.curves[b].points;
            const QPointF span = points.back() - points.front();
            if (span.manhattanLength() > longest) {
                longest = span.manhattanLength();
                pick = b;
            }
        }
        const qsizetype index = map.curves[pick].points.size() / 3;
        const QPointF value_point = map.curves[pick].points[index];
        const QPointF at = Tabs()->PoleMap()->ViewportPointOf(value_point);
        QVERIFY(viewport->rect().contains(at.toPoint()));
        // Where each curve point lies before the click redraws the chart.
        std::vector<std::pair<double, QPointF>> placed;
        for (const TChartCurve& curve : map.curves)
            for (qsizetype i = 0; i < curve.points.size(); ++i)
                placed.emplace_back(curve.parameter[static_cast<std::size_t>(i)],
                                    Tabs()->PoleMap()->ViewportPointOf(curve.points[i]));
        // The readout over a locus point names the ratio's value there.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QVERIFY(Tabs()->PoleMap()->ReadoutVisible());
        QVERIFY2(Tabs()->PoleMap()->ReadoutText().contains(QStringLiteral("\nnu = ")),
                 qPrintable(Tabs()->PoleMap()->ReadoutText()));
        const QPoint click = (at + QPointF(2, 1)).toPoint();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, click);
        Redraw();
        const double chosen = w_->Update()->design.loop.nu;
        // The value of a locus point that lies under the click.
        bool found = false;
        for (const auto& [value, place] : placed)
            if (value == chosen)
                found = found || (place - QPointF(click)).manhattanLength() <= 4;
        QVERIFY2(found, qPrintable(QString::number(chosen, 'g', 17)));
        QVERIFY(chosen != designed_.nu);
        // The top left corner of the plot is far from the locus.
        const double before = w_->Update()->design.loop.nu;
        QVERIFY(!Tabs()->ClickPoleMap(QPointF(viewport->width() - 3, 3)));
        QCOMPARE(w_->Update()->design.loop.nu, before);
    }

    // |L| grows without bound as ω -> 0: the curve stops at the clip circle
    // and the chart says so.
    void nyquistIsClippedVisibly() {
        const TPlaneChartData& data = Tabs()->Nyquist()->Data();
        QVERIFY(Tabs()->NyquistNote().contains(QStringLiteral("обрезана")));
        QVERIFY(HasMarkNamed(data, QStringLiteral("1/Ms")));
        const TChartCurve* curve = CurveNamed(data, QStringLiteral("L(jω)"));
        QVERIFY(curve != nullptr);
        for (const TChartCurve& c : data.curves)
            for (const QPointF& p : c.points)
                QVERIFY(std::hypot(p.x(), p.y()) <= NyquistClipRadius * (1 + 1e-9));
        // It starts on the circle, at a frequency above the grid's first.
        QCOMPARE(std::hypot(curve->points.front().x(), curve->points.front().y()),
                 NyquistClipRadius);
        QVERIFY(curve->parameter.front() > w_->Update()->frequency_response.front().omega_rad_s);
        QVERIFY(CurveNamed(data, QStringLiteral("обрезано")) != nullptr);
        // The CSV holds a row per curve point: curve, ω, Re L, Im L.
        const QStringList rows =
            QString::fromStdString(Tabs()->Nyquist()->Csv()).split(QStringLiteral("\r\n"));
        QCOMPARE(rows.front(), QStringLiteral("curve,ω,Re L,Im L"));
        qsizetype points = 0;
        for (const TChartCurve& c : data.curves)
            points += c.points.size();
        QCOMPARE(rows.size(), points + 2); // the heading and the empty end
        QVERIFY(rows.contains(QStringLiteral("−1,,-1,0")));
    }

    // A ratio beyond its stability range: no robustness peaks, so no 1/Ms
    // circle; every chart still draws.
    void unstableLoop() {
        const std::vector<TStabilityInterval>& ranges = w_->Update()->RangesOf(TGearRatio::Iv);
        QVERIFY(!ranges.empty());
        const double beyond =
            std::isfinite(ranges.back().to) ? ranges.back().to * 2 : ranges.front().from - 1;
        w_->SetRatio(TGearRatio::Iv, beyond);
        Redraw();
        QVERIFY(!w_->Update()->analysis.poles.stable);
        QVERIFY(!w_->Update()->robustness);
        QVERIFY(!HasMarkNamed(Tabs()->Nyquist()->Data(), QStringLiteral("1/Ms")));
        for (TPlaneChartView* chart : Tabs()->Charts()) {
            QVERIFY(chart->HasData());
            QVERIFY(!chart->grab().isNull());
        }
        CheckChartsShowTheUpdate();
    }

    // The data alone: the requirements' regions of the step response, and
    // the stored designs drawn on the step response, Bode, Nyquist and
    // Nichols charts under their names.
    void requirementsAndStoredDesigns() {
        const TTuningUpdate& u = *w_->Update();
        TDesignRequirements q;
        q.overshoot_percent_max = 20;
        q.settling_time_5_s_max = 12;
        std::vector<TComparedDesign> stored;
        TTuningRequest request;
        request.design.loop = WithGearRatio(designed_, TGearRatio::Iv, designed_.iv * 3);
        stored.push_back({QStringLiteral("iv × 3"), UpdateTuning(request)});

        const TPlaneChartData response = TunedResponseData(u, nullptr, stored, q, Dot);
        QCOMPARE(response.areas.size(), 2u);
        // Above 1.2 until 12 s, then outside 0.95 … 1.05.
        const QList<QPointF>& upper_edge = response.areas[0].lower;
        QCOMPARE(upper_edge.front(), QPointF(0.0, 1.2));
        QVERIFY(upper_edge.contains(QPointF(12.0, 1.05)));
        QCOMPARE(response.areas[1].upper.front(), QPointF(12.0, 0.95));
        const TChartColumn* kept = ColumnNamed(response, QStringLiteral("iv × 3"));
        QVERIFY(kept != nullptr);
        QCOMPARE(kept->y[5000], (*stored[0].update.analysis.exact)[5001]);

        const TPlaneChartData magnitude = TuningBodeMagnitudeData(u, stored, false, Dot);
        const TChartColumn* bode = ColumnNamed(magnitude, QStringLiteral("iv × 3"));
        QVERIFY(bode != nullptr);
        QCOMPARE(bode->y[42], stored[0].update.frequency_response[42].l_mag_db);
        QVERIFY(ColumnNamed(TuningBodePhaseData(u, stored, Dot), QStringLiteral("iv × 3")) !=
                nullptr);
        QVERIFY(CurveNamed(NyquistData(u, stored, Dot), QStringLiteral("iv × 3")) != nullptr);
        QVERIFY(CurveNamed(NicholsData(u, stored, Dot), QStringLiteral("iv × 3")) != nullptr);

        // The damping region follows the requirement: its edge leaves the
        // origin at the angle acos(ζ) from the negative real axis.
        q.damping_ratio_min = 0.5;
        const TPlaneChartData map = TuningPoleMapData(u, u.analysis.poles, 1.0, 0.5, Dot);
        const QPointF edge = map.areas[0].lower.front();
        QVERIFY(edge.x() < 0);
        QVERIFY(std::fabs(edge.y() / -edge.x() - std::sqrt(3.0)) < 1e-9);
    }

    // Off at first, and then nothing is computed and the step response is
    // as without it; on, a band from the lowest to the highest h of the
    // drawn aircraft comes from the background, and goes when turned off.
    void envelopeOnAndOff() {
        ShowTab(ResponsePage());
        QVERIFY(!Tabs()->EnvelopeBox()->isChecked());
        QVERIFY(!Tabs()->Envelope()->Running());
        const TPlaneChartData before = Tabs()->Response()->Data();
        QVERIFY(EnvelopeArea(before) == nullptr);
        QCOMPARE(before.areas.size(), 2u);

        Tabs()->EnvelopeBox()->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(HasBand(Tabs()->Response()->Data()), WaitMs);
        CheckBand(Tabs()->Response(), w_->Update()->design.loop);
        QCOMPARE(Tabs()->EnvelopeBox()->text(),
                 QStringLiteral("Огибающая по разбросу: 500 самолетов, C1 … C5 ±20 %"));

        Tabs()->EnvelopeBox()->setChecked(false);
        const TPlaneChartData after = Tabs()->Response()->Data();
        QCOMPARE(after.areas.size(), before.areas.size());
        for (std::size_t i = 0; i < after.areas.size(); ++i) {
            QCOMPARE(after.areas[i].name, before.areas[i].name);
            QCOMPARE(after.areas[i].upper, before.areas[i].upper);
            QCOMPARE(after.areas[i].lower, before.areas[i].lower);
        }
        QCOMPARE(after.y_range.Min, before.y_range.Min);
        QCOMPARE(after.y_range.Max, before.y_range.Max);
        QCOMPARE(after.columns.size(), before.columns.size());
    }

    // While it is on, each change of the ratios (or of C1 … C5) drops the
    // band at once and brings the new aircraft's envelope; a burst of
    // changes ends with the envelope of the last.
    void envelopeFollowsTheSliders() {
        ShowTab(ResponsePage());
        Tabs()->EnvelopeBox()->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(HasBand(Tabs()->Response()->Data()), WaitMs);
        const QList<QPointF> designed_band = EnvelopeArea(Tabs()->Response()->Data())->upper;

        for (int position : {300, 320, 340}) {
            RatioRows(*w_)->Slider(TGearRatio::Mu)->setValue(position);
            w_->Flush();
            // The envelope of the old ratios is never drawn with the new.
            QVERIFY(EnvelopeArea(Tabs()->Response()->Data()) != nullptr);
            QVERIFY(!HasBand(Tabs()->Response()->Data()));
            QVERIFY(Tabs()->Envelope()->Running());
        }
        QTRY_VERIFY_WITH_TIMEOUT(HasBand(Tabs()->Response()->Data()), WaitMs);
        const TDesign loop = w_->Update()->design.loop;
        QVERIFY(loop.mu < designed_.mu);
        CheckBand(Tabs()->Response(), loop);
        QVERIFY(EnvelopeArea(Tabs()->Response()->Data())->upper != designed_band);

        TCoefficients C = loop;
        C.C3 *= 1.5;
        w_->SetCoefficients(C);
        w_->Flush();
        QVERIFY(!HasBand(Tabs()->Response()->Data()));
        QTRY_VERIFY_WITH_TIMEOUT(HasBand(Tabs()->Response()->Data()), WaitMs);
        QCOMPARE(w_->Update()->design.loop.C3, C.C3);
        CheckBand(Tabs()->Response(), w_->Update()->design.loop);
        w_->SetCoefficients(designed_);

        // The spread is the robustness check's, read at each redraw.
        RegimeTuning(*w_)->RobustnessSettings()->spread_percent = 10;
        RatioRows(*w_)->Slider(TGearRatio::Mu)->setValue(360);
        w_->Flush();
        QTRY_VERIFY_WITH_TIMEOUT(HasBand(Tabs()->Response()->Data()), WaitMs);
        CheckBand(Tabs()->Response(), w_->Update()->design.loop, 10);
        QVERIFY(Tabs()->EnvelopeBox()->text().endsWith(QStringLiteral("C1 … C5 ±10 %")));
        RegimeTuning(*w_)->RobustnessSettings()->spread_percent = 20;
        Tabs()->EnvelopeBox()->setChecked(false);
    }

    // Closing the window while an envelope is computed cancels it and ends
    // its thread; opened again, the window computes it anew.
    void closingWhileTheEnvelopeIsComputed() {
        ShowTab(ResponsePage());
        auto gate = std::make_shared<TRunGate>();
        Tabs()->Envelope()->SetRunGate(gate);
        Tabs()->EnvelopeBox()->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(gate->Arrivals() == 1, WaitMs);
        QVERIFY(Tabs()->Envelope()->Running());
        w_->close();
        QVERIFY(!Tabs()->Envelope()->Running());
        QTRY_VERIFY_WITH_TIMEOUT(Tabs()->Envelope()->Idle(), WaitMs);
        QVERIFY(!HasBand(Tabs()->Response()->Data()));

        gate->Allow(0);
        p_.KB->findChild<TTuningLauncher*>()->OpenAction()->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(w_, WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(HasBand(Tabs()->Response()->Data()), WaitMs);
        QCOMPARE(gate->Arrivals(), 2);
        CheckBand(Tabs()->Response(), w_->Update()->design.loop);
        Tabs()->Envelope()->SetRunGate(nullptr);
        Tabs()->EnvelopeBox()->setChecked(false);
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::TuningChartsTest)
#include "tuning_charts_test.moc"
