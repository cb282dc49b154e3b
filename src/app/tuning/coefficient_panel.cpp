// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/coefficient_panel.h"

#include "app/analysis/figure_text.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace pitchap {
namespace {

constexpr int Steps = TCoefficientPanel::StepsPerPercent * TCoefficientPanel::PercentRange;

double Percent(int position) {
    return static_cast<double>(position) / TCoefficientPanel::StepsPerPercent;
}

} // namespace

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
        sliders_[i]->setToolTip(QStringLiteral("± 50 % от значения в расчете"));
        grid->addWidget(sliders_[i], row, 1);
        labels_[i] = NewPlainLabel(this);
        labels_[i]->setMinimumWidth(150);
        grid->addWidget(labels_[i], row, 2);
        connect(sliders_[i], &QSlider::valueChanged, this,
                [this, i](int position) { SliderMoved(i, position); });
    }
    reset_ = new QPushButton(QStringLiteral("Сбросить C1 … C5"), this);
    reset_->setToolTip(QStringLiteral("Коэффициенты последнего расчета"));
    grid->addWidget(reset_, static_cast<int>(sliders_.size()), 1, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    connect(reset_, &QPushButton::clicked, this, [this] {
        Reset();
        emit Changed();
    });
}

void TCoefficientPanel::SetBuild(const std::array<double, 5>& C) {
    build_ = C;
    Reset();
}

void TCoefficientPanel::Reset() {
    values_ = build_;
    for (std::size_t i = 0; i < values_.size(); ++i)
        ShowValue(i);
}

void TCoefficientPanel::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    for (std::size_t i = 0; i < values_.size(); ++i)
        ShowValue(i);
}

void TCoefficientPanel::SetValues(const std::array<double, 5>& C) {
    values_ = C;
    for (std::size_t i = 0; i < values_.size(); ++i)
        ShowValue(i);
}

void TCoefficientPanel::SliderMoved(std::size_t i, int position) {
    values_[i] = position == 0 ? build_[i] : build_[i] * (1 + Percent(position) / 100);
    ShowValue(i);
    emit Changed();
}

void TCoefficientPanel::ShowValue(std::size_t i) {
    const double ratio = build_[i] != 0 ? values_[i] / build_[i] - 1 : 0.0;
    const double percent = std::isfinite(ratio) ? ratio * 100 : 0.0;
    {
        const QSignalBlocker block(sliders_[i]);
        sliders_[i]->setValue(static_cast<int>(std::lround(std::clamp(
            percent * StepsPerPercent, static_cast<double>(-Steps), static_cast<double>(Steps)))));
    }
    labels_[i]->setText(QStringLiteral("%1 (%2%3 %)")
                            .arg(NumberText(values_[i], format_),
                                 percent > 0 ? QStringLiteral("+") : QString(),
                                 FigureText(percent, format_)));
}

} // namespace pitchap
