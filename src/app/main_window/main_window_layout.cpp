// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/main_window_layout.h"

#include "app/language/regime_name.h"
#include "core/model/flight_regimes.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QValueAxis>

namespace pitchap {

namespace {

QFont TimesNewRoman(int pixel_size) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixel_size);
    return font;
}

// A label sizes itself to its text; x, y place its top-left corner.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                 int pixel_size) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(TimesNewRoman(pixel_size));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text, int x, int y, int width) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, width, 23);
    return edit;
}

// Not a default button: Enter in a field and Escape run no command.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(x, y, 75, 25);
    return button;
}

QValueAxis* NewAxis(QChart* chart, const char* name, const QString& title,
                    Qt::Alignment alignment) {
    auto* axis = new QValueAxis(chart);
    axis->setObjectName(QLatin1String(name));
    axis->setTitleText(title);
    // Six significant digits, as %g; written with the number format's
    // decimal separator (TInteractiveChartView), which needs the precision
    // spelled out.
    axis->setLabelFormat(QStringLiteral("%.6g"));
    chart->addAxis(axis, alignment);
    return axis;
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setWindowTitle(QStringLiteral("123"));
    // The client area; move() places the window's frame.
    resize(664, 514);
    move(423, 155);

    // Controls are created in tab order: Button1, Edit1 … Edit9, Button2,
    // Button4, ComboBox1; labels and the chart take no focus.
    Button1 = NewButton(this, "Button1", QCoreApplication::translate("MainWindow", "Построить"),
                        552, 272);
    Edit1 = NewEdit(this, "Edit1", "", 112, 72, 80);
    Edit2 = NewEdit(this, "Edit2", "", 112, 104, 80);
    Edit3 = NewEdit(this, "Edit3", "", 112, 136, 80);
    Edit4 = NewEdit(this, "Edit4", "", 112, 168, 80);
    Edit5 = NewEdit(this, "Edit5", "", 112, 200, 80);
    Edit6 = NewEdit(this, "Edit6", "0", 504, 72, 112);
    Edit7 = NewEdit(this, "Edit7", "0", 504, 104, 112);
    Edit8 = NewEdit(this, "Edit8", "0", 504, 136, 112);
    Edit9 = NewEdit(this, "Edit9", "0", 504, 168, 112);
    Button2 = NewButton(this, "Button2", QCoreApplication::translate("MainWindow", "Сохранить"),
                        552, 312);
    Button4 =
        NewButton(this, "Button4", QCoreApplication::translate("MainWindow", "Закрыть"), 552, 352);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed text never becomes an item of the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const TFlightRegime& regime : FlightRegimes)
        ComboBox1->addItem(ShownRegimeName(regime.name));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QCoreApplication::translate("MainWindow", "Режимы полета"));
    ComboBox1->lineEdit()->setCursorPosition(0);
    ComboBox1->setGeometry(256, 74, 122, 23);
    // The list drops down as wide as its longest item, so that no regime
    // name is cut; the box keeps its size.
    ComboBox1->view()->setMinimumWidth(ComboBox1->view()->sizeHintForColumn(0) +
                                       2 * ComboBox1->view()->frameWidth());
    // The box shows its text from the beginning, also that of a picked item.
    connect(ComboBox1, &QComboBox::currentIndexChanged, ComboBox1->lineEdit(),
            [edit = ComboBox1->lineEdit()] { edit->setCursorPosition(0); });

    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Edit7);
    setTabOrder(Edit7, Edit8);
    setTabOrder(Edit8, Edit9);
    setTabOrder(Edit9, Button2);
    setTabOrder(Button2, Button4);
    setTabOrder(Button4, ComboBox1);

    Label5 = NewLabel(
        this, "Label5",
        QCoreApplication::translate("MainWindow", "Моделирование системы ЛА-АП тангажа с ЖОС"), 128,
        6, 21);
    Label6 = NewLabel(this, "Label6",
                      QCoreApplication::translate("MainWindow", "Параметры линейной модели ЛА:"),
                      16, 40, 20);
    Label7 = NewLabel(this, "Label7",
                      QCoreApplication::translate("MainWindow", "Передаточные числа автопилота:"),
                      368, 40, 20);
    Label1 = NewLabel(this, "Label1", QStringLiteral("C1"), 72, 72, 19);
    Label12 = NewLabel(this, "Label12", QStringLiteral("C2"), 72, 105, 19);
    Label2 = NewLabel(this, "Label2", QStringLiteral("C3"), 72, 138, 19);
    Label3 = NewLabel(this, "Label3", QStringLiteral("C4"), 72, 168, 19);
    Label4 = NewLabel(this, "Label4", QStringLiteral("C5"), 72, 202, 19);
    Label8 = NewLabel(this, "Label8", QStringLiteral("mu  ="), 442, 74, 19);
    Label9 = NewLabel(this, "Label9", QStringLiteral("iv    = "), 442, 104, 19);
    Label10 = NewLabel(this, "Label10", QStringLiteral("nu   ="), 442, 136, 19);
    Label11 = NewLabel(this, "Label11", QStringLiteral("Tnu  ="), 442, 168, 19);

    Chart1 = new TResponseChartView(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setFocusPolicy(Qt::NoFocus);
    Chart1->setGeometry(40, 248, 475, 256);
    QChart* chart = Chart1->chart();
    chart->setTitle(QCoreApplication::translate("MainWindow", "Переходной процесс"));
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->legend()->hide();
    // The left axis first, its title read from bottom to top.
    Chart1LeftAxis = NewAxis(chart, "Chart1LeftAxis", QStringLiteral("h(t)"), Qt::AlignLeft);
    Chart1BottomAxis = NewAxis(chart, "Chart1BottomAxis",
                               QCoreApplication::translate("MainWindow", "t, c"), Qt::AlignBottom);
    Chart1LineSeries1 = new TLineSeries(chart);
    Chart1LineSeries1->setObjectName(QStringLiteral("Chart1LineSeries1"));
    Chart1LineSeries1->setName(QCoreApplication::translate("MainWindow", "Переходной процесс"));
    Chart1LineSeries1->setPen(QPen(Qt::red, 1));
    chart->addSeries(Chart1LineSeries1);
    Chart1LineSeries1->attachAxis(Chart1BottomAxis);
    Chart1LineSeries1->attachAxis(Chart1LeftAxis);
    Chart1->SetSeries(Chart1LineSeries1, Chart1BottomAxis, Chart1LeftAxis);
    Chart1->SetNumberFormat(NumberFormat());
}

void TForm1::Button1Click(QObject* /*Sender*/) {}
void TForm1::Button2Click(QObject* /*Sender*/) {}
void TForm1::Button4Click(QObject* /*Sender*/) {}
void TForm1::ComboBox1Change(QObject* /*Sender*/) {}

void TForm1::NumberFormatChanged() {
    Chart1->SetNumberFormat(NumberFormat());
}

} // namespace pitchap
