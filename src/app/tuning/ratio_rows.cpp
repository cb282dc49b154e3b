// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/ratio_rows.h"

#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace pitchap {

namespace {

// The slider runs over designed * 10^(-1 ... +1).
int SliderPosition(double value, double designed) {
    // Written with negations so that a NaN designed value or ratio also lands in the middle (500).
    // A designed value of 0, or a ratio that is zero or negative, has no logarithm either.
    if (!(designed != 0) || !(value / designed > 0))
        return TRatioRows::SliderSteps / 2;
    const double exponent = std::log10(value / designed);
    // A value equal to the designed one gives exponent 0 and position 500, and ten times it gives
    // 1000. A hundredth of it gives exponent -2, so -500, which is clamped to 0.
    const double position = (exponent + 1) / 2 * TRatioRows::SliderSteps;
    return static_cast<int>(
        std::lround(std::clamp(position, 0.0, static_cast<double>(TRatioRows::SliderSteps))));
}

double SliderValue(int position, double designed) {
    // The inverse of SliderPosition: position 750 gives exponent 0.5, so the designed value times
    // about 3.16.
    const double exponent = 2.0 * position / TRatioRows::SliderSteps - 1;
    return designed * std::pow(10.0, exponent);
}

} // namespace

TRatioRows::TRatioRows(QGridLayout* grid, QWidget* box, const TFormatSettings& format)
    : QObject(box), format_(format) {
    setObjectName(QStringLiteral("tuningRatioRows"));
    // Each row sits in the grid row equal to its ratio's index, and its widgets are named after
    // the ratio.
    for (TGearRatio g : AllGearRatios) {
        const int row = static_cast<int>(Index(g));
        const QString name = QString::fromLatin1(GearRatioName(g));
        TRow& r = rows_[Index(g)];
        grid->addWidget(NewPlainLabel(name, box), row, 0);
        r.slider = new QSlider(Qt::Horizontal, box);
        r.slider->setObjectName(name + QStringLiteral("Slider"));
        r.slider->setRange(0, SliderSteps);
        r.slider->setMinimumWidth(260);
        r.slider->setToolTip(
            QCoreApplication::translate("TuningWindow", "От 0,1 до 10 расчетных значений"));
        grid->addWidget(r.slider, row, 1);
        r.field = new QLineEdit(box);
        r.field->setObjectName(name + QStringLiteral("Field"));
        r.field->setMinimumWidth(200);
        grid->addWidget(r.field, row, 2);
        r.reset = new QPushButton(QCoreApplication::translate("TuningWindow", "Сбросить"), box);
        r.reset->setObjectName(name + QStringLiteral("Reset"));
        grid->addWidget(r.reset, row, 3);
        r.message = NewPlainLabel(box);
        r.message->setObjectName(name + QStringLiteral("Message"));
        r.message->setStyleSheet(QStringLiteral("color: #b00000"));
        grid->addWidget(r.message, row, 4);
        connect(r.slider, &QSlider::valueChanged, this,
                [this, g](int position) { SliderMoved(g, position); });
        connect(r.field, &QLineEdit::editingFinished, this, [this, g] { FieldEdited(g); });
        // A reset only asks for the designed value through Set; the row changes when Show is
        // called with it. Before SetDesigned there is nothing to reset to.
        connect(r.reset, &QPushButton::clicked, this, [this, g] {
            if (designed_)
                emit Set(g, rows_[Index(g)].designed);
        });
    }
    reset_all_ = new QPushButton(QCoreApplication::translate("TuningWindow", "Сбросить все"), box);
    reset_all_->setObjectName(QStringLiteral("resetAllRatios"));
    // Under the column of the per-row reset buttons.
    grid->addWidget(reset_all_, 3, 3);
    connect(reset_all_, &QPushButton::clicked, this, [this] { emit ResetAll(); });
}

// The sliders are not redrawn here; their positions follow on the next Show.
void TRatioRows::SetDesigned(const TDesign& designed) {
    designed_ = true;
    for (TGearRatio g : AllGearRatios)
        rows_[Index(g)].designed = GearRatioOf(designed, g);
}

void TRatioRows::Show(TGearRatio g, double value) {
    TRow& r = rows_[Index(g)];
    r.value = value;
    r.message->clear();
    ShowValue(g);
}

void TRatioRows::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    // Before SetDesigned no value has been given, so there is nothing to write again.
    if (designed_)
        for (TGearRatio g : AllGearRatios)
            ShowValue(g);
}

void TRatioRows::ShowValue(TGearRatio g) {
    TRow& r = rows_[Index(g)];
    // Without the blocker, setValue would reach SliderMoved, which would replace the value with
    // the slider's rounded one and emit Moved. A value beyond the two decades keeps its exact
    // number in the field while the slider rests at an end.
    const QSignalBlocker block(r.slider);
    r.slider->setValue(SliderPosition(r.value, r.designed));
    r.field->setText(NumberText(r.value, format_));
}

void TRatioRows::SliderMoved(TGearRatio g, int position) {
    // Without a designed value, the slider would map every position to 0.
    if (!designed_)
        return;
    TRow& r = rows_[Index(g)];
    // Unlike a field edit, a slider move updates the shown value itself before telling the
    // receiver.
    r.value = SliderValue(position, r.designed);
    r.message->clear();
    r.field->setText(NumberText(r.value, format_));
    emit Moved(g, r.value);
}

void TRatioRows::FieldEdited(TGearRatio g) {
    if (!designed_)
        return;
    TRow& r = rows_[Index(g)];
    // Read under the current number format; surrounding spaces are ignored.
    const QString text = r.field->text().trimmed();
    double value = 0;
    try {
        value = StrToFloat(text.toStdString(), format_);
    } catch (const EConvertError&) {
        // The field keeps the typed text, and the value stays as it was; the message names both,
        // the text shortened to ShownFieldLength.
        r.message->setText(
            QCoreApplication::translate("TuningWindow", "«%1» — не число; оставлено %2")
                .arg(ElidedText(text, ShownFieldLength), NumberText(r.value, format_)));
        return;
    }
    // A parsed text that is not finite is refused the same way, keeping the old value.
    if (!std::isfinite(value)) {
        r.message->setText(
            QCoreApplication::translate("TuningWindow", "Нужно конечное число; оставлено %1")
                .arg(NumberText(r.value, format_)));
        return;
    }
    // editingFinished also fires when focus leaves an unchanged field; the same number only clears
    // an old message and emits nothing.
    if (value == r.value) {
        r.message->clear();
        return;
    }
    // The row's value is not changed here: the receiver decides and calls Show.
    emit Set(g, value);
}

} // namespace pitchap
