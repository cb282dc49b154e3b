// SPDX-License-Identifier: GPL-3.0-or-later
// A tuning per regime in the regimes' tab: per regime, the schedule's set
// and its share of fresh draws that meet every requirement, beside the
// share of the one set for all the regimes and the closed-form set with its
// share; under them the three designs compared (worst nominal 5 % settling
// time, least fresh share, whether every set meets). A button in each row
// puts that regime's scheduled set on the sliders. Hidden while there is no
// schedule. It asks for the width that shows both tables' columns whole; where
// the side has less room, the tables scroll.
#pragma once

#include "core/project/project.h"
#include "core/text/format_settings.h"

#include <QWidget>

namespace pitchap {

class TCopyableTable;

class TSchedulePanel : public QWidget {
    Q_OBJECT

public:
    explicit TSchedulePanel(QWidget* parent = nullptr);

    // The tuning for the regimes to show: its result (the one set), schedule
    // and closed form; the required share from its choice.
    void Show(const TProjectRegimeTuning& tuning);
    void SetNumberFormat(const TFormatSettings& format);

    TCopyableTable* Sets() const { return sets_; }
    // Last of the panel's widgets in the order of Tab.
    TCopyableTable* Designs() const { return designs_; }
    // The button of a row of Sets; null for none.
    QWidget* PutButton(int row) const;

    QSize sizeHint() const override;

signals:
    // A regime's scheduled set is to go onto the sliders.
    void PutOnSliders(const TGearRatios& ratios);

private:
    void ShowTables();

    TCopyableTable* sets_ = nullptr;
    TCopyableTable* designs_ = nullptr;
    TProjectRegimeTuning tuning_;
    TFormatSettings format_;
};

} // namespace pitchap
