// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/coefficient_panel.h"

#include "app/chart/figure_text.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {
namespace {

// With 2 positions per per cent over 50 % each way, the sliders run from -100 to +100; position 0
// is the Build's value and each end is ±50 %.
constexpr int Steps = TCoefficientPanel::StepsPerPercent * TCoefficientPanel::PercentRange;

// Turns a slider position into per cent: position 3 gives 1.5 %, position -100 gives -50 %.
double Percent(int position) {
    return static_cast<double>(position) / TCoefficientPanel::StepsPerPercent;
}

// How far a value lies from the Build's, in per cent: ±∞ where that is
// beyond the doubles (a stored design's value far from the Build's), NaN
// where there is no such figure (another value than a Build's 0).
double DeviationPercent(double value, double build) {
    // Equal values are caught before any division, so a Build's 0 with a value of 0 shows 0 %
    // rather than NaN.
    if (value == build)
        return 0.0;
    // A nonzero value against a Build's 0, or a NaN value, has no deviation; ShowValue then puts
    // the slider in the middle.
    if (build == 0 || std::isnan(value))
        return std::numeric_limits<double>::quiet_NaN();
    // For example, value 2.3 against a Build's 2 gives (1.15 − 1) · 100 = 15 %.
    return (value / build - 1) * 100; // the quotient alone may overflow: ±∞ all the same
}

} // namespace

// Each of the five rows gets its name label in column 0, its slider in column 1 and its value
// label in column 2. The reset button goes in the row under them, spanning columns 1 and 2.
TCoefficientPanel::TCoefficientPanel(const TFormatSettings& format, QWidget* parent)
    : QWidget(parent), format_(format) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const int row = static_cast<int>(i);
        grid->addWidget(NewPlainLabel(QStringLiteral("C%1").arg(row + 1), this), row, 0);
        sliders_[i] = new QSlider(Qt::Horizontal, this);
        sliders_[i]->setRange(-Steps, Steps);
        sliders_[i]->setMinimumWidth(160);
        sliders_[i]->setToolTip(
            QCoreApplication::translate("TuningWindow", "± 50 % от значения в расчете"));
        grid->addWidget(sliders_[i], row, 1);
        labels_[i] = NewPlainLabel(this);
        labels_[i]->setMinimumWidth(150);
        grid->addWidget(labels_[i], row, 2);
        // The index is captured so each slider reports its own coefficient. Moves made by
        // ShowValue are blocked, so this handler sees only the user's moves.
        connect(sliders_[i], &QSlider::valueChanged, this,
                [this, i](int position) { SliderMoved(i, position); });
    }
    reset_ = new QPushButton(QCoreApplication::translate("TuningWindow", "Сбросить C1 … C5"), this);
    reset_->setToolTip(
        QCoreApplication::translate("TuningWindow", "Коэффициенты последнего расчета"));
    grid->addWidget(reset_, static_cast<int>(sliders_.size()), 1, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    // Reset itself emits nothing, so the button emits Changed after it; SetBuild and direct Reset
    // calls stay silent.
    connect(reset_, &QPushButton::clicked, this, [this] {
        Reset();
        emit Changed();
    });
}

// Any deviation set on the sliders is dropped: the values return to the new Build's.
void TCoefficientPanel::SetBuild(const TCoefficients& C) {
    build_ = C;
    Reset();
}

void TCoefficientPanel::Reset() {
    values_ = build_;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        ShowValue(i);
}

void TCoefficientPanel::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        ShowValue(i);
}

void TCoefficientPanel::SetValues(const TCoefficients& C) {
    values_ = C;
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        ShowValue(i);
}

void TCoefficientPanel::SliderMoved(std::size_t i, int position) {
    // Position 20 with a Build's 2 gives 2 · (1 + 10/100) = 2.2. The value is what the slider
    // says, not a rounding of the previous value.
    values_[i] = position == 0 ? build_[i] : build_[i] * (1 + Percent(position) / 100);
    ShowValue(i);
    emit Changed();
}

void TCoefficientPanel::ShowValue(std::size_t i) {
    // The slider is placed from the deviation, not the reverse. 15 % gives 30 steps, and 80 %
    // gives 160, clamped to 100. The label still shows the true value and percentage, so a stored
    // design outside ±50 % keeps its exact numbers.
    const double percent = DeviationPercent(values_[i], build_[i]);
    {
        // Without the blocker, setValue would reach SliderMoved, which would replace the value
        // with the slider's rounded one and emit Changed.
        const QSignalBlocker block(sliders_[i]);
        sliders_[i]->setValue(std::isnan(percent)
                                  ? 0
                                  : static_cast<int>(std::lround(std::clamp(
                                        percent * StepsPerPercent, static_cast<double>(-Steps),
                                        static_cast<double>(Steps)))));
    }
    // A "+" is prefixed only for a positive deviation; zero, negative and NaN get no prefix.
    labels_[i]->setText(QStringLiteral("%1 (%2%3 %)")
                            .arg(NumberText(values_[i], format_),
                                 percent > 0 ? QStringLiteral("+") : QString(),
                                 FigureText(percent, format_)));
}

} // namespace pitchap
