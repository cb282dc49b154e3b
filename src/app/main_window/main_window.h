// SPDX-License-Identifier: GPL-3.0-or-later
// TBorder, the working main window: the layout of TForm1 with its four
// commands (regime preset, Build, Save, Close) and its links to the
// gear-ratio designer and the simulator.
#pragma once

#include "app/main_window/main_window_layout.h"
#include "core/analysis/closed_loop_model.h"
#include "core/model/object_links.h"

namespace pitchap {

class TBorder : public TForm1 {
    Q_OBJECT

public:
    // Each control's event runs the handler of this class; an error raised in
    // a handler is shown by the application's error report.
    explicit TBorder(QWidget* parent = nullptr);

    // Build: C1 … C5 from Edit1 … Edit5 → gear ratios → simulation → chart →
    // mu, iv, nu, Tnu into Edit6 … Edit9.
    void Button1Click(QObject* Sender);
    // Save: all nine fields into the report file, then the samples into the
    // points file.
    void Button2Click(QObject* Sender);
    // Close: ends the event loop; the window stays as it is.
    void Button4Click(QObject* Sender);
    // Regime preset: the selected regime's C1 … C5 into Edit1 … Edit5.
    void ComboBox1Change(QObject* Sender);

    void ConnectController(TController*& AController);
    void ConnectController2(TController2*& AController2);

signals:
    // Build has computed the gear ratios of this design; the simulation
    // comes next and may still fail.
    void Designed(const pitchap::TDesign& design);

private:
    // A field's number under the window's number format; raises the
    // conversion error for text that is none.
    double FieldValue(const QLineEdit* field) const;
    // The field shows the beginning of the number text.
    void ShowValue(QLineEdit* field, double value) const;
    // The chart series from the sample store, x = (J - 1) * 0.01 s, y = Teta[J].
    void PlotResult();

    TController* GetCon() const { return FCon; }
    void SetCon(TController* Value) { FCon = Value; }
    TController2* GetCon2() const { return FCon2; }
    void SetCon2(TController2* Value) { FCon2 = Value; }

    TController* FCon = nullptr;
    TController2* FCon2 = nullptr;
};

} // namespace pitchap
