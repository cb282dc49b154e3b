// SPDX-License-Identifier: GPL-3.0-or-later
// "What if the aircraft differs": C1 … C5 of the tuned loop, each a slider
// of ± 50 % around the Build's value in steps of 0.5 %, with the value used
// and how far it lies from the Build's beside it ("+∞ %" beyond the doubles,
// "— %" where the Build's value is 0), and one reset to the Build's values. The gear ratios are not
// touched: the same autopilot flies a changed aircraft.
#pragma once

#include "core/model/design.h"

#include "core/text/format_settings.h"

#include <QWidget>

#include <array>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QSlider;
QT_END_NAMESPACE

namespace pitchap {

class TCoefficientPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int StepsPerPercent = 2;
    static constexpr int PercentRange = 50;

    // Its labels show numbers under format.
    explicit TCoefficientPanel(const TFormatSettings& format, QWidget* parent = nullptr);

    // The Build's coefficients: the sliders return to them.
    void SetBuild(const TCoefficients& C);
    // Values of another origin (a stored design): used as they are, each
    // slider at its nearest position; no Changed.
    void SetValues(const TCoefficients& C);
    const TCoefficients& Values() const { return values_; }
    void Reset();
    // The labels show the values again under the new format.
    void SetNumberFormat(const TFormatSettings& format);

    QSlider* Slider(int i) const { return sliders_[static_cast<std::size_t>(i)]; }
    // The value used and how far it lies from the Build's.
    QLabel* Label(int i) const { return labels_[static_cast<std::size_t>(i)]; }
    QPushButton* ResetButton() const { return reset_; }

signals:
    void Changed();

private:
    void SliderMoved(std::size_t i, int position);
    void ShowValue(std::size_t i);

    TFormatSettings format_;
    TCoefficients build_{};
    TCoefficients values_{};
    std::array<QSlider*, 5> sliders_{};
    std::array<QLabel*, 5> labels_{};
    QPushButton* reset_ = nullptr;
};

} // namespace pitchap
