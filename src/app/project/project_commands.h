// SPDX-License-Identifier: GPL-3.0-or-later
// The project commands of the windows: "Открыть проект…" (Ctrl+O),
// "Сохранить проект" (Ctrl+S), "Сохранить проект как…" (Ctrl+Shift+S) and
// the submenu "Недавние проекты", and "Отчёт…" (the design report), in the
// tuning window's menu "Проект" and
// after the other items of the main window's chart context menu; the
// shortcuts work in both windows. One object per main window, its child,
// found by the object name "project_commands".
//
// It keeps the project file the windows work on (TProjectSession): the
// tuning window's title shows its name and, with unsaved changes, a mark.
// Before unsaved changes would be lost (another project opened, the main
// window closed, which ends the program) it asks whether to save them.
// Closing the tuning window only hides it and loses nothing: it does not ask.
// Without a project file nothing is ever unsaved (project_session.h): the
// program then closes as it always has.
#pragma once

#include "app/chart/save_file_dialog.h"
#include "app/project/open_file_dialog.h"
#include "app/project/project_session.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
class QTimer;
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

class TBorder;
class TTuningWindow;
class TWindowProject;

class TProjectCommands : public QObject {
    Q_OBJECT

public:
    TProjectCommands(TBorder* main_window, TWindowProject* project);

    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }
    QAction* SaveAsAction() const { return save_as_; }
    // "Недавние проекты": one item per file of RecentProjects(), disabled
    // when there is none.
    QMenu* RecentMenu() const { return recent_; }
    // "Отчёт…": the design report of the work in the windows, after the
    // project items in both menus.
    QAction* ReportAction() const { return report_; }

    const TProjectSession& Session() const { return session_; }

    // What asks for the files (the dialogs unless replaced, e.g. by tests).
    void SetOpenFileAsker(TOpenFileAsker asker) { ask_open_ = std::move(asker); }
    void SetSaveFileAsker(TFileNameAsker asker) { ask_save_ = std::move(asker); }

    // "Открыть проект…": asks for the file, then opens it.
    void Open();
    // Opens the project in file: a file that is refused is told in a message
    // (and leaves the recent list) and changes nothing; one that reads is
    // put into the windows, after asking about unsaved changes. True when
    // the project is open.
    bool OpenFile(const QString& file);
    // "Сохранить проект": into the project's file; without one, as "save as".
    // True when written.
    bool Save();
    // "Сохранить проект как…": asks for the file (".pitchap" is added to a
    // name without it) and writes the project there. True when written.
    bool SaveAs();

    // "Отчёт…": asks for the file (PDF or HTML; a name without either
    // suffix gets the selected filter's) and writes the report of the
    // windows' project there; a report that cannot be made or written is
    // told in a message.
    void Report();

    // Asks whether to save unsaved changes, if there are any: true when the
    // caller may go on (saved, not to be saved, or nothing to save).
    bool MayDiscard();

    // Compares the windows' project with the file now, as the next turn of
    // the event loop would after a change.
    void CompareNow();

protected:
    // Asks about unsaved changes before the main window's close is accepted.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool WriteTo(const QString& file);
    std::optional<std::string> ProjectTextNow() const;
    void ScheduleCompare();
    void TuningWindowCreated(TTuningWindow* window);
    void ShowTitle();
    void ShowRecent();
    QWidget* DialogParent() const;
    QString DialogFolder() const;

    TBorder* main_window_;
    TWindowProject* project_;
    TProjectSession session_;
    TTuningWindow* tuning_window_ = nullptr;
    QAction* open_ = nullptr;
    QAction* save_ = nullptr;
    QAction* save_as_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* recent_ = nullptr;
    QAction* report_ = nullptr;
    QTimer* compare_timer_ = nullptr;
    QString last_folder_;
    TOpenFileAsker ask_open_ = AskForFileToOpen;
    TFileNameAsker ask_save_ = AskWithFileDialog;
};

} // namespace pitchap
