// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the gear ratios mu, iv and nu in the tuning window: each a
// logarithmic slider (a tenth to ten times the designed value), a number
// field (any value), a reset to the designed value and a message beside the
// field when its text is no number; "Сбросить все" under them. The rows
// share the grid of the window's controls, whose other cells the window
// fills. They show the values they are given and tell what the user sets.
#pragma once

#include "core/model/design.h"
#include "core/text/format_settings.h"
#include "core/tuning/gear_ratio.h"

#include <QObject>

#include <array>

QT_BEGIN_NAMESPACE
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

class TRatioRows : public QObject {
    Q_OBJECT

public:
    static constexpr int SliderSteps = 1000; // over two decades

    // The rows go into rows 0 … 2 of grid, columns 0 … 4, "Сбросить все"
    // into row 3, column 3; their widgets are children of box.
    TRatioRows(QGridLayout* grid, QWidget* box, const TFormatSettings& format);

    // The designed ratios, the sliders' middle; the rows take input from now on.
    void SetDesigned(const TDesign& designed);
    // Shows the value in the ratio's field and slider, without a signal,
    // and clears its message.
    void Show(TGearRatio g, double value);
    // The fields are written again under format, which reads them from now on.
    void SetNumberFormat(const TFormatSettings& format);

    QSlider* Slider(TGearRatio g) const { return rows_[Index(g)].slider; }
    QLineEdit* Field(TGearRatio g) const { return rows_[Index(g)].field; }
    QLabel* Message(TGearRatio g) const { return rows_[Index(g)].message; }
    QPushButton* ResetButton(TGearRatio g) const { return rows_[Index(g)].reset; }
    QPushButton* ResetAllButton() const { return reset_all_; }

signals:
    // A slider moved: its field shows the value already.
    void Moved(TGearRatio g, double value);
    // A field's new number, or a reset to the designed value.
    void Set(TGearRatio g, double value);
    void ResetAll();

private:
    struct TRow {
        QSlider* slider = nullptr;
        QLineEdit* field = nullptr;
        QLabel* message = nullptr;
        QPushButton* reset = nullptr;
        double designed = 0;
        double value = 0; // shown
    };
    static std::size_t Index(TGearRatio g) { return static_cast<std::size_t>(g); }

    void SliderMoved(TGearRatio g, int position);
    void FieldEdited(TGearRatio g);
    void ShowValue(TGearRatio g);

    TFormatSettings format_;
    bool designed_ = false;
    std::array<TRow, 3> rows_;
    QPushButton* reset_all_ = nullptr;
};

} // namespace pitchap
