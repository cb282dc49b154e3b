// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/regime_tuning_section.h"

#include "app/chart/figure_text.h"
#include "app/tuning/requirement_texts.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace pitchap {

namespace {

// The bar runs from 0 to this.
constexpr int kRegimeTuningSteps = 1000;

} // namespace

TRegimeTuningSection::TRegimeTuningSection(const TFormatSettings& format, TKeep keep,
                                           QWidget* note_parent, QWidget* parent)
    : QWidget(parent), format_(format), keep_(std::move(keep)) {
    setObjectName(QStringLiteral("tuningRegimeSection"));
    // In the row of the window's actions, as if its own widgets were there.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(QStringLiteral("Подобрать для всех режимов"), this);
    button_->setObjectName(QStringLiteral("tuneRegimesButton"));
    button_->setToolTip(
        QStringLiteral("Один набор mu, iv, nu для всех восьми режимов полета: наименьшее худшее "
                       "время регулирования 5 % при выполнении требований в каждом режиме"));
    layout->addWidget(button_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("regimeTuningProgress"));
    progress_->setRange(0, kRegimeTuningSteps);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(120);
    layout->addWidget(progress_);
    cancel_ = new QPushButton(QStringLiteral("Отменить"), this);
    cancel_->setObjectName(QStringLiteral("cancelRegimeTuning"));
    layout->addWidget(cancel_);
    connect(button_, &QPushButton::clicked, this, [this] { emit StartAsked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    note_ = NewPlainLabel(note_parent);
    note_->setObjectName(QStringLiteral("regimeTuningNote"));
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->hide();

    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    const int threads = std::max(1, QThread::idealThreadCount());
    settings_.threads = threads;
    robust_settings_->threads = threads;
    ShowRunning(false);
}

TRegimeTuningSection::~TRegimeTuningSection() {
    run_.reset();
}

void TRegimeTuningSection::Start(const TDesignRequirements& requirements) {
    if (run_)
        return;
    TRegimeTuningSettings s = settings_;
    s.requirements = requirements;
    result_.reset();
    result_robustness_.clear();
    result_robust_settings_.reset();
    run_ = std::make_unique<TBackgroundRun<TRegimeTuningWork>>(gate_, s, robust_settings_);
    ShowRunning(true);
    note_->setText(QStringLiteral("Идет подбор для всех режимов…"));
    note_->setStyleSheet(QString());
    note_->show();
}

void TRegimeTuningSection::Cancel() {
    if (!run_)
        return;
    run_->Cancel();
    cancel_->setEnabled(false);
}

void TRegimeTuningSection::Abandon() {
    if (!run_)
        return;
    run_.reset();
    ShowRunning(false);
    note_->setText(QStringLiteral("Подбор для всех режимов отменен: новый расчет."));
    note_->show();
    emit Finished();
}

void TRegimeTuningSection::ShowRunning(bool running) {
    button_->setEnabled(!running);
    if (running)
        progress_->setValue(0);
    progress_->setVisible(running);
    cancel_->setVisible(running);
    cancel_->setEnabled(running);
    if (running)
        poll_->start();
    else
        poll_->stop();
}

void TRegimeTuningSection::Poll() {
    if (!run_)
        return;
    if (run_->Finished())
        return Done();
    progress_->setValue(static_cast<int>(std::lround(run_->Share() * kRegimeTuningSteps)));
    const QString checking = QStringLiteral("Идет проверка устойчивости подобранного набора…");
    if (run_->Work().Stage() == TRegimeTuningStage::Robustness && note_->text() != checking)
        note_->setText(checking);
}

void TRegimeTuningSection::Done() {
    const std::unique_ptr<TBackgroundRun<TRegimeTuningWork>> run = std::move(run_);
    ShowRunning(false);
    TRegimeTuningOutcome o;
    std::string error; // what the tuning raised
    try {
        o = run->Take();
    } catch (const std::exception& e) {
        error = e.what();
    }
    note_->show();
    if (!o.tuning) {
        note_->setStyleSheet(error.empty() ? QString() : QStringLiteral("color: #b00000"));
        note_->setText(
            error.empty()
                ? QStringLiteral("Подбор для всех режимов отменен.")
                : QStringLiteral("Подбор не удался: %1").arg(QString::fromStdString(error)));
        emit Finished();
        return;
    }
    result_ = o.tuning;
    result_robustness_ = o.robustness;
    result_robust_settings_ = robust_settings_;
    const std::optional<QString> kept = keep_(*result_, o.robustness, robust_settings_);
    note_->setStyleSheet(result_->meets ? QString() : QStringLiteral("color: #b00000"));
    note_->setText(ResultText(*result_, true) + KeptText(kept));
    emit Finished();
}

void TRegimeTuningSection::ShowResult(const TRegimeTuning& result,
                                      std::vector<TRegimeRobustness> robustness,
                                      const std::optional<TRegimeRobustnessSettings>& settings) {
    run_.reset();
    ShowRunning(false);
    result_ = result;
    result_robustness_ = std::move(robustness);
    result_robust_settings_ = settings;
    note_->setStyleSheet(result_->meets ? QString() : QStringLiteral("color: #b00000"));
    note_->setText(ResultText(*result_, false));
    note_->show();
}

void TRegimeTuningSection::ClearResult() {
    run_.reset();
    ShowRunning(false);
    result_.reset();
    result_robustness_.clear();
    result_robust_settings_.reset();
    note_->clear();
    note_->hide();
}

QString TRegimeTuningSection::ResultText(const TRegimeTuning& t, bool on_sliders) const {
    QString text = QStringLiteral("Подбор для всех режимов: mu = %1, iv = %2, nu = %3")
                       .arg(NumberText(t.ratios.mu, format_), NumberText(t.ratios.iv, format_),
                            NumberText(t.ratios.nu, format_));
    if (t.meets) {
        text += QStringLiteral("; требования выполнены во всех режимах, худшее время "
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
            failures << QStringLiteral("режим %1 — %2").arg(f.regime).arg(missed.join(", "));
        }
        text += QStringLiteral(". Ни один найденный набор не выполняет требования во всех "
                               "режимах; %1 — наименее нарушающий. Не выполнено: %2.")
                    .arg(on_sliders ? QStringLiteral("на ползунках") : QStringLiteral("он"),
                         failures.join(QStringLiteral("; ")));
    }
    return text;
}

QString TRegimeTuningSection::KeptText(const std::optional<QString>& name) {
    return name ? QStringLiteral(" Запомнен как «%1».").arg(*name)
                : QStringLiteral(" Не запомнен: список проектов полон.");
}

} // namespace pitchap
