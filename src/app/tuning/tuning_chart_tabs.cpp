// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_chart_tabs.h"

#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/tuned_envelope.h"
#include "app/tuning/tuning_charts.h"
#include "app/widgets/user_text.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pitchap {

namespace {

// Mouse travel within which a press and release make a click, not a zoom.
constexpr double ClickTravel = 4.0;

TPlaneChartView* NewChart(bool log_x, const QString& x_title, const QString& y_title,
                          const QString& x_name, const QString& x_unit, QWidget* parent) {
    // Shared by all the plane charts here; each gets at least 360 × 240.
    auto* view = new TPlaneChartView(log_x, x_title, y_title, x_name, x_unit, parent);
    view->setMinimumSize(360, 240);
    return view;
}

// Shows the data, the legend without the entries of unnamed series (the
// further pieces of a curve, the second part of an area).
void ShowOn(TPlaneChartView* view, TPlaneChartData data) {
    // The markers are checked after Show, over the markers the chart has for the new data.
    view->Show(std::move(data));
    for (QLegendMarker* marker : view->chart()->legend()->markers())
        if (marker->label().isEmpty())
            marker->setVisible(false);
}

} // namespace

// list_ holds each tab's title, page, draw function and stale flag, in the order the tabs appear.
// The page factories also set response_, pole_map_, locus_ratio_, bode_magnitude_, bode_phase_ and
// sensitivities_, and nyquist_ and nichols_ are set inside the initializer, so the calls that name
// these widgets must come after list_ is built. The draw functions read in_, which Show sets.
TTuningChartTabs::TTuningChartTabs(QTabWidget* tabs, TRegimesPanel* regimes, TSetRatio set_ratio,
                                   std::function<void()> changed)
    : QObject(tabs), tabs_(tabs), set_ratio_(std::move(set_ratio)) {
    // The pages are made in the order of the tabs.
    list_ = {
        {QCoreApplication::translate("TuningWindow", "Переходный процесс"), NewResponsePage(),
         [this](const TTuningUpdate& u) { DrawResponse(u); }},
        {QCoreApplication::translate("TuningWindow", "Полюса"), NewPolesPage(changed),
         [this](const TTuningUpdate& u) {
             // Records the locus ratio of the drawn map, so ClickPoleMap can tell which ratio a
             // click on the locus sets.
             ShowOn(pole_map_, TuningPoleMapData(u, *in_.designed_poles, in_.designed_locus_value,
                                                 in_.requirements->damping_ratio_min, format_));
             shown_ratio_ = u.root_locus.ratio;
         }},
        {QCoreApplication::translate("TuningWindow", "ЛАЧХ и ФЧХ"), NewBodePage(changed),
         [this](const TTuningUpdate& u) {
             // ShowPage has already cleared the stale flag, so the charts keep their previous
             // curves until the next Show.
             if (u.frequency_response.size() < 2)
                 return; // the frequency grid has at least two points
             ShowOn(bode_magnitude_, TuningBodeMagnitudeData(u, *in_.compared,
                                                             sensitivities_->isChecked(), format_));
             ShowOn(bode_phase_, TuningBodePhaseData(u, *in_.compared, format_));
         }},
        {QCoreApplication::translate("TuningWindow", "Найквист"),
         nyquist_ = NewChart(false, QStringLiteral("Re L"), QStringLiteral("Im L"),
                             QStringLiteral("Re L"), QString(), tabs),
         [this](const TTuningUpdate& u) { DrawNyquist(u); }},
        {QCoreApplication::translate("TuningWindow", "Никольс"),
         nichols_ = NewChart(false, QStringLiteral("arg L, °"),
                             QCoreApplication::translate("TuningWindow", "|L|, дБ"),
                             QStringLiteral("arg L"), QStringLiteral("°"), tabs),
         [this](const TTuningUpdate& u) {
             if (u.frequency_response.size() >= 2)
                 ShowOn(nichols_, NicholsData(u, *in_.compared, format_));
         }},
        // After the charts of the one tuned loop; the regimes are flown when
        // their chart or table is in sight.
        {QCoreApplication::translate("TuningWindow", "Режимы полета"), regimes->Chart(),
         [regimes](const TTuningUpdate&) { regimes->Refresh(); }},
    };
    response_->setMinimumSize(420, 320);
    regimes->Chart()->setMinimumSize(420, 320);
    response_->setObjectName(QStringLiteral("tuningResponseChart"));
    pole_map_->setObjectName(QStringLiteral("tuningPoleMap"));
    locus_ratio_->setObjectName(QStringLiteral("tuningLocusRatio"));
    bode_magnitude_->setObjectName(QStringLiteral("tuningBodeMagnitude"));
    bode_phase_->setObjectName(QStringLiteral("tuningBodePhase"));
    sensitivities_->setObjectName(QStringLiteral("tuningSensitivities"));
    nyquist_->setObjectName(QStringLiteral("tuningNyquist"));
    nichols_->setObjectName(QStringLiteral("tuningNichols"));
    regimes->Chart()->setObjectName(QStringLiteral("tuningRegimesChart"));
    // Tabs are added in list_ order, which ShowPage and ResponseChanged rely on.
    for (const TTab& tab : list_)
        tabs->addTab(tab.page, tab.title);
    // Switching tabs draws the new page only if it is stale, so hidden pages cost nothing until
    // they are opened.
    connect(tabs, &QTabWidget::currentChanged, this,
            [this](int index) { ShowPage(tabs_->widget(index)); });
}

QWidget* TTuningChartTabs::NewResponsePage() {
    // The step response, with the envelope's switch over it.
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    envelope_box_ =
        new QCheckBox(QCoreApplication::translate("TuningWindow", "Огибающая по разбросу"), page);
    envelope_box_->setObjectName(QStringLiteral("tuningEnvelope"));
    envelope_box_->setToolTip(
        QCoreApplication::translate(
            "TuningWindow",
            "Полоса от наименьшего до наибольшего h в каждый момент у %1 самолетов: "
            "C1 … C5 каждого взяты случайно в пределах разброса от коэффициентов "
            "настройки, как в анализе разброса (начальное число %2), передаточные "
            "числа — с ползунков; самолеты, чей расчет прерван, в нее не входят. Где "
            "полоса заходит в запретную область, часть самолетов не выполняет "
            "требования к переходному процессу; запасы устойчивости, демпфирование и "
            "Ms на ней не видны. Считается в фоне, заново после каждого изменения.")
            .arg(QString::number(TTunedEnvelope::Samples), QString::number(TTunedEnvelope::Seed)));
    row->addWidget(envelope_box_);
    envelope_note_ = NewPlainLabel(page);
    envelope_note_->setObjectName(QStringLiteral("tuningEnvelopeNote"));
    // Disabled so the note reads greyed out beside the switch.
    envelope_note_->setEnabled(false);
    row->addWidget(envelope_note_);
    row->addStretch(1);
    layout->addLayout(row);
    response_ =
        NewChart(false, QCoreApplication::translate("TuningWindow", "t, с"), QStringLiteral("h"),
                 QStringLiteral("t"), QCoreApplication::translate("TuningWindow", "с"), page);
    layout->addWidget(response_, 1);
    // A page shown again (the window reopened) computes an envelope that a
    // close cancelled.
    response_page_ = page;
    // The Show events of this page reach eventFilter, which restarts an envelope that is wanted
    // but missing.
    page->installEventFilter(this);
    envelope_ = new TTunedEnvelope(this);
    // Toggling the switch or a finished envelope redraws only the response page, and only if it is
    // in view.
    connect(envelope_box_, &QCheckBox::toggled, this, [this] { ResponseChanged(); });
    connect(envelope_, &TTunedEnvelope::Ready, this, [this] { ResponseChanged(); });
    return page;
}

double TTuningChartTabs::EnvelopeSpread() const {
    // Used when no envelope_spread_ callback is set.
    return envelope_spread_ ? envelope_spread_() : 20.0;
}

void TTuningChartTabs::DrawResponse(const TTuningUpdate& u) {
    const double spread = EnvelopeSpread();
    const QString aircraft =
        QCoreApplication::translate("TuningWindow", "%1 самолетов, C1 … C5 ±%2 %")
            .arg(QString::number(TTunedEnvelope::Samples), FigureText(spread, format_));
    // The switch's text is renewed at every draw, so it always shows the spread currently in use.
    envelope_box_->setText(
        QCoreApplication::translate("TuningWindow", "Огибающая по разбросу: %1").arg(aircraft));
    TEnvelopeBand band;
    if (envelope_box_->isChecked()) {
        const TMonteCarloSettings s = TTunedEnvelope::SettingsFor(u.design.loop, spread);
        // Want then For: For returns null until a result for exactly these settings arrives, and
        // the chart is drawn with the switch on but no band until then.
        envelope_->Want(s);
        band = {true, envelope_->For(s)};
    } else {
        // Switching off cancels a run but keeps a finished result, so switching on again with the
        // same settings shows it at once.
        envelope_->Drop();
    }
    // Read after Want, so the note shows while a run is under way; when Ready triggers a redraw,
    // Want finds the result, Running is false and the note empties.
    envelope_note_->setText(envelope_->Running()
                                ? QCoreApplication::translate("TuningWindow", "считается…")
                                : QString());
    ShowOn(response_, TunedResponseData(u, in_.designed_exact, *in_.compared, *in_.requirements,
                                        format_, band));
}

void TTuningChartTabs::ResponseChanged() {
    // Relies on the response page being list_.front().
    list_.front().stale = true;
    ShowPage(tabs_->currentWidget());
}

void TTuningChartTabs::StopEnvelope() {
    // Cancels any run and clears the note; a kept result is left in place.
    envelope_->Drop();
    envelope_note_->clear();
}

QWidget* TTuningChartTabs::NewPolesPage(const std::function<void()>& changed) {
    // The pole map with its ratio.
    auto* poles_page = new QWidget(tabs_);
    auto* poles_layout = new QVBoxLayout(poles_page);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(NewPlainLabel(
        QCoreApplication::translate("TuningWindow", "Корневой годограф по"), poles_page));
    locus_ratio_ = new QComboBox(poles_page);
    // Items follow AllGearRatios, so LocusRatio can map an index straight back to a ratio.
    for (TGearRatio g : AllGearRatios)
        locus_ratio_->addItem(QString::fromLatin1(GearRatioName(g)));
    chooser->addWidget(locus_ratio_);
    auto* hint = NewPlainLabel(
        QCoreApplication::translate("TuningWindow",
                                    "щелчок у годографа задает это значение передаточного числа"),
        poles_page);
    hint->setEnabled(false);
    chooser->addWidget(hint);
    chooser->addStretch(1);
    poles_layout->addLayout(chooser);
    pole_map_ = NewChart(false, QStringLiteral("Re λ"), QStringLiteral("Im λ"),
                         QStringLiteral("Re λ"), QString(), poles_page);
    poles_layout->addWidget(pole_map_, 1);
    // QChartView is a scroll area whose mouse events arrive at its viewport, so the filter watches
    // the viewport rather than the view.
    pole_viewport_ = pole_map_->viewport();
    pole_viewport_->installEventFilter(this);
    // Picking another ratio hands over to changed rather than drawing here.
    connect(locus_ratio_, &QComboBox::currentIndexChanged, this, [changed] { changed(); });
    return poles_page;
}

QWidget* TTuningChartTabs::NewBodePage(const std::function<void()>& changed) {
    // The Bode diagram: magnitude over phase, one frequency axis each.
    auto* bode_page = new QWidget(tabs_);
    auto* bode_layout = new QVBoxLayout(bode_page);
    sensitivities_ = new QCheckBox(
        QCoreApplication::translate("TuningWindow", "Показать |S| и |T| (чувствительность)"),
        bode_page);
    bode_layout->addWidget(sensitivities_);
    auto* bode_split = new QSplitter(Qt::Vertical, bode_page);
    bode_magnitude_ =
        NewChart(true, QCoreApplication::translate("TuningWindow", "ω, рад/с"),
                 QCoreApplication::translate("TuningWindow", "дБ"), QStringLiteral("ω"),
                 QCoreApplication::translate("TuningWindow", "рад/с"), bode_split);
    bode_phase_ = NewChart(true, QCoreApplication::translate("TuningWindow", "ω, рад/с"),
                           QStringLiteral("°"), QStringLiteral("ω"),
                           QCoreApplication::translate("TuningWindow", "рад/с"), bode_split);
    bode_split->addWidget(bode_magnitude_);
    bode_split->addWidget(bode_phase_);
    bode_layout->addWidget(bode_split, 1);
    connect(sensitivities_, &QCheckBox::toggled, this, [changed] { changed(); });
    return bode_page;
}

TGearRatio TTuningChartTabs::LocusRatio() const {
    // max maps -1, the index of an empty combo box, to the first ratio.
    return AllGearRatios[static_cast<std::size_t>(std::max(0, locus_ratio_->currentIndex()))];
}

std::vector<TPlaneChartView*> TTuningChartTabs::Charts() const {
    // The regimes chart is not included.
    return {response_, pole_map_, bode_magnitude_, bode_phase_, nyquist_, nichols_};
}

QString TTuningChartTabs::NyquistNote() const {
    // Empty unless DrawNyquist found the curve clipped.
    return nyquist_->chart()->title();
}

void TTuningChartTabs::Show(const TTuningChartsInput& in) {
    in_ = in;
    // All pages become stale, but only the one in view is drawn now.
    for (TTab& tab : list_)
        tab.stale = true;
    ShowPage(tabs_->currentWidget());
}

void TTuningChartTabs::SetNumberFormat(const TFormatSettings& format) {
    format_ = format;
    for (TPlaneChartView* chart : Charts())
        chart->SetNumberFormat(format);
    // Show redraws the page in view with the new format.
    Show(in_);
}

// Draws every stale page now, rather than when its tab is opened.
void TTuningChartTabs::ShowEveryTab() {
    for (const TTab& tab : list_)
        ShowPage(tab.page);
}

void TTuningChartTabs::ShowPage(QWidget* page) {
    const auto at = std::find_if(list_.begin(), list_.end(),
                                 [page](const TTab& tab) { return tab.page == page; });
    // Ignores pages not in list_, pages already drawn and the case of no update yet.
    if (at == list_.end() || !at->stale || in_.update == nullptr)
        return;
    // The flag is cleared before drawing, so a draw that returns early still counts as done.
    at->stale = false;
    at->draw(*in_.update);
}

void TTuningChartTabs::DrawNyquist(const TTuningUpdate& u) {
    if (u.frequency_response.size() < 2)
        return;
    // Only a clipped curve gets a title; otherwise the title is emptied, which NyquistNote
    // reports.
    const std::optional<double> clipped = NyquistClippedBelow(u);
    // The title is rich text: what it says is escaped.
    nyquist_->chart()->setTitle(
        clipped
            ? QCoreApplication::translate(
                  "TuningWindow", "Кривая обрезана, где |L| > %1 (последний раз при ω = %2 рад/с); "
                                  "|L| → ∞ при ω → 0")
                  .arg(FigureText(NyquistClipRadius, format_), FigureText(*clipped, format_))
                  .toHtmlEscaped()
            : QString());
    ShowOn(nyquist_, NyquistData(u, *in_.compared, format_));
}

bool TTuningChartTabs::ClickPoleMap(QPointF viewport_point) {
    // shown_ratio_ is set only after a pole map has been drawn, so clicks before that do nothing.
    if (!shown_ratio_ || !set_ratio_)
        return false;
    const auto nearest = pole_map_->NearestCurvePoint(viewport_point, ClickReach);
    if (!nearest)
        return false;
    const TChartCurve& curve = pole_map_->Data().curves[nearest->curve];
    // The point index is checked against the curve's parameters, since a curve may carry fewer
    // parameters than points.
    if (nearest->point >= curve.parameter.size())
        return false;
    const double value = curve.parameter[nearest->point];
    // A non-finite parameter is never passed to set_ratio_.
    if (!std::isfinite(value))
        return false;
    set_ratio_(*shown_ratio_, value);
    return true;
}

bool TTuningChartTabs::eventFilter(QObject* watched, QEvent* event) {
    // On showing the response page again, redraws only if the switch is on, there is an update, no
    // run is under way and no envelope exists for the current settings; the redraw's Want then
    // starts the run.
    if (watched == response_page_ && event->type() == QEvent::Show && envelope_box_->isChecked() &&
        in_.update != nullptr && !envelope_->Running() &&
        envelope_->For(TTunedEnvelope::SettingsFor(in_.update->design.loop, EnvelopeSpread())) ==
            nullptr)
        ResponseChanged();
    if (watched == pole_viewport_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a plain left press is remembered; with a modifier held the press never counts
            // as a click.
            if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier)
                pressed_ = mouse->position();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && pressed_) {
                const QPointF travel = mouse->position() - *pressed_;
                pressed_.reset();
                // Manhattan travel: press at (100, 100) and release at (102, 101) gives 3 ≤ 4, a
                // click; release at (103, 102) gives 5, left to the view as a drag.
                if (travel.manhattanLength() <= ClickTravel)
                    ClickPoleMap(mouse->position());
            }
        }
    }
    // Events are never consumed here, so the chart view still gets each press and release for its
    // own zooming.
    return QObject::eventFilter(watched, event);
}

} // namespace pitchap
