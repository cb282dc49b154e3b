// SPDX-License-Identifier: GPL-3.0-or-later
// The project the windows hold: a project applied to the windows shows in
// them as if the user had entered it (the main window's fields and regime,
// a Build, the tuning window with its ratios, requirements and stored
// designs), and what the windows hold is captured back to the same project,
// bit for bit.
//
// One main window serves every case, as in the program: the cases run in
// the order written, and those that need the user's settings list of
// stored designs come before the first project makes the list its own.
#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/project/window_project.h"
#include "app/tuning/requirement_texts.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_settings.h"
#include "app/widgets/number_qtext.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/project/project_file.h"
#include "tuning/tuning_settings_support.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <variant>

namespace pitchap::testing {
namespace {

std::size_t At(TRequirement r) {
    return static_cast<std::size_t>(r);
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Empty when a and b agree field for field, bit for bit; else the first
// difference.
QString ProjectDifference(const TProject& a, const TProject& b) {
    QStringList differences;
    auto number = [&](const QString& what, double x, double y) {
        if (!SameBits(x, y))
            differences
                << QStringLiteral("%1: %2 and %3").arg(what).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
    };
    auto whole = [&](const QString& what, auto x, auto y) {
        if (x != y)
            differences << QStringLiteral("%1: %2 and %3").arg(what).arg(x).arg(y);
    };
    auto optional_number = [&](const QString& what, std::optional<double> x,
                               std::optional<double> y) {
        if (x.has_value() != y.has_value())
            differences << QStringLiteral("%1: present in one only").arg(what);
        else if (x)
            number(what, *x, *y);
    };
    auto design = [&](const QString& what, const TDesign& x, const TDesign& y) {
        for (std::size_t i = 0; i < TCoefficients::Count; ++i)
            number(QStringLiteral("%1.C%2").arg(what).arg(i + 1), x[i], y[i]);
        number(what + QStringLiteral(".mu"), x.mu, y.mu);
        number(what + QStringLiteral(".iv"), x.iv, y.iv);
        number(what + QStringLiteral(".nu"), x.nu, y.nu);
        number(what + QStringLiteral(".Tnu"), x.Tnu, y.Tnu);
    };
    auto ratios = [&](const QString& what, const TGearRatios& x, const TGearRatios& y) {
        design(what, TDesign{{}, x}, TDesign{{}, y});
    };
    auto shares = [&](const QString& what, const std::vector<TRegimeRobustness>& a_shares,
                      const std::vector<TRegimeRobustness>& b_shares) {
        whole(what, a_shares.size(), b_shares.size());
        for (std::size_t i = 0; i < std::min(a_shares.size(), b_shares.size()); ++i) {
            const TRegimeRobustness& x = a_shares[i];
            const TRegimeRobustness& y = b_shares[i];
            const QString at = QStringLiteral("%1[%2]").arg(what).arg(i);
            whole(at + QStringLiteral(".regime"), x.regime, y.regime);
            whole(at + QStringLiteral(".samples"), x.samples, y.samples);
            whole(at + QStringLiteral(".meeting"), x.meeting, y.meeting);
            number(at + QStringLiteral(".share"), x.share_percent, y.share_percent);
            whole(at + QStringLiteral(".errors"), x.errors, y.errors);
            optional_number(at + QStringLiteral(".overshoot"), x.worst_overshoot_percent,
                            y.worst_overshoot_percent);
            optional_number(at + QStringLiteral(".settling"), x.worst_settling_5_s,
                            y.worst_settling_5_s);
            for (std::size_t k = 0; k < x.missed.size(); ++k)
                whole(at + QStringLiteral(".missed[%1]").arg(k), x.missed[k], y.missed[k]);
        }
    };
    auto scheduled = [&](const QString& what, const std::vector<TProjectScheduledSet>& a_sets,
                         const std::vector<TProjectScheduledSet>& b_sets) {
        whole(what, a_sets.size(), b_sets.size());
        for (std::size_t i = 0; i < std::min(a_sets.size(), b_sets.size()); ++i) {
            const TProjectScheduledSet& x = a_sets[i];
            const TProjectScheduledSet& y = b_sets[i];
            const QString at = QStringLiteral("%1[%2]").arg(what).arg(i);
            whole(at + QStringLiteral(".regime"), x.regime, y.regime);
            ratios(at, x.ratios, y.ratios);
            whole(at + QStringLiteral(".meets"), x.meets, y.meets);
            optional_number(at + QStringLiteral(".settling"), x.settling_5_s, y.settling_5_s);
            optional_number(at + QStringLiteral(".tuning_share"), x.tuning_share_percent,
                            y.tuning_share_percent);
            number(at + QStringLiteral(".fresh_share"), x.fresh_share_percent,
                   y.fresh_share_percent);
        }
    };

    design(QStringLiteral("project"), TDesign{a.coefficients, {}}, TDesign{b.coefficients, {}});
    whole(QStringLiteral("regime"), a.regime.value_or(-1), b.regime.value_or(-1));
    ratios(QStringLiteral("ratios"), a.ratios, b.ratios);
    for (std::size_t i = 0; i < 3; ++i)
        whole(QStringLiteral("set_by_hand[%1]").arg(i), a.set_by_hand[i], b.set_by_hand[i]);
    whole(QStringLiteral("tuned_coefficients"), a.tuned_coefficients.has_value(),
          b.tuned_coefficients.has_value());
    if (a.tuned_coefficients && b.tuned_coefficients)
        design(QStringLiteral("tuned_coefficients"), TDesign{*a.tuned_coefficients, {}},
               TDesign{*b.tuned_coefficients, {}});
    for (const TRequirementText& t : RequirementTexts)
        number(QLatin1String(t.settings_key), a.requirements.*t.limit, b.requirements.*t.limit);
    whole(QStringLiteral("stored designs"), a.stored_designs.size(), b.stored_designs.size());
    for (std::size_t i = 0; i < std::min(a.stored_designs.size(), b.stored_designs.size()); ++i) {
        const QString at = QStringLiteral("stored_designs[%1]").arg(i);
        whole(at + QStringLiteral(".name"), QString::fromStdString(a.stored_designs[i].name),
              QString::fromStdString(b.stored_designs[i].name));
        design(at, a.stored_designs[i].design, b.stored_designs[i].design);
    }
    const TProjectRegimeTuning& ta = a.regime_tuning;
    const TProjectRegimeTuning& tb = b.regime_tuning;
    if (ta.regimes != tb.regimes)
        differences << QStringLiteral("regime_tuning.regimes");
    whole(QStringLiteral("regime_tuning.result"), ta.result.has_value(), tb.result.has_value());
    if (ta.result && tb.result) {
        const TProjectRegimeTuningResult& ra = *ta.result;
        const TProjectRegimeTuningResult& rb = *tb.result;
        ratios(QStringLiteral("result"), ra.ratios, rb.ratios);
        whole(QStringLiteral("result.meets"), ra.meets, rb.meets);
        optional_number(QStringLiteral("result.worst_settling_5_s"), ra.worst_settling_5_s,
                        rb.worst_settling_5_s);
        whole(QStringLiteral("result.robustness_settings"), ra.robustness_settings.has_value(),
              rb.robustness_settings.has_value());
        if (ra.robustness_settings && rb.robustness_settings) {
            const TRegimeRobustnessSettings& sa = *ra.robustness_settings;
            const TRegimeRobustnessSettings& sb = *rb.robustness_settings;
            number(QStringLiteral("robustness_settings.spread"), sa.spread_percent,
                   sb.spread_percent);
            whole(QStringLiteral("robustness_settings.samples"), sa.samples_per_regime,
                  sb.samples_per_regime);
            whole(QStringLiteral("robustness_settings.seed"), sa.seed, sb.seed);
            whole(QStringLiteral("robustness_settings.threads"), sa.threads, sb.threads);
        }
        shares(QStringLiteral("robustness"), ra.robustness, rb.robustness);
        shares(QStringLiteral("tuning_robustness"), ra.tuning_robustness, rb.tuning_robustness);
    }
    const TProjectTuningChoice& ca = ta.choice;
    const TProjectTuningChoice& cb = tb.choice;
    whole(QStringLiteral("choice.robust"), ca.robust, cb.robust);
    whole(QStringLiteral("choice.per_regime"), ca.per_regime, cb.per_regime);
    number(QStringLiteral("choice.spread"), ca.spread_percent, cb.spread_percent);
    whole(QStringLiteral("choice.samples"), ca.samples_per_regime, cb.samples_per_regime);
    whole(QStringLiteral("choice.seed"), ca.seed, cb.seed);
    whole(QStringLiteral("choice.check_seed"), ca.check_seed.value_or(0),
          cb.check_seed.value_or(0));
    whole(QStringLiteral("choice.check_seed given"), ca.check_seed.has_value(),
          cb.check_seed.has_value());
    whole(QStringLiteral("choice.check_samples"), ca.check_samples_per_regime,
          cb.check_samples_per_regime);
    number(QStringLiteral("choice.required_share"), ca.required_share_percent,
           cb.required_share_percent);
    scheduled(QStringLiteral("schedule"), ta.schedule, tb.schedule);
    scheduled(QStringLiteral("closed_form"), ta.closed_form, tb.closed_form);
    number(QStringLiteral("monte_carlo.spread"), a.monte_carlo.spread_percent,
           b.monte_carlo.spread_percent);
    whole(QStringLiteral("monte_carlo.samples"), a.monte_carlo.samples, b.monte_carlo.samples);
    whole(QStringLiteral("monte_carlo.seed"), a.monte_carlo.seed, b.monte_carlo.seed);
    if (a.unknown_keys != b.unknown_keys)
        differences << QStringLiteral("unknown_keys are not the same");
    return differences.join(QStringLiteral("; "));
}

// Empty when two tuning updates show the same to the bit: the design, its
// Tnu, the Euler response and every figure checked against requirements.
QString UpdateDifference(const TTuningUpdate& a, const TTuningUpdate& b,
                         const TDesignRequirements& requirements) {
    const TDesign& x = a.design.loop;
    const TDesign& y = b.design.loop;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        if (!SameBits(x[i], y[i]))
            return QStringLiteral("C%1").arg(i + 1);
    if (!SameBits(x.mu, y.mu) || !SameBits(x.iv, y.iv) || !SameBits(x.nu, y.nu))
        return QStringLiteral("the ratios");
    if (!SameBits(a.design.Tnu, b.design.Tnu))
        return QStringLiteral("Tnu");
    if (a.euler == nullptr || b.euler == nullptr)
        return QStringLiteral("no Euler response");
    if (!std::equal(a.euler->begin(), a.euler->end(), b.euler->begin(),
                    [](double p, double q) { return SameBits(p, q); }))
        return QStringLiteral("the Euler response");
    const auto checks_a = CheckRequirements(a, requirements);
    const auto checks_b = CheckRequirements(b, requirements);
    for (std::size_t i = 0; i < checks_a.size(); ++i) {
        const std::optional<double> p = checks_a[i].value;
        const std::optional<double> q = checks_b[i].value;
        if (p.has_value() != q.has_value() || (p && !SameBits(*p, *q)) ||
            checks_a[i].met != checks_b[i].met)
            return QStringLiteral("figure %1").arg(i);
    }
    return QString();
}

#define PITCHAP_COMPARE_PROJECTS(actual, expected)                                                 \
    do {                                                                                           \
        const QString difference = ProjectDifference(actual, expected);                            \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)

class WindowProjectTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    std::unique_ptr<TSettingsFolder> folder_;

    TWindowProject* Project() const { return Part<TWindowProject>(p_.KB, "window_project"); }
    TTuningLauncher* TuningLauncher() const {
        return Part<TTuningLauncher>(p_.KB, "tuning_launcher");
    }
    TTuningWindow* TuningWindow() const { return TuningLauncher()->Window(); }
    TAnalysisLauncher* AnalysisLauncher() const {
        return Part<TAnalysisLauncher>(p_.KB, "analysis_launcher");
    }

    QList<QLineEdit*> CoefficientFields() const {
        return {p_.KB->Edit1, p_.KB->Edit2, p_.KB->Edit3, p_.KB->Edit4, p_.KB->Edit5};
    }

    // A project of regime r's coefficients, with its designed ratios.
    static TProject RegimeProject(int r) {
        TProject project;
        project.coefficients = TCoefficients::Of(FlightRegimes[static_cast<std::size_t>(r)].C);
        project.regime = r;
        const TGearRatios designed = DesignGearRatios(project.coefficients);
        project.ratios = {designed.mu, designed.iv, designed.nu, 0};
        return project;
    }

    // Every field of a project set, none to its default: regime 5 with mu and
    // iv set by hand, requirements of 17 digits, ten stored designs, a
    // tuning for four regimes that missed the requirements, with its
    // robustness, and Monte Carlo settings.
    static TProject FullProject() {
        TProject project = RegimeProject(5);
        project.ratios.mu *= 1.0000000000000002 * 1.3;
        project.ratios.iv = 7.123456789012345;
        project.set_by_hand = {true, true, false};
        // The aircraft differs: C3 a third larger beside the ratios.
        project.tuned_coefficients = project.coefficients;
        project.tuned_coefficients->C3 *= 4.0 / 3.0;
        TDesignRequirements& r = project.requirements;
        r.overshoot_percent_max = 12.345678901234567;
        r.settling_time_5_s_max = 14.000000000000002;
        r.damping_ratio_min = 0.45000000000000001;
        r.phase_margin_deg_min = 40.123456789012344;
        r.gain_margin_db_min = 5.5;
        r.delay_margin_s_min = 0.090000000000000011;
        r.sensitivity_peak_max = 2.1000000000000001;
        r.peak_command_max = 11.25;
        for (int i = 0; i < static_cast<int>(TStoredDesigns::Capacity); ++i) {
            const TFlightRegime& regime = FlightRegimes[static_cast<std::size_t>(i % 8)];
            TDesign d{TCoefficients::Of(regime.C), DesignGearRatios(TCoefficients::Of(regime.C))};
            d.mu *= 1 + i / 7.0;
            d.Tnu = 0; // not kept
            project.stored_designs.push_back(
                {"Проект «" + std::to_string(i + 1) + "» <b>жирный</b>", d});
        }
        project.regime_tuning.regimes = {0, 2, 5, 7};
        TProjectRegimeTuningResult& result = project.regime_tuning.result.emplace();
        result.ratios = {0.98765432109876543, 6.5432109876543212, 0.61234567890123456, 0};
        result.meets = false;
        result.worst_settling_5_s = 13.579246801357925;
        result.robustness_settings = TRegimeRobustnessSettings{17.5, 250, 987654321987654321, 1};
        for (int regime : project.regime_tuning.regimes) {
            TRegimeRobustness rr;
            rr.regime = regime;
            rr.samples = 250;
            rr.meeting = static_cast<std::uint64_t>(200 + regime);
            rr.share_percent = static_cast<double>(rr.meeting) * 100 / 250;
            rr.errors = regime == 7 ? 1 : 0;
            rr.worst_overshoot_percent = 9.8765432109876543 + regime;
            if (regime != 2)
                rr.worst_settling_5_s = 11.111111111111111 + regime;
            result.robustness.push_back(rr);
        }
        project.monte_carlo = {12.345678901234567, 2500, 18446744073709551615u};
        return project;
    }

    // The project as a newer version's file holds it: keys this version
    // does not know, at the top and within an object.
    static TProject WithUnknownKeys(const TProject& project) {
        std::string text = ProjectText(project);
        text.insert(text.find('{') + 1, "\n  \"zz_newer\": {\"a\": [1, 2.5], \"b\": \"ц\"},");
        const std::string::size_type monte_carlo = text.find("\"monte_carlo\": {");
        if (monte_carlo != std::string::npos)
            text.insert(text.find('{', monte_carlo) + 1, "\n    \"zz_antithetic\": true,");
        TProjectRead read = ParseProject(text);
        if (const auto* error = std::get_if<TProjectReadError>(&read))
            qFatal("the project with unknown keys is refused: %s",
                   ProjectReadErrorText("project", *error).c_str());
        return std::get<TProject>(std::move(read));
    }

private slots:
    void initTestCase() {
        folder_ = std::make_unique<TSettingsFolder>();
        p_ = StartProgram(*TApplication::Instance());
        p_.KB->show();
    }

    // Without a project the stored designs are the user's settings' list,
    // as they have always been: what the user keeps goes there, and the
    // project the windows hold lists them.
    void withoutAProjectTheSettingsKeepTheDesigns() {
        // Before the tuning window reads them.
        {
            QSettings settings(QStringLiteral("pitchap"), QStringLiteral("pitchap"));
            settings.setValue(
                QStringLiteral("tuning/stored_designs"),
                QStringLiteral("Старый\t0.762\t15.45\t2.83\t0.841\t0.309\t2\t7.9\t0.6\n"));
        }
        QVERIFY(TuningWindow() == nullptr);
        QCOMPARE(Project()->Capture().stored_designs.size(), std::size_t{1});
        QCOMPARE(Project()->Capture().stored_designs[0].name, std::string("Старый"));

        p_.KB->ComboBox1->setCurrentIndex(0);
        p_.KB->Button1->click();
        TuningLauncher()->Open();
        TTuningWindow* w = TuningWindow();
        QVERIFY(w->Remember());
        QVERIFY(w->Remember());
        const TStoredDesigns kept = LoadStoredDesigns().value;
        QCOMPARE(kept.Items().size(), std::size_t{3});
        TProject captured = Project()->Capture();
        QCOMPARE(captured.stored_designs.size(), std::size_t{3});
        QCOMPARE(captured.stored_designs[2].name, kept.Items()[2].name);
        QVERIFY(SameBits(captured.stored_designs[2].design.mu, kept.Items()[2].design.mu));

        // A first "save as": the list is the project's from then on, and
        // the settings keep their three.
        Project()->OwnStoredDesigns();
        QVERIFY(w->Remember());
        StoredDesigns(*w)->Rename(0, QStringLiteral("Новое имя"));
        QCOMPARE(Project()->Capture().stored_designs.size(), std::size_t{4});
        QCOMPARE(Project()->Capture().stored_designs[0].name, std::string("Новое имя"));
        QCOMPARE(StoredDesignsText(LoadStoredDesigns().value), StoredDesignsText(kept));
    }

    // A project of a regime, with mu set by hand: the selector shows the
    // regime, the fields its coefficients, the Build ran, and the tuning
    // window is open with the ratios.
    void applyShowsTheProjectInTheWindows() {
        TProject project = RegimeProject(2);
        project.ratios.mu = 0.62345678901234567;
        project.set_by_hand = {true, false, false};
        Project()->Apply(project);

        QCOMPARE(p_.KB->ComboBox1->currentIndex(), 2);
        QCOMPARE(p_.KB->ComboBox1->currentText(),
                 QString::fromUtf8(FlightRegimes[2].name.data(),
                                   static_cast<qsizetype>(FlightRegimes[2].name.size())));
        const QStringList texts = {QStringLiteral("0.655"), QStringLiteral("13.75"),
                                   QStringLiteral("3.73"), QStringLiteral("0.872"),
                                   QStringLiteral("0.275")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(CoefficientFields()[i]->text(), texts[i]);
        // The Build's designed mu in the main window.
        QCOMPARE(p_.KB->Edit6->text(),
                 NumberText(DesignGearRatios(project.coefficients).mu, p_.KB->NumberFormat()));

        TTuningWindow* w = TuningWindow();
        QVERIFY(w != nullptr);
        QVERIFY(w->isVisible());
        QVERIFY(w->Update() != nullptr);
        QVERIFY(SameBits(w->Update()->design.loop.mu, project.ratios.mu));
        QVERIFY(SameBits(w->Update()->design.loop.iv, project.ratios.iv));
        QCOMPARE(RatioRows(*w)->Field(TGearRatio::Mu)->text(),
                 NumberText(project.ratios.mu, w->NumberFormat()));
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);
    }

    // Coefficients typed to the last digit, of no regime: the fields read
    // back to the same bits, and the selector shows no regime.
    void typedCoefficientsKeepTheirBits() {
        TProject project;
        project.coefficients = {0.76200000000000001, 15.450000000000003, 2.8300000000000001,
                                0.84100000000000008, 0.30900000000000005};
        const TGearRatios designed = DesignGearRatios(project.coefficients);
        project.ratios = {designed.mu, designed.iv * 1.25, designed.nu, 0};
        project.set_by_hand = {false, true, false};
        Project()->Apply(project);
        QCOMPARE(p_.KB->ComboBox1->currentIndex(), -1);
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);

        // The same coefficients as regime 0's but picked by no one: no
        // regime either way.
        TProject regime_values = RegimeProject(0);
        regime_values.regime.reset();
        Project()->Apply(regime_values);
        QCOMPARE(p_.KB->ComboBox1->currentIndex(), -1);
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), regime_values);
    }

    // A project's stored designs replace the list the window shows, and
    // neither they nor the changes to them reach the user's settings.
    void aProjectsDesignsAreItsOwn() {
        const std::string settings_list = StoredDesignsText(LoadStoredDesigns().value);
        TProject project = RegimeProject(1);
        project.stored_designs = FullProject().stored_designs;
        project.stored_designs.resize(3);
        Project()->Apply(project);
        TTuningWindow* w = TuningWindow();
        QListWidget* list = StoredDesigns(*w)->List();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QString::fromStdString(project.stored_designs[2].name));
        QCOMPARE(w->ComparedDesigns().size(), std::size_t{3});
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);

        QVERIFY(w->Remember());
        StoredDesigns(*w)->Rename(1, QStringLiteral("Другое"));
        StoredDesigns(*w)->Remove(0);
        const TProject captured = Project()->Capture();
        QCOMPARE(captured.stored_designs.size(), std::size_t{3});
        QCOMPARE(captured.stored_designs[0].name, std::string("Другое"));
        QCOMPARE(StoredDesignsText(LoadStoredDesigns().value), settings_list);
    }

    // Every field, through the windows and back to the same bits; the
    // tuning window shows the tuning for all regimes as after its run,
    // without putting its ratios on the sliders.
    void everyFieldComesBack() {
        const TProject project = FullProject();
        Project()->Apply(project);
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);

        TTuningWindow* w = TuningWindow();
        QVERIFY(SameBits(w->Tuned().mu, project.ratios.mu));
        QVERIFY(SameBits(w->Tuned().C3, project.tuned_coefficients->C3));
        QVERIFY(!SameBits(w->Tuned().C3, project.coefficients.C3));
        QCOMPARE(StoredDesigns(*w)->List()->count(), 10);
        const QString note = RegimeTuning(*w)->Note()->text();
        QVERIFY2(note.startsWith(QStringLiteral("Подбор для всех режимов: mu = 0.987654321098765")),
                 qPrintable(note));
        // The set it found is not on the sliders: the note does not say so.
        QVERIFY2(note.contains(QStringLiteral("; он — наименее нарушающий. Не выполнено: режим ")),
                 qPrintable(note));
        QVERIFY(!RegimeTuning(*w)->Note()->isHidden());
        // The shares show while the ratios are those the tuning found.
        for (TGearRatio g : AllGearRatios)
            w->SetRatio(g, GearRatioOf(TDesign{{}, project.regime_tuning.result->ratios}, g));
        w->Flush();
        Regimes(*w)->Compute();
        QCOMPARE(Regimes(*w)->Table()->item(5, 1)->text(), QStringLiteral("82"));
        QCOMPARE(Regimes(*w)->Table()->item(1, 1)->text(), QString());
    }

    // The analysis window is not opened for a project: its Monte Carlo
    // settings wait for it, and it shows them when the user opens it.
    void monteCarloSettingsWaitForTheAnalysisWindow() {
        QVERIFY(AnalysisLauncher()->Window() == nullptr);
        TProject project = RegimeProject(3);
        project.monte_carlo = {0.10000000000000002, 123, 4567};
        Project()->Apply(project);
        QVERIFY(AnalysisLauncher()->Window() == nullptr);
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);

        AnalysisLauncher()->Open();
        QVERIFY(AnalysisLauncher()->Window() != nullptr);
        QCOMPARE(Part<QLineEdit>(AnalysisLauncher()->Window(), "spread_field")->text(),
                 QStringLiteral("0.10000000000000002"));
        QCOMPARE(Part<QLineEdit>(AnalysisLauncher()->Window(), "spread_samples_field")->text(),
                 QStringLiteral("123"));
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);

        // Now the window is there, a project's settings go straight to it.
        project.monte_carlo = {30, 50000, 0};
        Project()->Apply(project);
        QCOMPARE(Part<QLineEdit>(AnalysisLauncher()->Window(), "spread_seed_field")->text(),
                 QStringLiteral("0"));
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);
        AnalysisLauncher()->Window()->close();
    }

    // What the tuning window computes after a project is what it computes
    // for the same state entered by hand: regime, Build, ratios typed.
    void tunedFiguresAreThoseOfTheSameStateByHand() {
        TProject project = FullProject();
        project.tuned_coefficients.reset(); // the sliders take steps of their own
        Project()->Apply(project);
        TTuningWindow* w = TuningWindow();
        w->Flush();
        const TTuningUpdate applied = *w->Update();
        const QStringList built = {p_.KB->Edit6->text(), p_.KB->Edit7->text(), p_.KB->Edit8->text(),
                                   p_.KB->Edit9->text()};

        Project()->Apply(RegimeProject(0)); // elsewhere first
        p_.KB->ComboBox1->setCurrentIndex(5);
        p_.KB->Button1->click();
        for (TGearRatio g : {TGearRatio::Mu, TGearRatio::Iv}) {
            QLineEdit* field = RatioRows(*w)->Field(g);
            field->setText(QString::number(GearRatioOf(TDesign{{}, project.ratios}, g), 'g', 17));
            emit field->editingFinished();
        }
        w->Flush();
        const TTuningUpdate& by_hand = *w->Update();
        QCOMPARE(QStringList({p_.KB->Edit6->text(), p_.KB->Edit7->text(), p_.KB->Edit8->text(),
                              p_.KB->Edit9->text()}),
                 built);
        const QString difference = UpdateDifference(applied, by_hand, project.requirements);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // What the user changes is told: a slider, a requirement, a stored
    // design's name, a coefficient field, a Monte Carlo field (the analysis
    // window is open by now); Apply tells once.
    void changesAreTold() {
        Project()->Apply(FullProject());
        TTuningWindow* w = TuningWindow();
        QSignalSpy changed(Project(), &TWindowProject::Changed);
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"slider",
             [&] {
                 QSlider* slider = RatioRows(*w)->Slider(TGearRatio::Nu);
                 slider->setValue(slider->value() + 7);
             }},
            {"requirement",
             [&] {
                 QLineEdit* field = RequirementsPanel(*w)->Field(TRequirement::GainMargin);
                 field->setText(QStringLiteral("7"));
                 emit field->editingFinished();
             }},
            {"stored design's name", [&] { StoredDesigns(*w)->Rename(4, QStringLiteral("Иное")); }},
            {"coefficient field", [&] { p_.KB->Edit3->setText(QStringLiteral("2.9")); }},
            {"Monte Carlo seed",
             [&] {
                 Part<QLineEdit>(AnalysisLauncher()->Window(), "spread_seed_field")
                     ->setText(QStringLiteral("77"));
             }},
            {"apply", [&] { Project()->Apply(RegimeProject(4)); }},
        };
        for (const auto& [what, change] : changes) {
            changed.clear();
            change();
            QVERIFY2(!changed.isEmpty(), what);
        }
        QCOMPARE(changed.size(), 1); // Apply
    }

    // A tuning for all regimes that ends is told, and its result and
    // robustness go into the project; applied again, they come back.
    void aFinishedTuningGoesIntoTheProject() {
        Project()->Apply(RegimeProject(0));
        TTuningWindow* w = TuningWindow();
        ShrinkRegimeTuning(*w);
        // Whether the project had the result each time a change was told.
        QList<bool> told_with_result;
        const QMetaObject::Connection watch =
            connect(Project(), &TWindowProject::Changed, this, [&] {
                told_with_result << Project()->Capture().regime_tuning.result.has_value();
            });
        QSignalSpy finished(RegimeTuning(*w), &TRegimeTuningSection::Finished);
        RegimeTuning(*w)->Button()->click();
        QVERIFY(finished.count() > 0 || finished.wait(WaitMs));
        disconnect(watch);
        QVERIFY(RegimeTuning(*w)->Result().has_value());
        QVERIFY(!told_with_result.isEmpty());
        QVERIFY(told_with_result.last());

        const TProject captured = Project()->Capture();
        const TProjectRegimeTuningResult& result = *captured.regime_tuning.result;
        QVERIFY(captured.regime_tuning.regimes == std::vector<int>({0, 3}));
        QVERIFY(SameBits(result.ratios.mu, RegimeTuning(*w)->Result()->ratios.mu));
        QVERIFY(result.robustness_settings.has_value());
        QCOMPARE(result.robustness_settings->samples_per_regime, std::uint64_t{20});
        QCOMPARE(result.robustness_settings->threads, 1);
        QCOMPARE(result.robustness.size(), std::size_t{2});
        QCOMPARE(result.robustness[1].regime, 3);
        // The run put its set on the sliders and kept it as a stored design.
        QVERIFY(SameBits(captured.ratios.iv, result.ratios.iv));
        QCOMPARE(captured.stored_designs.size(), std::size_t{1});

        Project()->Apply(captured);
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), captured);
        QCOMPARE(Regimes(*w)->Table()->item(3, 1)->text().isEmpty(), false);
    }

    // A robust tuning per regime comes back from a project file's text with
    // its choice, the one set's shares on both draws, the schedule and the
    // closed form, bit for bit;
    // the tuning window shows the choice beside the button and the schedule
    // in the tab "Режимы", the sliders keeping the project's ratios. A
    // project without a schedule then hides it.
    void aScheduleComesBackAndShows() {
        TProject project = RegimeProject(3);
        TProjectRegimeTuning& t = project.regime_tuning;
        t.regimes = {2, 6};
        t.choice = {true, true, 17.25, 48, 7, 99, 300, 90};
        TProjectRegimeTuningResult& result = t.result.emplace();
        result.ratios = {0.98765432109876543, 6.5432109876543212, 0.61234567890123456, 0};
        result.meets = true;
        result.worst_settling_5_s = 4.0123456789012345;
        result.robustness_settings = TRegimeRobustnessSettings{17.25, 300, 99, 1};
        for (int regime : t.regimes) {
            TRegimeRobustness fresh;
            fresh.regime = regime;
            fresh.samples = 300;
            fresh.meeting = static_cast<std::uint64_t>(250 + regime);
            fresh.share_percent = static_cast<double>(fresh.meeting) * 100 / 300;
            fresh.missed[At(TRequirement::DelayMargin)] = 40;
            fresh.missed[At(TRequirement::Damping)] = static_cast<std::uint64_t>(regime);
            result.robustness.push_back(fresh);
            TRegimeRobustness tuned = fresh;
            tuned.samples = 48;
            tuned.meeting = static_cast<std::uint64_t>(40 + regime);
            tuned.share_percent = static_cast<double>(tuned.meeting) * 100 / 48;
            result.tuning_robustness.push_back(tuned);
            TProjectScheduledSet set;
            set.regime = regime;
            set.ratios = {1.25 + regime, 3.0000000000000004 * regime, 0.5, 0};
            set.meets = regime == 2;
            if (regime == 2)
                set.settling_5_s = 2.4999999999999996;
            set.tuning_share_percent = 100;
            set.fresh_share_percent = 96.333333333333329 - regime;
            t.schedule.push_back(set);
            set.ratios.mu /= 3;
            set.tuning_share_percent.reset();
            set.fresh_share_percent = 12.5 * regime;
            t.closed_form.push_back(set);
        }
        // Through a file's text and back, then through the windows.
        TProjectRead read = ParseProject(ProjectText(project));
        QVERIFY(std::holds_alternative<TProject>(read));
        PITCHAP_COMPARE_PROJECTS(std::get<TProject>(read), project);
        Project()->Apply(std::get<TProject>(read));
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);

        TTuningWindow* w = TuningWindow();
        const TRegimeTuningSection& section = *RegimeTuning(*w);
        QCOMPARE(section.RobustChoice()->currentIndex(), 1);
        QCOMPARE(section.SetsChoice()->currentIndex(), 1);
        QCOMPARE(section.SpreadField()->value(), 17.25);
        QCOMPARE(section.SamplesField()->value(), 48);
        QVERIFY(SameBits(w->Tuned().mu, project.ratios.mu));
        TSchedulePanel* panel = Schedule(*w);
        QVERIFY(panel->isVisibleTo(w));
        QCOMPARE(panel->Sets()->rowCount(), 2);
        QCOMPARE(panel->Sets()->verticalHeaderItem(1)->text(), QStringLiteral("6"));
        QCOMPARE(panel->Sets()->item(1, 1)->text(), QStringLiteral("7.25; 18; 0.5"));
        QCOMPARE(panel->Sets()->item(0, 3)->text(), QStringLiteral("84"));
        QCOMPARE(panel->Designs()->item(2, 1)->text(), QStringLiteral("—"));
        QCOMPARE(panel->Designs()->item(2, 2)->text(), QStringLiteral("90.33"));
        QCOMPARE(panel->Designs()->item(0, 2)->text(), QStringLiteral("25"));
        const QString note = section.Note()->text();
        QVERIFY2(note.contains(QStringLiteral("— 84 %: требуемые 90 % не достигнуты.")),
                 qPrintable(note));
        // The one set's shares, on both draws, and the requirement missed
        // most often, while its ratios are on the sliders.
        for (TGearRatio g : AllGearRatios)
            w->SetRatio(g, GearRatioOf(TDesign{{}, result.ratios}, g));
        w->Flush();
        Regimes(*w)->Compute();
        const int most_missed = 2 + RequirementCount + 1;
        QCOMPARE(Regimes(*w)->Table()->item(6, 1)->text(), QStringLiteral("85.33"));
        QCOMPARE(Regimes(*w)->Table()->item(6, most_missed)->text(),
                 RequirementLabel(At(TRequirement::DelayMargin)));
        QCOMPARE(Regimes(*w)->Table()->item(6, most_missed + 1)->text(), QStringLiteral("95.83"));

        Project()->Apply(RegimeProject(3));
        QVERIFY(!panel->isVisibleTo(w));
        QCOMPARE(section.RobustChoice()->currentIndex(), 0);
        QVERIFY(Project()->Capture().regime_tuning.schedule.empty());
    }

    // What a newer version wrote and this one does not know goes back with
    // the project: the file's text of what the windows hold is the text of
    // what was applied.
    void unknownKeysGoBackWithTheProject() {
        const TProject project = WithUnknownKeys(FullProject());
        QVERIFY(project.unknown_keys != nullptr);
        Project()->Apply(project);
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);
        const std::string text = ProjectText(Project()->Capture());
        QCOMPARE(text, ProjectText(project));
        QVERIFY(text.find("zz_antithetic") != std::string::npos);
    }

    // The coefficients' sliders beside the ratios go into the project where
    // they were moved, and out of it when they are back at the Build's.
    void movedCoefficientsGoIntoTheProject() {
        Project()->Apply(RegimeProject(2));
        TTuningWindow* w = TuningWindow();
        QVERIFY(!Project()->Capture().tuned_coefficients);
        QSlider* c4 = CoefficientPanel(*w)->Slider(3);
        c4->setValue(c4->value() + 20);
        const TProject moved = Project()->Capture();
        QVERIFY(moved.tuned_coefficients);
        QVERIFY(SameBits(moved.tuned_coefficients->C4, w->Tuned().C4));
        QVERIFY(!SameBits(moved.tuned_coefficients->C4, moved.coefficients.C4));
        QVERIFY(SameBits(moved.tuned_coefficients->C1, moved.coefficients.C1));
        CoefficientPanel(*w)->ResetButton()->click();
        QVERIFY(!Project()->Capture().tuned_coefficients);
    }

    // A project whose design fails: the Build's error is reported as the
    // main window reports it, the tuning window shows that it has no design,
    // and the rest of the project is in place.
    void aDesignThatFailsLeavesTheRestApplied() {
        TProject project = FullProject();
        project.coefficients = {0, 0, 0, 0, 0};
        project.regime.reset();
        QVERIFY_THROWS_EXCEPTION(std::exception, DesignGearRatios(project.coefficients));
        {
            TBoxAnswerer boxes(QStringLiteral("Продолжить"));
            Project()->Apply(project);
            QCOMPARE(boxes.Shown().size(), 1);
        }
        TTuningWindow* w = TuningWindow();
        QVERIFY(w->isVisible());
        QVERIFY(w->Update() == nullptr);
        QVERIFY(NoDesignNote(*w)->isVisible());
        QCOMPARE(StoredDesigns(*w)->List()->count(), 10);
        QVERIFY(SameBits(w->Requirements().overshoot_percent_max,
                         project.requirements.overshoot_percent_max));
        PITCHAP_COMPARE_PROJECTS(Project()->Capture(), project);
    }

    // A project saved under the C locale opens under Russian, whose numbers
    // take a decimal comma, to the same bits: the fields show it with the
    // comma, and the tuning window computes the same figures.
    void aProjectOpensTheSameUnderAnotherLocale() {
        const TProject project = WithUnknownKeys(FullProject());
        TTemporaryFolder folder;
        const std::string path = folder.Path(QStringLiteral("work.pitchap"));
        QVERIFY(std::setlocale(LC_NUMERIC, "C") != nullptr);
        WriteProjectFile(path, project);
        Project()->Apply(project);
        const TTuningUpdate under_c = *TuningWindow()->Update();

        PITCHAP_SWITCH_LOCALE_TO((TFormatSettings{',', ' '}));
        const bool russian = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
        TProjectRead read = ReadProjectFile(path);
        const bool opened = russian && std::holds_alternative<TProject>(read);
        // A field the Build could not read would be reported.
        TBoxAnswerer boxes(QStringLiteral("Продолжить"));
        if (opened)
            Project()->Apply(std::get<TProject>(read));
        const QString shown = p_.KB->Edit1->text();
        const TProject captured = Project()->Capture();
        std::setlocale(LC_ALL, "C.UTF-8");
        QVERIFY(SwitchLocaleTo(TFormatSettings{'.', ','}));
        QVERIFY(russian);
        QVERIFY(opened);
        QCOMPARE(boxes.Shown().size(), 0);
        QCOMPARE(shown, QStringLiteral("0,549"));
        PITCHAP_COMPARE_PROJECTS(captured, std::get<TProject>(read));
        QCOMPARE(ProjectText(captured), ProjectText(project));
        const QString difference =
            UpdateDifference(*TuningWindow()->Update(), under_c, project.requirements);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::WindowProjectTest)
#include "window_project_test.moc"
