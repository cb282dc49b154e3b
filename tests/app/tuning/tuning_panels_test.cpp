// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window's panels: the requirements (kept in the user's settings,
// checked again at once), C1 … C5 as a changed aircraft, the stored designs
// (ten at most, kept across a restart, put back on the sliders), the eight
// regimes, "Сохранить…" (both files as the main window writes them, or
// neither) and the tuning for all regimes on its own thread (its result on
// the sliders and in the stored designs, its progress on the bar, a cancel,
// a close and a new Build while it runs). The user's settings live in the test's temporary home.
#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/tuning/coefficient_panel.h"
#include "app/tuning/regime_tuning_work.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/requirement_texts.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/schedule_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/number_qtext.h"
#include "app/work/run_gate.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/text/format_settings.h"
#include "core/text/number_text.h"
#include "core/tuning/robust_tuning.h"
#include "reference_files.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pitchap::testing {
namespace {

const TFormatSettings Dot{'.', ','};

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameRatios(const TGearRatios& a, const TGearRatios& b) {
    return SameBits(a.mu, b.mu) && SameBits(a.iv, b.iv) && SameBits(a.nu, b.nu);
}

// The same draws met the requirements, and missed each of them, as often.
bool SameShares(const std::vector<TRegimeRobustness>& a, const std::vector<TRegimeRobustness>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].regime != b[i].regime || a[i].samples != b[i].samples ||
            a[i].meeting != b[i].meeting || a[i].missed != b[i].missed ||
            !SameBits(a[i].share_percent, b[i].share_percent))
            return false;
    return true;
}

std::size_t At(TRequirement r) {
    return static_cast<std::size_t>(r);
}

class TuningPanelsTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;

    TTuningWindow* Window() const { return p_.KB->findChild<TTuningLauncher*>()->Window(); }

    // Regime 0 built and the tuning window open on it, every control at the
    // Build's values.
    TTuningWindow* Regime0() {
        p_.KB->ComboBox1->setCurrentIndex(0);
        p_.KB->Button1->click();
        TTuningWindow* w = Window();
        w->ResetAll();
        CoefficientPanel(*w)->ResetButton()->click();
        w->Flush();
        return w;
    }

    // Picks how "Подобрать для всех режимов" tunes, as the user does.
    static void Choose(TTuningWindow* w, bool robust, bool per_regime) {
        RegimeTuning(*w)->RobustChoice()->setCurrentIndex(robust ? 1 : 0);
        RegimeTuning(*w)->SetsChoice()->setCurrentIndex(per_regime ? 1 : 0);
    }

    static void Edit(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
    }

    // Clicks "Подобрать для всех режимов" and waits for the end of the run.
    static bool TuneAndWait(TTuningWindow* w) {
        QSignalSpy finished(RegimeTuning(*w), &TRegimeTuningSection::Finished);
        RegimeTuning(*w)->Button()->click();
        if (!RegimeTuning(*w)->Running() || RegimeTuning(*w)->Button()->isEnabled())
            return false;
        return finished.count() > 0 || finished.wait(WaitMs);
    }

    // A gate that holds the run before each stage until the test lets it
    // go on or the run is cancelled; the run is let go at the end of the
    // scope whatever happens.
    class THeldStages {
    public:
        std::shared_ptr<TRunGate> Gate() const { return gate_; }
        void Allow(TRegimeTuningStage stage) { gate_->Allow(static_cast<int>(stage)); }
        bool Reached(TRegimeTuningStage stage) const {
            return gate_->Reached() == static_cast<int>(stage);
        }
        ~THeldStages() { Allow(TRegimeTuningStage::Robustness); }

    private:
        // Shared with the run, which may outlive the scope.
        std::shared_ptr<TRunGate> gate_ = std::make_shared<TRunGate>();
    };

private slots:
    void initTestCase() {
        QVERIFY(StartWithMainWindow(p_));
        p_.KB->findChild<TTuningLauncher*>()->OpenAction()->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(Window(), WaitMs));
    }

    // A stricter overshoot limit fails regime 0's 5.09 % at once; wrong text
    // keeps the limit; a new window reads the limits back; the reset returns
    // to the defaults.
    void requirementsAreCheckedAtOnceAndKept() {
        TTuningWindow* w = Regime0();
        TRequirementsPanel* panel = RequirementsPanel(*w);
        TCopyableTable* figures = w->findChild<TCopyableTable*>(QStringLiteral("tuningFigures"));
        QCOMPARE(figures->item(0, 3)->text(), QStringLiteral("✓ да"));

        Edit(panel->Field(TRequirement::Overshoot), QStringLiteral("4.5"));
        QCOMPARE(w->Requirements().overshoot_percent_max, 4.5);
        QCOMPARE(figures->item(0, 2)->text(), QStringLiteral("≤ 4.5"));
        QCOMPARE(figures->item(0, 3)->text(), QStringLiteral("✗ нет"));
        QVERIFY(figures->CellMarked(0, 3));

        for (const QString& wrong :
             {QStringLiteral("abc"), QStringLiteral("4,5"), QStringLiteral("inf"), QString()}) {
            Edit(panel->Field(TRequirement::PhaseMargin), wrong);
            QVERIFY2(!panel->Message(TRequirement::PhaseMargin)->text().isEmpty(),
                     qPrintable(wrong));
            QCOMPARE(w->Requirements().phase_margin_deg_min, 45.0);
        }
        Edit(panel->Field(TRequirement::PhaseMargin), QStringLiteral("-1e3"));
        QVERIFY(panel->Message(TRequirement::PhaseMargin)->text().isEmpty());

        {
            TTuningWindow restarted;
            QCOMPARE(restarted.Requirements().overshoot_percent_max, 4.5);
            QCOMPARE(restarted.Requirements().phase_margin_deg_min, -1000.0);
            QCOMPARE(RequirementsPanel(restarted)->Field(TRequirement::Overshoot)->text(),
                     QStringLiteral("4.5"));
        }
        panel->ResetButton()->click();
        QCOMPARE(figures->item(0, 3)->text(), QStringLiteral("✓ да"));
        TTuningWindow restarted;
        QCOMPARE(restarted.Requirements().overshoot_percent_max,
                 TDesignRequirements{}.overshoot_percent_max);
        QCOMPARE(restarted.Requirements().phase_margin_deg_min,
                 TDesignRequirements{}.phase_margin_deg_min);
    }

    // The plant changes, the tuned ratios and the Build's design stay.
    void coefficientsChangeTheAircraftOnly() {
        TTuningWindow* w = Regime0();
        w->SetRatio(TGearRatio::Mu, 2.0);
        const TTunedDesign before = w->Update()->design;
        QSlider* c3 = CoefficientPanel(*w)->Slider(2);
        c3->setValue(c3->maximum()); // + 50 %
        w->Flush();
        const TTunedDesign after = w->Update()->design;
        QCOMPARE(after.loop.C3, FlightRegimes[0].C[2] * 1.5);
        QCOMPARE(after.loop.C1, FlightRegimes[0].C[0]);
        QCOMPARE(after.loop.mu, 2.0);
        QCOMPARE(after.loop.iv, before.loop.iv);
        QCOMPARE(after.designed.mu, before.designed.mu);
        QVERIFY(w->Update()->analysis.exact_metrics.overshoot_percent !=
                AnalyseDesign(before.loop).exact_metrics.overshoot_percent);

        CoefficientPanel(*w)->ResetButton()->click();
        w->Flush();
        QCOMPARE(w->Update()->design.loop.C3, FlightRegimes[0].C[2]);
        QCOMPARE(w->Update()->design.loop.mu, 2.0);
    }

    // Ten designs, each drawn and compared; the eleventh refused with a word;
    // renamed in the list; after a restart the same ten, one put back on the
    // sliders; one deleted.
    void storedDesignsAreKeptAndPutBack() {
        TTuningWindow* w = Regime0();
        TStoredDesignsPanel* stored = StoredDesigns(*w);
        const double designed_mu = w->Update()->design.designed.mu;
        for (int i = 1; i <= 10; ++i) {
            w->SetRatio(TGearRatio::Mu, designed_mu * i / 4);
            CoefficientPanel(*w)->Slider(0)->setValue(i);
            w->Flush();
            QVERIFY(w->Remember());
        }
        QCOMPARE(w->ComparedDesigns().size(), std::size_t{10});
        QCOMPARE(w->ComparedDesigns()[3].update.design.loop.mu, designed_mu);
        QCOMPARE(w->ComparedDesigns()[3].name, QStringLiteral("Проект 4"));
        QCOMPARE(stored->Table()->columnCount(), 2 + 1 + 10);

        stored->RememberButton()->click();
        QCOMPARE(w->ComparedDesigns().size(), std::size_t{10});
        QVERIFY(stored->Message()->text().contains(QStringLiteral("полон")));
        QCOMPARE(TableTabWidget(*w)->currentWidget(), stored);

        stored->List()->item(3)->setText(QStringLiteral("  мягкий\tвариант "));
        QCOMPARE(w->ComparedDesigns()[3].name, QStringLiteral("мягкий вариант"));
        QCOMPARE(stored->Table()->horizontalHeaderItem(2 + 1 + 3)->text(),
                 QStringLiteral("мягкий вариант"));
        stored->List()->item(3)->setText(QStringLiteral(" \t"));
        QCOMPARE(stored->List()->item(3)->text(), QStringLiteral("мягкий вариант"));
        QCOMPARE(w->ComparedDesigns()[3].name, QStringLiteral("мягкий вариант"));
        // A name of its own, numbered from 2 once taken.
        QCOMPARE(stored->FreeName(QStringLiteral("мягкий вариант"), false),
                 QStringLiteral("мягкий вариант 2"));
        QCOMPARE(stored->FreeName(QStringLiteral("Все режимы"), false),
                 QStringLiteral("Все режимы"));

        const TStoredDesign kept = stored->Designs().Items()[7];
        const TTunedDesign& t = w->Update()->design;
        const TDesign built{FlightRegimes[0].C[0], FlightRegimes[0].C[1], FlightRegimes[0].C[2],
                            FlightRegimes[0].C[3], FlightRegimes[0].C[4], t.designed.mu,
                            t.designed.iv,         t.designed.nu};
        {
            TTuningWindow restarted;
            restarted.SetDesign(built);
            const auto& items = StoredDesigns(restarted)->Designs().Items();
            QCOMPARE(items.size(), std::size_t{10});
            QCOMPARE(QString::fromStdString(items[3].name), QStringLiteral("мягкий вариант"));
            QCOMPARE(restarted.ComparedDesigns().size(), std::size_t{10});

            restarted.PutBack(7);
            restarted.Flush();
            const TDesign& d = restarted.Update()->design.loop;
            QCOMPARE(d.mu, kept.design.mu);
            QCOMPARE(d.C1, kept.design.C1);
            QCOMPARE(d.C1, FlightRegimes[0].C[0] * (1 + 4.0 / 100)); // 8 steps
            QCOMPARE(RatioRows(restarted)->Field(TGearRatio::Mu)->text(),
                     QString::fromStdString(FloatToStr(kept.design.mu, Dot)));
            QCOMPARE(CoefficientPanel(restarted)->Slider(0)->value(), 8);
            QVERIFY(RatioRows(restarted)->Slider(TGearRatio::Mu)->value() >
                    TRatioRows::SliderSteps / 2);
        }

        stored->List()->setCurrentRow(0);
        stored->RemoveButton()->click();
        QCOMPARE(w->ComparedDesigns().size(), std::size_t{9});
        QCOMPARE(w->ComparedDesigns()[2].name, QStringLiteral("мягкий вариант"));
        QVERIFY(w->Remember());
        QCOMPARE(w->ComparedDesigns().back().name, QStringLiteral("Проект 1"));
        TTuningWindow restarted;
        QCOMPARE(StoredDesigns(restarted)->Designs().Items().size(), std::size_t{10});
    }

    // A row per regime; regime 0's own ratios meet every requirement there;
    // the chart holds the eight responses.
    void regimesFlyTheTunedRatios() {
        TTuningWindow* w = Regime0();
        TableTabWidget(*w)->setCurrentIndex(TableTabWidget(*w)->count() - 1);
        TRegimesPanel* regimes = Regimes(*w);
        QTRY_COMPARE_WITH_TIMEOUT(regimes->Table()->rowCount(), 8, WaitMs);
        QCOMPARE(regimes->Table()->item(0, 10)->text(), QStringLiteral("✓ да"));
        QCOMPARE(regimes->Flights()[5].design.loop.C2, FlightRegimes[5].C[1]);
        QCOMPARE(regimes->Flights()[5].design.loop.mu, w->Update()->design.loop.mu);
        QCOMPARE(regimes->Chart()->Data().columns.size(), std::size_t{8});

        // Tripled iv breaks the peak command everywhere; the table follows at once.
        w->SetRatio(TGearRatio::Iv, w->Update()->design.designed.iv * 3);
        w->Flush();
        for (int row = 0; row < 8; ++row)
            QVERIFY(regimes->Table()->CellMarked(
                row, 2 + static_cast<int>(At(TRequirement::PeakCommand))));
        QVERIFY(regimes->Table()->Text().count(QLatin1Char('\n')) >= 8);
        w->ResetAll();
        w->Flush();
    }

    // The result on the sliders, in the stored designs and in the regimes'
    // table with its robustness, its figures those of the regimes' own
    // flights; requirements no set meets named per regime, a full list said.
    void tuningForAllRegimesLandsOnSlidersAndStoredDesigns() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        TStoredDesignsPanel* stored = StoredDesigns(*w);
        while (stored->Designs().Items().size() < TStoredDesigns::Capacity)
            QVERIFY(w->Remember());

        // An impossible delay margin, and the list full.
        Edit(RequirementsPanel(*w)->Field(TRequirement::DelayMargin), QStringLiteral("1000"));
        QVERIFY(TuneAndWait(w));
        QVERIFY(RegimeTuning(*w)->Result().has_value());
        QVERIFY(!RegimeTuning(*w)->Result()->meets);
        w->Flush();
        QCOMPARE(w->Update()->design.loop.mu, RegimeTuning(*w)->Result()->ratios.mu);
        const QString note = RegimeTuning(*w)->Note()->text();
        QVERIFY2(note.contains(QStringLiteral("режим 0 — ")) &&
                     note.contains(QStringLiteral("режим 3 — ")) &&
                     note.contains(QStringLiteral("Запас по запаздыванию")) &&
                     note.contains(QStringLiteral("полон")),
                 qPrintable(note));
        QVERIFY(stored->Message()->text().contains(QStringLiteral("полон")));
        QCOMPARE(stored->Designs().Items().size(), TStoredDesigns::Capacity);
        RequirementsPanel(*w)->ResetButton()->click();

        // Room for it.
        stored->List()->setCurrentRow(0);
        stored->RemoveButton()->click();
        QVERIFY(TuneAndWait(w));
        QVERIFY(RegimeTuning(*w)->Button()->isEnabled());
        QVERIFY(!RegimeTuning(*w)->Progress()->isVisible());
        const TRegimeTuning t = RegimeTuning(*w)->Result().value();
        w->Flush();
        const TDesign& d = w->Update()->design.loop;
        QCOMPARE(d.mu, t.ratios.mu);
        QCOMPARE(d.iv, t.ratios.iv);
        QCOMPARE(d.nu, t.ratios.nu);
        QCOMPARE(d.C1, FlightRegimes[0].C[0]);
        QCOMPARE(RatioRows(*w)->Field(TGearRatio::Nu)->text(), NumberText(t.ratios.nu, Dot));
        const TStoredDesign& kept = stored->Designs().Items().back();
        QCOMPARE(QString::fromStdString(kept.name), QStringLiteral("Все режимы"));
        QCOMPARE(kept.design.iv, t.ratios.iv);
        QCOMPARE(w->ComparedDesigns().back().name, QStringLiteral("Все режимы"));

        TRegimesPanel* regimes = Regimes(*w);
        QTRY_COMPARE_WITH_TIMEOUT(regimes->Flights().size(), std::size_t{8}, WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(regimes->Flights()[3].design.loop.nu, t.ratios.nu, WaitMs);
        QCOMPARE(t.figures[1].regime, 3);
        QCOMPARE(t.figures[1].metrics.overshoot_percent,
                 regimes->Flights()[3].euler_metrics.overshoot_percent);
        QCOMPARE(t.figures[1].metrics.settling_time_5_s,
                 regimes->Flights()[3].euler_metrics.settling_time_5_s);
        const int robust = 1;
        QVERIFY(!regimes->Table()->item(0, robust)->text().isEmpty());
        QVERIFY(!regimes->Table()->item(3, robust)->text().isEmpty());
        QVERIFY(regimes->Table()->item(1, robust)->text().isEmpty());
        // Other ratios: the shares no longer belong to them.
        w->SetRatio(TGearRatio::Mu, t.ratios.mu * 2);
        w->Flush();
        QVERIFY(regimes->Table()->item(0, robust)->text().isEmpty());
        w->ResetAll();
        w->Flush();
    }

    // The bar runs from 0 to a fixed end: the search's share first, then the
    // robustness check's, never back; the note names the stage.
    void tuningProgressGrowsOnTheBar() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        QProgressBar* bar = RegimeTuning(*w)->Progress();
        QSignalSpy values(bar, &QProgressBar::valueChanged);
        QSignalSpy finished(RegimeTuning(*w), &TRegimeTuningSection::Finished);
        {
            THeldStages held;
            RegimeTuning(*w)->SetGate(held.Gate());
            RegimeTuning(*w)->Button()->click();
            RegimeTuning(*w)->SetGate(nullptr);
            QVERIFY(RegimeTuning(*w)->Running());
            QVERIFY(bar->isVisible());
            QCOMPARE(bar->minimum(), 0);
            QVERIFY(bar->maximum() > 0);
            const int half = bar->maximum() / 2;
            QTRY_VERIFY_WITH_TIMEOUT(held.Reached(TRegimeTuningStage::Tuning), WaitMs);
            QCOMPARE(bar->value(), 0);
            QVERIFY(RegimeTuning(*w)->Note()->text().contains(QStringLiteral("подбор")));

            // The search done, the robustness check not yet begun (a search
            // that spends its whole budget fills its half before then).
            held.Allow(TRegimeTuningStage::Tuning);
            QTRY_VERIFY_WITH_TIMEOUT(held.Reached(TRegimeTuningStage::Robustness), WaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(
                RegimeTuning(*w)->Note()->text().contains(QStringLiteral("проверка устойчивости")),
                WaitMs);
            QCOMPARE(bar->value(), half);
            QVERIFY(RegimeTuning(*w)->Running());
        }
        QVERIFY(finished.count() > 0 || finished.wait(WaitMs));
        QVERIFY(RegimeTuning(*w)->Result().has_value());
        QVERIFY(!bar->isVisible());
        QVERIFY(values.size() >= 1);
        for (qsizetype i = 1; i < values.size(); ++i)
            QVERIFY2(values[i - 1][0].toInt() <= values[i][0].toInt(),
                     qPrintable(QStringLiteral("%1 then %2")
                                    .arg(values[i - 1][0].toInt())
                                    .arg(values[i][0].toInt())));
        QVERIFY(values.back()[0].toInt() <= bar->maximum());
        w->ResetAll();
        w->Flush();
    }

    // "Отменить", a new Build and closing the window each end a run without
    // a result and leave the sliders as they were, also while the run waits
    // in its gate; a window destroyed while its run is held there ends it.
    void tuningIsCancelledByCancelBuildAndClose() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        const double mu = w->Update()->design.loop.mu;
        const std::size_t kept = StoredDesigns(*w)->Designs().Items().size();
        struct Case {
            const char* name;
            std::function<void()> stop;
        };
        const Case cases[] = {
            {"cancel", [w] { RegimeTuning(*w)->CancelButton()->click(); }},
            {"build", [this] { p_.KB->Button1->click(); }},
            {"close", [w] { w->close(); }},
        };
        for (const Case& c : cases) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w, WaitMs));
            QSignalSpy finished(RegimeTuning(*w), &TRegimeTuningSection::Finished);
            THeldStages held; // never let go: only the stop ends the run
            RegimeTuning(*w)->SetGate(held.Gate());
            RegimeTuning(*w)->Button()->click();
            QVERIFY2(RegimeTuning(*w)->Running(), c.name);
            QVERIFY(!RegimeTuning(*w)->Button()->isEnabled());
            QVERIFY(RegimeTuning(*w)->Progress()->isVisible());
            QVERIFY(RegimeTuning(*w)->CancelButton()->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(held.Reached(TRegimeTuningStage::Tuning), WaitMs);
            c.stop();
            QVERIFY2(finished.count() > 0 || finished.wait(WaitMs), c.name);
            QVERIFY2(!RegimeTuning(*w)->Running(), c.name);
            QVERIFY(!RegimeTuning(*w)->Result().has_value());
            QVERIFY(RegimeTuning(*w)->Button()->isEnabled());
            QVERIFY(RegimeTuning(*w)->Note()->text().contains(QStringLiteral("отменен")));
            w->Flush();
            QCOMPARE(w->Update()->design.loop.mu, mu);
            QCOMPARE(StoredDesigns(*w)->Designs().Items().size(), kept);
        }
        RegimeTuning(*w)->SetGate(nullptr);
        w->show();

        {
            THeldStages held;
            TTuningWindow destroyed; // before the gate lets its run go
            destroyed.SetDesign(w->Update()->design.loop);
            ShrinkRegimeTuning(destroyed);
            RegimeTuning(destroyed)->SetGate(held.Gate());
            RegimeTuning(destroyed)->Button()->click();
            QVERIFY(RegimeTuning(destroyed)->Running());
            QTRY_VERIFY_WITH_TIMEOUT(held.Reached(TRegimeTuningStage::Tuning), WaitMs);
        }
        // The queued call of the destroyed window's run never comes.
        QCoreApplication::processEvents();
    }

    // Each choice runs its own designs, as the core's functions give them
    // for the same settings: nominal one set TuneForRegimes with the
    // robustness settings' check; otherwise TuneFixedSet with its fresh
    // shares (those of an independent robustness check on the fresh seed),
    // robust shares on the tuning draws, and per regime TuneSchedule and
    // each regime's closed-form set. The note says the least fresh share
    // and whether it reaches the required one.
    void eachChoiceRunsItsDesigns() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        TRegimeTuningSection& section = *RegimeTuning(*w);
        struct Case {
            const char* name;
            bool robust, per_regime;
        };
        const Case cases[] = {
            {"nominal, one set", false, false},
            {"robust, one set", true, false},
            {"nominal, per regime", false, true},
            {"robust, per regime", true, true},
        };
        std::optional<TGearRatios> fixed_sets[2]; // nominal, robust
        for (const Case& c : cases) {
            Choose(w, c.robust, c.per_regime);
            QVERIFY2(section.SpreadField()->isVisibleTo(w) == c.robust, c.name);
            QVERIFY2(section.SamplesField()->isVisibleTo(w) == c.robust, c.name);
            QVERIFY2(TuneAndWait(w), c.name);
            QVERIFY2(section.Result().has_value(), c.name);
            const TRegimeTuning& t = *section.Result();
            TRegimeTuningSettings s = section.Settings();
            s.requirements = w->Requirements();
            if (!c.robust && !c.per_regime) {
                const TRegimeTuning nominal = TuneForRegimes(s).value();
                QVERIFY2(SameRatios(t.ratios, nominal.ratios), c.name);
                QCOMPARE(section.ResultRobustnessSettings()->seed, std::uint64_t{1});
                QCOMPARE(section.ResultRobustnessSettings()->samples_per_regime, std::uint64_t{20});
                QVERIFY(section.ResultTuningRobustness().empty());
                QVERIFY(section.ResultSchedule().empty());
                QVERIFY(!Schedule(*w)->isVisibleTo(w));
                QVERIFY(!section.Note()->text().contains(QStringLiteral("Наименьшая")));
                continue;
            }
            const TRobustTuningSettings r = RobustTuningSettingsOf(s, section.Choice());
            QCOMPARE(r.robust, c.robust);
            // The robust set once from the core; the run per regime gives
            // the same one set.
            std::optional<TGearRatios>& fixed = fixed_sets[c.robust ? 1 : 0];
            if (!fixed)
                fixed = TuneFixedSet(r).value().tuning.ratios;
            QVERIFY2(SameRatios(t.ratios, *fixed), c.name);
            QCOMPARE(section.ResultRobustnessSettings()->seed, r.CheckSeed());
            QCOMPARE(section.ResultRobustnessSettings()->samples_per_regime, std::uint64_t{24});
            const auto fresh =
                RegimeRobustness(t.ratios, s.regimes, s.requirements, r.FreshDraws()).value();
            QVERIFY2(SameShares(section.ResultRobustness(), fresh), c.name);
            QCOMPARE(section.ResultTuningRobustness().size(), c.robust ? std::size_t{2} : 0);
            if (c.robust) {
                const auto tuned =
                    RegimeRobustness(t.ratios, s.regimes, s.requirements, r.TuningDraws()).value();
                QVERIFY2(SameShares(section.ResultTuningRobustness(), tuned), c.name);
            }
            const QString note = section.Note()->text();
            const double least = std::min(fresh[0].share_percent, fresh[1].share_percent);
            const QString share =
                QStringLiteral(" — %1 %: требуемые 95 % %2.")
                    .arg(FigureText(least, Dot), least >= 95 ? QStringLiteral("достигнуты")
                                                             : QStringLiteral("не достигнуты"));
            QVERIFY2(note.contains(share), qPrintable(note));

            QCOMPARE(Schedule(*w)->isVisibleTo(w), c.per_regime);
            if (!c.per_regime) {
                QVERIFY(section.ResultSchedule().empty());
                continue;
            }
            // The nominal schedule as the core tunes it; each set's fresh share
            // as an independent check gives it.
            const std::vector<TRobustSet> schedule =
                c.robust ? std::vector<TRobustSet>{} : TuneSchedule(r).value();
            QCOMPARE(section.ResultSchedule().size(), std::size_t{2});
            QCOMPARE(section.ResultClosedForm().size(), std::size_t{2});
            for (std::size_t i = 0; i < s.regimes.size(); ++i) {
                const TProjectScheduledSet& shown = section.ResultSchedule()[i];
                QCOMPARE(shown.regime, s.regimes[i]);
                if (!c.robust)
                    QVERIFY2(SameRatios(shown.ratios, schedule[i].tuning.ratios), c.name);
                const auto own =
                    RegimeRobustness(shown.ratios, {shown.regime}, s.requirements, r.FreshDraws())
                        .value();
                QCOMPARE(shown.fresh_share_percent, own[0].share_percent);
                QCOMPARE(shown.tuning_share_percent.has_value(), c.robust);
                const TProjectScheduledSet& closed = section.ResultClosedForm()[i];
                const double* C = FlightRegimes[static_cast<std::size_t>(s.regimes[i])].C;
                QVERIFY(SameRatios(closed.ratios,
                                   DesignGearRatios(TCoefficients{C[0], C[1], C[2], C[3], C[4]})));
            }
        }
        Choose(w, false, false);
        w->ResetAll();
        w->Flush();
    }

    // Per regime, the tab "Режимы" shows each regime's scheduled set beside
    // the one set's share and the closed form, and the three designs
    // compared; one click puts a regime's set on the sliders, bit for bit,
    // and leaves C1 … C5 as the user set them.
    void aScheduledSetGoesOnTheSlidersInOneClick() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        Choose(w, false, true);
        QVERIFY(TuneAndWait(w));
        const TRegimeTuningSection& section = *RegimeTuning(*w);
        const std::vector<TProjectScheduledSet> schedule = section.ResultSchedule();
        QCOMPARE(schedule.size(), std::size_t{2});
        TSchedulePanel* panel = Schedule(*w);
        QCOMPARE(TableTabWidget(*w)->currentIndex(), TableTabWidget(*w)->count() - 1);
        QVERIFY(panel->isVisible());
        TCopyableTable* sets = panel->Sets();
        QCOMPARE(sets->rowCount(), 2);
        QCOMPARE(sets->verticalHeaderItem(1)->text(), QStringLiteral("3"));
        const TGearRatios& r3 = schedule[1].ratios;
        QCOMPARE(sets->item(1, 1)->text(),
                 QStringLiteral("%1; %2; %3")
                     .arg(FigureText(r3.mu, Dot), FigureText(r3.iv, Dot), FigureText(r3.nu, Dot)));
        QCOMPARE(sets->item(1, 2)->text(), FigureText(schedule[1].fresh_share_percent, Dot));
        QCOMPARE(sets->item(1, 3)->text(),
                 FigureText(section.ResultRobustness()[1].share_percent, Dot));
        QCOMPARE(sets->item(1, 5)->text(),
                 FigureText(section.ResultClosedForm()[1].fresh_share_percent, Dot));
        // The designs compared: closed form, one set, schedule.
        TCopyableTable* designs = panel->Designs();
        QCOMPARE(designs->rowCount(), 3);
        const double least_fixed = std::min(section.ResultRobustness()[0].share_percent,
                                            section.ResultRobustness()[1].share_percent);
        QCOMPARE(designs->item(1, 2)->text(), FigureText(least_fixed, Dot));
        QCOMPARE(designs->item(1, 1)->text(),
                 FigureText(section.Result()->worst_settling_5_s, {}, Dot));
        QCOMPARE(designs->item(2, 2)->text(), FigureText(std::min(schedule[0].fresh_share_percent,
                                                                  schedule[1].fresh_share_percent),
                                                         Dot));
        QCOMPARE(designs->item(2, 1)->text(), FigureText(std::max(schedule[0].settling_5_s.value(),
                                                                  schedule[1].settling_5_s.value()),
                                                         Dot));

        // Another aircraft on the coefficients' sliders, then the click.
        TCoefficients C = TCoefficients::Of(FlightRegimes[5].C);
        C.C3 *= 1.1;
        w->SetCoefficients(C);
        w->Flush();
        auto* put = qobject_cast<QPushButton*>(panel->PutButton(1));
        QVERIFY(put != nullptr && put->isVisible());
        QVERIFY(put->toolTip().contains(QStringLiteral("остаются прежними")));
        QTest::mouseClick(put, Qt::LeftButton);
        w->Flush();
        const TDesign& d = w->Update()->design.loop;
        QVERIFY(SameRatios({d.mu, d.iv, d.nu, 0}, r3));
        for (std::size_t i = 0; i < TCoefficients::Count; ++i)
            QVERIFY(SameBits(d[i], C[i]));
        QCOMPARE(RatioRows(*w)->Field(TGearRatio::Iv)->text(), NumberText(r3.iv, Dot));
        // A new run without a schedule hides it.
        Choose(w, false, false);
        QVERIFY(TuneAndWait(w));
        QVERIFY(!panel->isVisibleTo(w));
        CoefficientPanel(*w)->ResetButton()->click();
        w->ResetAll();
        w->Flush();
    }

    // The schedule's tables ask the side for the width of all their columns,
    // whatever the width of the other tabs' pages: where the window has room
    // every column shows whole; where it has not, they scroll and the side
    // stays within the window.
    void scheduleTablesAskForRoomForTheirColumns() {
        TProjectRegimeTuning tuning;
        tuning.choice.per_regime = true;
        TProjectRegimeTuningResult one;
        one.ratios = {2.515625, 10.375, 0.0615234375, 0};
        one.meets = true;
        one.worst_settling_5_s = 9.5;
        tuning.result = one;
        for (int regime = 0; regime < 8; ++regime) {
            const TProjectScheduledSet set{
                regime, {1.5 + regime, 10.125, 0.0625, 0}, true, 5.25, std::nullopt, 99.5};
            tuning.schedule.push_back(set);
            tuning.closed_form.push_back(set);
        }
        for (const auto& [width, whole] : {std::pair{1400, true}, std::pair{420, false}}) {
            // As in the window: the charts take what the side leaves.
            QWidget holder;
            auto* layout = new QHBoxLayout(&holder);
            layout->addWidget(new QWidget(&holder), 1);
            auto* side = new QTabWidget(&holder);
            side->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
            side->addTab(new QLabel(QStringLiteral("narrow"), side), QStringLiteral("other"));
            auto* panel = new TSchedulePanel(side);
            side->addTab(panel, QStringLiteral("schedule"));
            side->setCurrentWidget(panel);
            layout->addWidget(side);
            holder.resize(width, 700);
            holder.show();
            QVERIFY(QTest::qWaitForWindowExposed(&holder, WaitMs));
            panel->Show(tuning);
            // The layouts' requests, then the tables' own zero-time timer
            // that sets their scroll bars after the columns' new widths.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            for (const TCopyableTable* table : {panel->Sets(), panel->Designs()})
                QVERIFY2((table->horizontalScrollBar()->maximum() == 0) == whole,
                         qPrintable(QStringLiteral("%1 wide: %2 of %3 columns' width shown")
                                        .arg(width)
                                        .arg(table->viewport()->width())
                                        .arg(table->horizontalHeader()->length())));
            QVERIFY(side->geometry().right() < width);
        }
    }

    // Where a robustness check exists, the regimes' table names the
    // requirement its draws miss most often in each regime (the core's
    // MostMissed), and a robust tuning's share on its own draws.
    void regimesTableNamesTheRequirementMissedMostOften() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        const int most_missed = 2 + RequirementCount + 1;
        const int tuning_share = most_missed + 1;
        struct Case {
            const char* name;
            bool robust;
            const char* delay_margin; // the requirement's limit
        };
        const Case cases[] = {
            {"nominal, impossible delay margin", false, "1000"},
            {"robust, default requirements", true, nullptr},
        };
        for (const Case& c : cases) {
            if (c.delay_margin)
                Edit(RequirementsPanel(*w)->Field(TRequirement::DelayMargin),
                     QString::fromLatin1(c.delay_margin));
            Choose(w, c.robust, false);
            QVERIFY2(TuneAndWait(w), c.name);
            TRegimesPanel* regimes = Regimes(*w);
            QTRY_COMPARE_WITH_TIMEOUT(regimes->Table()->rowCount(), 8, WaitMs);
            const std::vector<TRegimeRobustness>& shares = RegimeTuning(*w)->ResultRobustness();
            QCOMPARE(shares.size(), std::size_t{2});
            for (const TRegimeRobustness& r : shares) {
                const std::optional<TRequirement> most = MostMissed(r);
                if (c.delay_margin) {
                    QVERIFY(most.has_value());
                    QCOMPARE(r.missed[At(*most)], r.samples);
                }
                QCOMPARE(regimes->Table()->item(r.regime, most_missed)->text(),
                         most ? RequirementLabel(At(*most)) : QStringLiteral("—"));
                QCOMPARE(regimes->Table()->item(r.regime, tuning_share)->text().isEmpty(),
                         !c.robust);
            }
            QVERIFY2(regimes->Table()->item(1, most_missed)->text().isEmpty(), c.name);
            if (c.robust)
                QCOMPARE(
                    regimes->Table()->item(3, tuning_share)->text(),
                    FigureText(RegimeTuning(*w)->ResultTuningRobustness()[1].share_percent, Dot));
            RequirementsPanel(*w)->ResetButton()->click();
        }
        Choose(w, false, false);
        w->ResetAll();
        w->Flush();
    }

    // A robust tuning per regime cancelled at any of its stages leaves the
    // window as it was: its size, the sliders, the stored designs, no result
    // and no schedule; the choice gives way to the bar while it runs. Held before a stage,
    // the bar stands at the budgets of the stages done.
    void robustRunCancelledAtAnyStageLeavesTheWindow() {
        TTuningWindow* w = Regime0();
        ShrinkRegimeTuning(*w);
        Choose(w, true, true);
        TRegimeTuningSection& section = *RegimeTuning(*w);
        const double mu = w->Update()->design.loop.mu;
        const std::size_t kept = StoredDesigns(*w)->Designs().Items().size();
        const QSize size = w->size();
        TRegimeTuningSettings s = section.Settings();
        s.requirements = w->Requirements();
        const TRobustTuningSettings r = RobustTuningSettingsOf(s, section.Choice());
        const auto budget = [&r](TDesignKind k) {
            return static_cast<double>(RobustTuningBudget(r, k));
        };
        const double total = budget(TDesignKind::FixedSet) + budget(TDesignKind::Schedule) +
                             budget(TDesignKind::ClosedForm);
        struct Case {
            TRegimeTuningStage held_at;
            double done; // the budgets of the stages before
        };
        const Case cases[] = {
            {TRegimeTuningStage::Tuning, 0},
            {TRegimeTuningStage::Schedule, budget(TDesignKind::FixedSet)},
            {TRegimeTuningStage::ClosedForm,
             budget(TDesignKind::FixedSet) + budget(TDesignKind::Schedule)},
        };
        for (const Case& c : cases) {
            const int stage = static_cast<int>(c.held_at);
            QSignalSpy finished(&section, &TRegimeTuningSection::Finished);
            THeldStages held;
            if (c.held_at != TRegimeTuningStage::Tuning)
                held.Gate()->Allow(stage - 1);
            section.SetGate(held.Gate());
            section.Button()->click();
            section.SetGate(nullptr);
            QVERIFY(section.Running());
            QVERIFY(!section.RobustChoice()->isVisible());
            QVERIFY(!section.SetsChoice()->isVisible());
            QVERIFY(!section.SpreadField()->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(held.Reached(c.held_at), WaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(
                section.Progress()->value(),
                static_cast<int>(std::lround(c.done / total * section.Progress()->maximum())),
                WaitMs);
            section.CancelButton()->click();
            QVERIFY(finished.count() > 0 || finished.wait(WaitMs));
            QVERIFY(!section.Running());
            QVERIFY(!section.Result().has_value());
            QVERIFY(section.ResultSchedule().empty());
            QVERIFY(!Schedule(*w)->isVisibleTo(w));
            QVERIFY(section.RobustChoice()->isVisible());
            QVERIFY(section.SpreadField()->isVisible());
            QVERIFY(section.Note()->text().contains(QStringLiteral("отменен")));
            w->Flush();
            QCOMPARE(w->Update()->design.loop.mu, mu);
            QCOMPARE(StoredDesigns(*w)->Designs().Items().size(), kept);
            QCOMPARE(w->size(), size);
        }
        Choose(w, false, false);
    }

    // Both files as the main window's Save writes them for the same design;
    // a folder that cannot take them keeps what it had.
    void saveWritesBothFilesOrNeither() {
        TTuningWindow* w = Regime0();
        TTemporaryFolder saved;
        QVERIFY(w->SaveInto(saved.File(QString())));
        PITCHAP_COMPARE_WITH_REFERENCE(saved.File(QStringLiteral("123.txt")), 0, Dot,
                                       TOutputFile::Report);
        PITCHAP_COMPARE_WITH_REFERENCE(saved.File(QStringLiteral("456.txt")), 0, Dot,
                                       TOutputFile::Points);

        // A tuned design: its values in the report.
        w->SetRatio(TGearRatio::Nu, 0.25);
        QVERIFY(w->SaveInto(saved.File(QString())));
        const QByteArray report = FileBytes(saved.File(QStringLiteral("123.txt"))).value();
        QVERIFY(report.contains("nuv = 0.25\r\n"));
        QVERIFY(report.contains(
            QByteArray("Tnu = ") +
            QByteArray::fromStdString(FloatToStr(w->Update()->design.loop.iv / 0.25, Dot))));

        struct Case {
            const char* name;
            bool old_report;
        };
        for (const Case& c : {Case{"nothing there before", false}, Case{"an old report", true}}) {
            TTemporaryFolder folder;
            const QString report_path = folder.File(QStringLiteral("123.txt"));
            if (c.old_report) {
                QFile old(report_path);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("old\n");
            }
            // The points file cannot be written: a folder has its name.
            QVERIFY(QDir(folder.File(QString())).mkdir(QStringLiteral("456.txt")));
            TBoxAnswerer boxes(QStringLiteral("OK"));
            QVERIFY2(!w->SaveInto(folder.File(QString())), c.name);
            QCOMPARE(boxes.Shown().size(), 1);
            QVERIFY(boxes.Shown()[0].text.contains(QStringLiteral("Не удалось сохранить")));
            QCOMPARE(FileBytes(report_path), c.old_report ? std::optional<QByteArray>("old\n")
                                                          : std::optional<QByteArray>());
            QCOMPARE(QDir(folder.File(QString())).entryList(QDir::Files | QDir::Hidden),
                     c.old_report ? QStringList{QStringLiteral("123.txt")} : QStringList{});
        }
        // nu = 0 by hand: Tnu = iv / nu is a division by zero, and no file
        // is written rather than a report with an infinite Tnu.
        {
            w->SetRatio(TGearRatio::Nu, 0.0);
            TTemporaryFolder folder;
            TBoxAnswerer boxes(QStringLiteral("OK"));
            QVERIFY(!w->SaveInto(folder.File(QString())));
            QCOMPARE(boxes.Shown().size(), 1);
            QVERIFY2(
                boxes.Shown()[0].text.contains(QStringLiteral("Floating point division by zero")),
                qPrintable(boxes.Shown()[0].text));
            QCOMPARE(QDir(folder.File(QString())).entryList(QDir::Files | QDir::Hidden),
                     QStringList{});
            w->SetRatio(TGearRatio::Nu, 0.25);
        }
        // A folder that is not there.
        TBoxAnswerer boxes(QStringLiteral("OK"));
        QVERIFY(!w->SaveInto(saved.File(QStringLiteral("gone/deeper"))));
        QCOMPARE(boxes.Shown().size(), 1);
        QVERIFY(!QFile::exists(saved.File(QStringLiteral("gone"))));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::TuningPanelsTest)
#include "tuning_panels_test.moc"
