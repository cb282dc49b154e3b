// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/regime_tuning_section.h"

#include "app/chart/figure_text.h"
#include "app/tuning/requirement_texts.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace pitchap {

namespace {

// The bar runs from 0 to this.
constexpr int kRegimeTuningSteps = 1000;

// Gives 0 for an empty list; the note's callers check for emptiness before relying on it.
double LeastShare(const std::vector<TRegimeRobustness>& shares) {
    double least = shares.empty() ? 0.0 : shares.front().share_percent;
    for (const TRegimeRobustness& r : shares)
        least = std::min(least, r.share_percent);
    return least;
}

// The worst nominal settling time and the least fresh share of a schedule.
QString ScheduleSummaryText(const std::vector<TProjectScheduledSet>& sets,
                            const TFormatSettings& format) {
    // worst starts at 0 and is dropped for good once any set lacks its settling time. Times of 1.2
    // and 3.4 give 3.4, while 1.2, none, 3.4 gives no figure.
    std::optional<double> worst = 0.0;
    // The least fresh share is 0 for an empty schedule.
    double least = sets.empty() ? 0.0 : sets.front().fresh_share_percent;
    for (const TProjectScheduledSet& set : sets) {
        if (worst && set.settling_5_s)
            worst = std::max(*worst, *set.settling_5_s);
        else
            worst.reset();
        least = std::min(least, set.fresh_share_percent);
    }
    return QCoreApplication::translate(
               "TuningWindow", "худшее время регулирования 5 % — %1, наименьшая доля — %2 %")
        .arg(FigureText(worst, QCoreApplication::translate("TuningWindow", "с"), format),
             FigureText(least, format));
}

} // namespace

// The row of controls is built in this widget. The note label belongs to note_parent, so it can
// stand elsewhere in the window.
TRegimeTuningSection::TRegimeTuningSection(const TFormatSettings& format, TKeep keep,
                                           QWidget* note_parent, QWidget* parent)
    : QWidget(parent), format_(format), keep_(std::move(keep)) {
    setObjectName(QStringLiteral("tuningRegimeSection"));
    // In the row of the window's actions, as if its own widgets were there.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(
        QCoreApplication::translate("TuningWindow", "Подобрать для всех режимов"), this);
    button_->setObjectName(QStringLiteral("tuneRegimesButton"));
    button_->setToolTip(QCoreApplication::translate(
        "TuningWindow", "Один набор mu, iv, nu для всех восьми режимов полета: наименьшее худшее "
                        "время регулирования 5 % при выполнении требований в каждом режиме"));
    layout->addWidget(button_);
    // The choice, small beside the button.
    robust_box_ = new QComboBox(this);
    robust_box_->setObjectName(QStringLiteral("regimeTuningRobust"));
    robust_box_->addItems({QCoreApplication::translate("TuningWindow", "Номинально"),
                           QCoreApplication::translate("TuningWindow", "Робастно")});
    robust_box_->setToolTip(QCoreApplication::translate(
        "TuningWindow", "Номинально: требования на номинальных коэффициентах каждого режима. "
                        "Робастно: наибольшая наименьшая по режимам доля выборок C1 … C5 в "
                        "пределах разброса, в которых выполнены все требования"));
    layout->addWidget(robust_box_);
    spread_ = new QDoubleSpinBox(this);
    spread_->setObjectName(QStringLiteral("regimeTuningSpread"));
    spread_->setRange(0.1, 90);
    spread_->setDecimals(2);
    spread_->setPrefix(QStringLiteral("±"));
    spread_->setSuffix(QStringLiteral(" %"));
    spread_->setToolTip(QCoreApplication::translate(
        "TuningWindow", "Разброс коэффициентов C1 … C5 при робастном подборе"));
    layout->addWidget(spread_);
    samples_ = new QSpinBox(this);
    samples_->setObjectName(QStringLiteral("regimeTuningSamples"));
    // A project may hold more samples than this; ShowChoice shows the value clamped to the
    // maximum.
    samples_->setRange(1, 100000);
    samples_->setSuffix(QCoreApplication::translate("TuningWindow", " выб."));
    samples_->setToolTip(QCoreApplication::translate(
        "TuningWindow", "Выборок на режим, по которым идет подбор; проверка — на новых выборках"));
    layout->addWidget(samples_);
    sets_box_ = new QComboBox(this);
    sets_box_->setObjectName(QStringLiteral("regimeTuningSets"));
    sets_box_->addItems({QCoreApplication::translate("TuningWindow", "Один набор"),
                         QCoreApplication::translate("TuningWindow", "По режиму")});
    sets_box_->setToolTip(QCoreApplication::translate(
        "TuningWindow", "Один набор mu, iv, nu для всех режимов, или по набору на режим "
                        "(расписание; сравнение с одним набором и с расчетом по формулам — "
                        "на вкладке «Режимы»)"));
    layout->addWidget(sets_box_);
    // Index 1 is the robust choice. Changing it calls ShowChoice so the spread and sample fields
    // appear or hide.
    connect(robust_box_, &QComboBox::currentIndexChanged, this, [this](int index) {
        choice_.robust = index == 1;
        ShowChoice();
    });
    // Each control writes straight into choice_, which Start reads.
    connect(sets_box_, &QComboBox::currentIndexChanged, this,
            [this](int index) { choice_.per_regime = index == 1; });
    connect(spread_, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { choice_.spread_percent = value; });
    connect(samples_, &QSpinBox::valueChanged, this,
            [this](int value) { choice_.samples_per_regime = static_cast<std::uint64_t>(value); });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("regimeTuningProgress"));
    progress_->setRange(0, kRegimeTuningSteps);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(120);
    layout->addWidget(progress_);
    cancel_ = new QPushButton(QCoreApplication::translate("TuningWindow", "Отменить"), this);
    cancel_->setObjectName(QStringLiteral("cancelRegimeTuning"));
    layout->addWidget(cancel_);
    connect(button_, &QPushButton::clicked, this, [this] { emit StartAsked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    note_ = NewPlainLabel(note_parent);
    note_->setObjectName(QStringLiteral("regimeTuningNote"));
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->hide();

    // While a run goes, its progress and stage are read every 100 ms; ShowRunning starts and stops
    // the timer.
    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    // idealThreadCount may report less than 1, so at least one thread is used.
    const int threads = std::max(1, QThread::idealThreadCount());
    settings_.threads = threads;
    robust_settings_->threads = threads;
    // Brings the controls and their visibility in line with the default choice before anything
    // runs.
    ShowChoice();
    ShowRunning(false);
}

// Emits nothing, because ShowChoice blocks the controls' signals.
void TRegimeTuningSection::SetChoice(const TProjectTuningChoice& choice) {
    choice_ = choice;
    ShowChoice();
}

void TRegimeTuningSection::ShowChoice() {
    // The blockers keep these setters from writing back into choice_. Without them, a project's
    // samples above 100000 would be replaced by the clamped 100000.
    const QSignalBlocker b1(robust_box_), b2(sets_box_), b3(spread_), b4(samples_);
    robust_box_->setCurrentIndex(choice_.robust ? 1 : 0);
    sets_box_->setCurrentIndex(choice_.per_regime ? 1 : 0);
    spread_->setValue(choice_.spread_percent);
    samples_->setValue(static_cast<int>(std::min<std::uint64_t>(
        choice_.samples_per_regime, static_cast<std::uint64_t>(samples_->maximum()))));
    // A project's value stays as it is until the user edits the field.
    spread_->setVisible(!run_ && choice_.robust);
    samples_->setVisible(!run_ && choice_.robust);
}

// The run is ended here, while the section's other members still exist.
TRegimeTuningSection::~TRegimeTuningSection() {
    run_.reset();
}

void TRegimeTuningSection::Start(const TDesignRequirements& requirements) {
    // A second start while one runs is ignored.
    if (run_)
        return;
    TRegimeTuningSettings s = settings_;
    s.requirements = requirements;
    // Old results go before the run starts, so a cancelled or failed run leaves none behind.
    result_.reset();
    result_robustness_.clear();
    result_robust_settings_.reset();
    result_tuning_robustness_.clear();
    schedule_.clear();
    closed_form_.clear();
    // The choice the run starts with is kept, and the result is read by it even if choice_ changes
    // later.
    result_choice_ = choice_;
    run_ = std::make_unique<TBackgroundRun<TRegimeTuningWork>>(gate_, s, robust_settings_, choice_);
    // Also starts the polling timer.
    ShowRunning(true);
    note_->setText(QCoreApplication::translate("TuningWindow", "Идет подбор для всех режимов…"));
    note_->setStyleSheet(QString());
    note_->show();
}

// Only asks the run to stop; Poll goes on until the run reports it has finished, and Done shows
// the outcome. The button is disabled so the request is made once.
void TRegimeTuningSection::Cancel() {
    if (!run_)
        return;
    run_->Cancel();
    cancel_->setEnabled(false);
}

// Unlike Cancel, the run is dropped at once without waiting, and no result is taken from it.
void TRegimeTuningSection::Abandon() {
    if (!run_)
        return;
    run_.reset();
    ShowRunning(false);
    note_->setText(QCoreApplication::translate("TuningWindow",
                                               "Подбор для всех режимов отменен: новый расчет."));
    note_->show();
    emit Finished();
}

void TRegimeTuningSection::ShowRunning(bool running) {
    button_->setEnabled(!running);
    // The choice gives its room to the bar and "Отменить" while it runs:
    // the row keeps its width. What goes hides before what comes shows (a
    // widget that shows lays its parent out at once, which would widen the
    // window for both).
    const std::vector<QWidget*> choice = {robust_box_, spread_, samples_, sets_box_};
    const std::vector<QWidget*> run = {progress_, cancel_};
    // Running hides the choice controls; not running hides the bar and the cancel button.
    for (QWidget* x : running ? choice : run)
        x->setVisible(false);
    for (QWidget* x : choice)
        x->setEnabled(!running);
    if (running)
        progress_->setValue(0);
    // Cancel can be pressed only while a run goes.
    cancel_->setEnabled(running);
    if (running) {
        progress_->setVisible(true);
        cancel_->setVisible(true);
        poll_->start();
    } else {
        robust_box_->setVisible(true);
        sets_box_->setVisible(true);
        // Spread and samples belong to the robust choice only.
        spread_->setVisible(choice_.robust);
        samples_->setVisible(choice_.robust);
        poll_->stop();
    }
}

void TRegimeTuningSection::Poll() {
    if (!run_)
        return;
    // A finished run is handed to Done instead of being polled again.
    if (run_->Finished())
        return Done();
    // A share of 0.25 sets the bar to 250 of 1000.
    progress_->setValue(static_cast<int>(std::lround(run_->Share() * kRegimeTuningSteps)));
    QString stage;
    switch (run_->Work().Stage()) {
    case TRegimeTuningStage::Tuning:
        break;
    case TRegimeTuningStage::Robustness:
        stage = QCoreApplication::translate("TuningWindow",
                                            "Идет проверка устойчивости подобранного набора…");
        break;
    case TRegimeTuningStage::Schedule:
        stage =
            QCoreApplication::translate("TuningWindow", "Идет подбор набора для каждого режима…");
        break;
    case TRegimeTuningStage::ClosedForm:
        stage = QCoreApplication::translate("TuningWindow",
                                            "Идет проверка расчета по формулам в каждом режиме…");
        break;
    }
    // The tuning stage keeps the note set by Start. The text is set only when it changes, so a
    // note already showing stays untouched.
    if (!stage.isEmpty() && note_->text() != stage)
        note_->setText(stage);
}

void TRegimeTuningSection::Done() {
    // run_ is emptied first, so Poll and Start see no run; the run itself is destroyed when Done
    // returns.
    const std::unique_ptr<TBackgroundRun<TRegimeTuningWork>> run = std::move(run_);
    ShowRunning(false);
    TRegimeTuningOutcome o;
    std::string error; // what the tuning raised
    try {
        // Whatever Take raises is kept as text, and o stays default with no tuning.
        o = run->Take();
    } catch (const std::exception& e) {
        error = e.what();
    }
    note_->show();
    // No tuning means either a cancel (no error, plain note) or a failure (error text in red). The
    // results were cleared by Start, so none remain.
    if (!o.tuning) {
        note_->setStyleSheet(error.empty() ? QString() : QStringLiteral("color: #b00000"));
        note_->setText(
            error.empty()
                ? QCoreApplication::translate("TuningWindow", "Подбор для всех режимов отменен.")
                : QCoreApplication::translate("TuningWindow", "Подбор не удался: %1")
                      .arg(QString::fromStdString(error)));
        emit Finished();
        return;
    }
    result_ = o.tuning;
    result_robustness_ = o.robustness;
    result_robust_settings_ = robust_settings_;
    // Only choices other than the nominal one-set run bring robustness settings of fresh draws,
    // the per-regime schedule and the closed-form sets; their sets are stored in project form.
    if (!IsNominalOneSet(result_choice_)) {
        const TRobustTuningSettings r = RobustTuningSettingsOf(settings_, result_choice_);
        result_robust_settings_ = r.FreshDraws();
        result_tuning_robustness_ = std::move(o.tuning_robustness);
        for (const TRobustSet& set : o.schedule)
            schedule_.push_back(ScheduledSetOf(set));
        for (const TRobustSet& set : o.closed_form)
            closed_form_.push_back(ScheduledSetOf(set));
    }
    // keep_ stores the result and gives its name, or nothing when the list is full. The note then
    // says the least violating set is on the sliders.
    const std::optional<QString> kept = keep_(*result_, o.robustness, result_robust_settings_);
    ShowNote(true, KeptText(kept));
    emit Finished();
}

void TRegimeTuningSection::ShowNote(bool on_sliders, const QString& tail) {
    bool meets = result_->meets;
    QString text = ResultText(*result_, on_sliders);
    if (!IsNominalOneSet(result_choice_)) {
        // In the other choices, meeting also needs robustness figures, with the least share
        // reaching the required one; no figures count as not met.
        meets = meets && !result_robustness_.empty() &&
                LeastShare(result_robustness_) >= result_choice_.required_share_percent;
        text += ChosenText();
    }
    // A note of a result that falls short is shown in red.
    note_->setStyleSheet(meets ? QString() : QStringLiteral("color: #b00000"));
    note_->setText(text + tail);
    note_->show();
}

QString TRegimeTuningSection::ChosenText() const {
    QString text;
    // The share sentence appears only when robustness was computed, and the schedule sentence only
    // when there is a schedule.
    if (!result_robustness_.empty()) {
        const double least = LeastShare(result_robustness_);
        const bool reaches = least >= result_choice_.required_share_percent;
        text +=
            QCoreApplication::translate(
                "TuningWindow", " Наименьшая по режимам доля новых выборок (±%1 %), в которых "
                                "выполнены все требования, — %2 %: требуемые %3 % %4.")
                .arg(FigureText(result_choice_.spread_percent, format_), FigureText(least, format_),
                     FigureText(result_choice_.required_share_percent, format_),
                     reaches ? QCoreApplication::translate("TuningWindow", "достигнуты")
                             : QCoreApplication::translate("TuningWindow", "не достигнуты"));
    }
    if (!schedule_.empty())
        text += QCoreApplication::translate(
                    "TuningWindow", " По набору на режим: %1; сравнение — на вкладке «Режимы».")
                    .arg(ScheduleSummaryText(schedule_, format_));
    return text;
}

// Shows a result that was not computed now: any run is dropped and the current choice_ is taken as
// the result's choice. It does not call keep_, does not emit Finished, and the note does not say
// "на ползунках".
void TRegimeTuningSection::ShowResult(const TRegimeTuning& result,
                                      std::vector<TRegimeRobustness> robustness,
                                      const std::optional<TRegimeRobustnessSettings>& settings,
                                      std::vector<TRegimeRobustness> tuning_robustness,
                                      std::vector<TProjectScheduledSet> schedule,
                                      std::vector<TProjectScheduledSet> closed_form) {
    run_.reset();
    ShowRunning(false);
    result_ = result;
    result_robustness_ = std::move(robustness);
    result_robust_settings_ = settings;
    result_choice_ = choice_;
    result_tuning_robustness_ = std::move(tuning_robustness);
    schedule_ = std::move(schedule);
    closed_form_ = std::move(closed_form);
    ShowNote(false, QString());
}

// The choice and regimes are always recorded; the result and schedules only when there is a
// result.
TProjectRegimeTuning TRegimeTuningSection::Record() const {
    TProjectRegimeTuning r;
    r.regimes = settings_.regimes;
    r.choice = choice_;
    if (result_) {
        TProjectRegimeTuningResult& kept = r.result.emplace();
        // The ratios go into the project as mu, iv and nu, with the fourth field 0.
        kept.ratios = {result_->ratios.mu, result_->ratios.iv, result_->ratios.nu, 0};
        kept.meets = result_->meets;
        kept.worst_settling_5_s = result_->worst_settling_5_s;
        kept.robustness_settings = result_robust_settings_;
        if (kept.robustness_settings) // the run's threads are not the project's
            kept.robustness_settings->threads = TRegimeRobustnessSettings{}.threads;
        kept.robustness = result_robustness_;
        kept.tuning_robustness = result_tuning_robustness_;
        r.schedule = schedule_;
        r.closed_form = closed_form_;
    }
    return r;
}

// Unlike Abandon, any run is dropped silently: no note and no Finished.
void TRegimeTuningSection::ClearResult() {
    run_.reset();
    ShowRunning(false);
    result_.reset();
    result_robustness_.clear();
    result_robust_settings_.reset();
    result_tuning_robustness_.clear();
    schedule_.clear();
    closed_form_.clear();
    note_->clear();
    note_->hide();
}

// A met result gives the worst settling time. Otherwise each failing regime is listed with the
// labels of its unmet requirements, such as "режим 3 — A, B", joined by semicolons.
QString TRegimeTuningSection::ResultText(const TRegimeTuning& t, bool on_sliders) const {
    QString text = QCoreApplication::translate("TuningWindow",
                                               "Подбор для всех режимов: mu = %1, iv = %2, nu = %3")
                       .arg(NumberText(t.ratios.mu, format_), NumberText(t.ratios.iv, format_),
                            NumberText(t.ratios.nu, format_));
    if (t.meets) {
        text += QCoreApplication::translate("TuningWindow",
                                            "; требования выполнены во всех режимах, худшее время "
                                            "регулирования 5 % — %1 с.")
                    .arg(FigureText(t.worst_settling_5_s, QString(), format_));
    } else {
        QStringList failures;
        for (const TRegimeFigures& f : t.figures) {
            if (f.meets)
                continue;
            QStringList missed;
            for (std::size_t i = 0; i < f.checks.size(); ++i)
                if (!f.checks[i].met)
                    missed << RequirementLabel(i);
            failures << QCoreApplication::translate("TuningWindow", "режим %1 — %2")
                            .arg(f.regime)
                            .arg(missed.join(", "));
        }
        text += QCoreApplication::translate(
                    "TuningWindow", ". Ни один найденный набор не выполняет требования во всех "
                                    "режимах; %1 — наименее нарушающий. Не выполнено: %2.")
                    .arg(on_sliders ? QCoreApplication::translate("TuningWindow", "на ползунках")
                                    : QCoreApplication::translate("TuningWindow", "он"),
                         failures.join(QStringLiteral("; ")));
    }
    return text;
}

// No name means the project list had no room.
QString TRegimeTuningSection::KeptText(const std::optional<QString>& name) {
    return name ? QCoreApplication::translate("TuningWindow", " Запомнен как «%1».").arg(*name)
                : QCoreApplication::translate("TuningWindow",
                                              " Не запомнен: список проектов полон.");
}

} // namespace pitchap
