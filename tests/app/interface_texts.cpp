// SPDX-License-Identifier: GPL-3.0-or-later
#include "interface_texts.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSeries>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

namespace pitchap::testing {

namespace {

// Collects every non-empty text a widget, action, item model or chart shows, each as a line
// "place: text"; seen_ keeps an action from being listed twice, since ShownTexts reaches actions
// both through the widgets that hold them and through findChildren.
class TTextWalk {
public:
    QStringList texts;

    // The kind checks are independent, so a widget of several kinds adds the texts of each; a
    // QSpinBox, for example, adds its prefix and suffix and also its special value text as a
    // QAbstractSpinBox.
    void Widget(const QWidget* widget) {
        const QString where = Where(widget);
        Add(where + QStringLiteral(" window title"), widget->windowTitle());
        Add(where + QStringLiteral(" tooltip"), widget->toolTip());
        Add(where + QStringLiteral(" status tip"), widget->statusTip());
        Add(where + QStringLiteral(" what's this"), widget->whatsThis());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            Add(where, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            Add(where, button->text());
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            Add(where, edit->text());
            Add(where + QStringLiteral(" placeholder"), edit->placeholderText());
        }
        if (const auto* box = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                Add(where + QStringLiteral(" item %1").arg(i), box->itemText(i));
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            Add(where, group->title());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i) {
                Add(where + QStringLiteral(" tab %1").arg(i), tabs->tabText(i));
                Add(where + QStringLiteral(" tab %1 tooltip").arg(i), tabs->tabToolTip(i));
            }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            Headers(where, view->model());
            Cells(where, view->model());
        }
        if (const auto* spin = qobject_cast<const QSpinBox*>(widget)) {
            Add(where + QStringLiteral(" prefix"), spin->prefix());
            Add(where + QStringLiteral(" suffix"), spin->suffix());
        }
        if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(widget)) {
            Add(where + QStringLiteral(" prefix"), spin->prefix());
            Add(where + QStringLiteral(" suffix"), spin->suffix());
        }
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            Add(where + QStringLiteral(" special value"), spin->specialValueText());
        // A language menu stops here, before its title and its actions are added; the widget-level
        // tips and window title above are still added.
        if (IsLanguageMenu(widget))
            return;
        if (const auto* menu = qobject_cast<const QMenu*>(widget))
            Add(where + QStringLiteral(" title"), menu->title());
        for (const QAction* action : widget->actions())
            Action(action);
        if (const auto* chart_view = qobject_cast<const QChartView*>(widget))
            Chart(where, chart_view->chart());
    }

    // Adds the action's texts, then those of its submenu's actions recursively; marking the action
    // in seen_ first also ends the recursion when a submenu holds an action already visited.
    void Action(const QAction* action) {
        if (seen_.contains(action) || InLanguageMenu(action))
            return;
        seen_.insert(action);
        // The place is named by objectName only, so actions without a name all show as action "".
        const QString where = QStringLiteral("action \"%1\"").arg(action->objectName());
        Add(where, action->text());
        Add(where + QStringLiteral(" tooltip"), action->toolTip());
        Add(where + QStringLiteral(" status tip"), action->statusTip());
        if (const QMenu* menu = action->menu()) {
            Add(where + QStringLiteral(" menu title"), menu->title());
            for (const QAction* item : menu->actions())
                Action(item);
        }
    }

private:
    QSet<const QAction*> seen_;

    // The language menu names each language in its own, the same in either
    // language: its title and items are no text to translate.
    static bool IsLanguageMenu(const QObject* object) {
        return object != nullptr && object->objectName() == QLatin1String("LanguageMenu");
    }
    static bool InLanguageMenu(const QAction* action) {
        // An action counts as inside the language menu when it opens that menu or is a child
        // object of it.
        return IsLanguageMenu(action->menu()) || IsLanguageMenu(action->parent());
    }

    // For a QLabel named "Label1" this gives QLabel "Label1".
    static QString Where(const QObject* object) {
        return QStringLiteral("%1 \"%2\"")
            .arg(QLatin1String(object->metaObject()->className()), object->objectName());
    }

    // Empty texts are skipped, so a widget with no tooltip, title or placeholder adds no lines for
    // them.
    void Add(const QString& where, const QString& text) {
        if (!text.isEmpty())
            texts << where + QStringLiteral(": ") + text;
    }

    // Horizontal headers are read per column and vertical headers per row, each through the
    // model's DisplayRole default.
    void Headers(const QString& where, const QAbstractItemModel* model) {
        if (model == nullptr)
            return;
        for (int column = 0; column < model->columnCount(); ++column)
            Add(where + QStringLiteral(" column %1").arg(column),
                model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model->rowCount(); ++row)
            Add(where + QStringLiteral(" row %1").arg(row),
                model->headerData(row, Qt::Vertical).toString());
    }

    // The cells' texts and tooltips (a list's items, a table's cells).
    void Cells(const QString& where, const QAbstractItemModel* model) {
        if (model == nullptr)
            return;
        // Only top-level cells are visited, as index is taken with no parent; child rows of a tree
        // model add nothing.
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QString at = where + QStringLiteral(" cell %1,%2").arg(row).arg(column);
                Add(at, model->data(cell, Qt::DisplayRole).toString());
                Add(at + QStringLiteral(" tooltip"), model->data(cell, Qt::ToolTipRole).toString());
            }
    }

    // Axes and series are named by objectName, and the legend lines carry no index, so equal
    // marker labels give equal lines.
    void Chart(const QString& where, const QChart* chart) {
        Add(where + QStringLiteral(" chart title"), chart->title());
        for (const QAbstractAxis* axis : chart->axes())
            Add(where + QStringLiteral(" axis %1").arg(axis->objectName()), axis->titleText());
        for (const QAbstractSeries* series : chart->series())
            Add(where + QStringLiteral(" series %1").arg(series->objectName()), series->name());
        for (const QLegendMarker* marker : chart->legend()->markers())
            Add(where + QStringLiteral(" legend"), marker->label());
    }
};

} // namespace

// The window comes first, then every descendant widget, then every descendant action; actions
// already reached through a widget's actions or a menu are skipped by seen_, and those inside the
// language menu are never added.
QStringList ShownTexts(const QWidget* window) {
    TTextWalk walk;
    walk.Widget(window);
    for (const QWidget* widget : window->findChildren<QWidget*>())
        walk.Widget(widget);
    for (const QAction* action : window->findChildren<QAction*>())
        walk.Action(action);
    return walk.texts;
}

QStringList CyrillicTexts(const QStringList& texts) {
    // Built once and reused on every call; the whole "place: text" line is searched, so a Cyrillic
    // letter in an object name also selects the line, not only one in the shown text.
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(cyrillic))
            found << text;
    return found;
}

} // namespace pitchap::testing
