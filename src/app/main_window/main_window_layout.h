// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1, the layout of the main window: every control at its place with its
// text at start, the fonts, the tab order and the chart. Its event handlers
// do nothing; the working window TBorder supplies its own.
#pragma once

#include "app/chart/reduced_line_series.h"
#include "app/main_window/response_chart_view.h"
#include "app/program/form.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QValueAxis;
QT_END_NAMESPACE

namespace pitchap {

class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    QPushButton* Button1;       // "Построить"
    QPushButton* Button2;       // "Сохранить"
    QPushButton* Button4;       // "Закрыть"
    TResponseChartView* Chart1; // the transient response h(t)
    TLineSeries* Chart1LineSeries1;
    QValueAxis* Chart1LeftAxis;   // h(t)
    QValueAxis* Chart1BottomAxis; // t, c
    QComboBox* ComboBox1;         // the flight regimes
    QLineEdit* Edit1;             // C1 … C5
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6; // mu, iv, nu, Tnu
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLabel* Label1; // captions of C1 … C5: Label1, Label12, Label2, Label3, Label4
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5; // the window heading
    QLabel* Label6; // headings of the two columns
    QLabel* Label7;
    QLabel* Label8; // captions of mu, iv, nu, Tnu: Label8, Label9, Label10, Label11
    QLabel* Label9;

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void ComboBox1Change(QObject* Sender);

protected:
    // The chart's tick labels, readout and markers follow the window's
    // number format; the fields keep the texts they were given.
    void NumberFormatChanged() override;
};

} // namespace pitchap
