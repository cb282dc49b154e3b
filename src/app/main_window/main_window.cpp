// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/main_window.h"

#include "app/analysis/analysis_launcher.h"
#include "app/chart/axis_scaling.h"
#include "app/form_objects/controller.h"
#include "app/form_objects/controller2.h"
#include "app/form_objects/storage.h"
#include "app/form_objects/storage2.h"
#include "app/program/application.h"
#include "app/project/project_commands.h"
#include "app/project/window_project.h"
#include "app/tuning/tuning_launcher.h"
#include "app/widgets/number_qtext.h"
#include "core/model/flight_regimes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QPushButton>

#include <cstdint>

namespace pitchap {

TBorder::TBorder(QWidget* parent) : TForm1(parent) {
    // Each event calls its handler with the control that raised it.
    auto handle = [this](void (TBorder::*handler)(QObject*), QObject* sender) {
        return [this, handler, sender] { CallEventHandler([&] { (this->*handler)(sender); }); };
    };
    connect(Button1, &QPushButton::clicked, this, handle(&TBorder::Button1Click, Button1));
    connect(Button2, &QPushButton::clicked, this, handle(&TBorder::Button2Click, Button2));
    connect(Button4, &QPushButton::clicked, this, handle(&TBorder::Button4Click, Button4));
    // A pick from the list and a change of the typed text are both changes.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            handle(&TBorder::ComboBox1Change, ComboBox1));
    connect(ComboBox1, &QComboBox::editTextChanged, this,
            handle(&TBorder::ComboBox1Change, ComboBox1));
    (new TAnalysisLauncher(this))->setObjectName(QStringLiteral("analysis_launcher"));
    (new TTuningLauncher(this))->setObjectName(QStringLiteral("tuning_launcher"));
    auto* project = new TWindowProject(this);
    project->setObjectName(QStringLiteral("window_project"));
    (new TProjectCommands(this, project))->setObjectName(QStringLiteral("project_commands"));
}

double TBorder::FieldValue(const QLineEdit* field) const {
    return StrToFloat(field->text().toStdString(), NumberFormat());
}

void TBorder::ShowValue(QLineEdit* field, double value) const {
    field->setText(NumberText(value, NumberFormat()));
    field->setCursorPosition(0);
}

void TBorder::Button1Click(QObject* /*Sender*/) {
    double CC1 = FieldValue(Edit1);
    double CC2 = FieldValue(Edit2);
    double CC3 = FieldValue(Edit3);
    double CC4 = FieldValue(Edit4);
    double CC5 = FieldValue(Edit5);
    double MUV = 0.0;
    double IV = 0.0;
    double NUV = 0.0;
    double TNU = 0.0;
    GetCon()->CalcParam(CC1, CC2, CC3, CC4, CC5, MUV, IV, NUV, TNU);
    emit Designed(TDesign{CC1, CC2, CC3, CC4, CC5, MUV, IV, NUV});
    GetCon2()->Table(CC1, CC2, CC3, CC4, CC5, MUV, IV, NUV);
    PlotResult();
    ShowValue(Edit6, MUV);
    ShowValue(Edit7, IV);
    ShowValue(Edit8, NUV);
    ShowValue(Edit9, TNU);
}

void TBorder::Button2Click(QObject* /*Sender*/) {
    double CS1 = FieldValue(Edit1);
    double CS2 = FieldValue(Edit2);
    double CS3 = FieldValue(Edit3);
    double CS4 = FieldValue(Edit4);
    double CS5 = FieldValue(Edit5);
    double MUVS = FieldValue(Edit6);
    double IVS = FieldValue(Edit7);
    double NUVS = FieldValue(Edit8);
    double TNUS = FieldValue(Edit9);
    GetCon()->GetStor()->SaveData(CS1, CS2, CS3, CS4, CS5, MUVS, IVS, NUVS, TNUS, NumberFormat());
    GetCon2()->GetStor2()->SaveMassiv(NumberFormat());
}

void TBorder::Button4Click(QObject* /*Sender*/) {
    Close();
}

void TBorder::ComboBox1Change(QObject* /*Sender*/) {
    // No item counts as selected while the box shows text of the user's own.
    std::int32_t I = ComboBox1->currentIndex();
    if (I >= 0 && ComboBox1->currentText() != ComboBox1->itemText(I))
        I = -1;
    if (I < 0 || I >= static_cast<std::int32_t>(FlightRegimes.size()))
        return;
    const TFlightRegime& regime = FlightRegimes[static_cast<std::size_t>(I)];
    ShowValue(Edit1, regime.C[0]);
    ShowValue(Edit2, regime.C[1]);
    ShowValue(Edit3, regime.C[2]);
    ShowValue(Edit4, regime.C[3]);
    ShowValue(Edit5, regime.C[4]);
}

void TBorder::PlotResult() {
    const TSampleArray& Teta = GetCon2()->GetStor2()->Teta;
    // The series takes all points in one step: point by point it would
    // rebuild its geometry after every point.
    QList<QPointF> points(TSampleArray::Count);
    QPointF* point = points.data();
    for (std::int32_t J = 1; J <= TSampleArray::Count; ++J)
        *point++ = QPointF(static_cast<double>(J - 1) * SimulationStep, Teta[J]);
    // The axes scale to the data, and the chart keeps the samples it shows
    // for its readout, markers and export; the axes first, so that the
    // series lays out its line once, for the ranges it is shown in.
    Chart1->SetResponse(Teta, AxisRangeFor(points.first().x(), points.last().x()),
                        AxisRangeForData(Teta));
    Chart1LineSeries1->replace(points);
}

void TBorder::ConnectController(TController*& AController) {
    if (CountConnectCall(connect_counters::I, "Контроллер уже подключен"))
        SetCon(AController);
}

void TBorder::ConnectController2(TController2*& AController2) {
    if (CountConnectCall(connect_counters::J, "Контроллер2 уже подключен"))
        SetCon2(AController2);
}

} // namespace pitchap
