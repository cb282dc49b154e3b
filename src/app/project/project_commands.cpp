// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/project_commands.h"

#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/main_window/main_window.h"
#include "app/program/application.h"
#include "app/program/message_box.h"
#include "app/project/project_messages.h"
#include "app/project/recent_projects.h"
#include "app/project/save_question.h"
#include "app/project/window_project.h"
#include "app/report/design_report.h"
#include "app/report/report_file.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "core/project/project_file.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

#include <exception>
#include <utility>
#include <variant>

namespace pitchap {
namespace {

// The tuning window's title with no project, and the part after the project's name when there is
// one.
QString TuningTitle() {
    return QCoreApplication::translate("TuningWindow", "Настройка автопилота");
}

// The open and save-as dialogs use this filter, with ProjectFileExtension filled in for %1.
QString ProjectFilter() {
    return QCoreApplication::translate("Project", "Проекты pitchap (*%1)")
        .arg(QLatin1String(ProjectFileExtension));
}

// The core reads and writes through std::string paths; encodeName converts the path to the file
// system's local 8-bit encoding.
std::string FileSystemPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

// A file name in a window title: "[*]" is the title's mark of unsaved
// changes, and "[*][*]" shows one "[*]".
QString InTitle(const QString& name) {
    QString text = name;
    // For example "plan[*]" becomes "plan[*][*]", so the name's own "[*]" does not take the place
    // of the modified mark.
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// A file's path as a menu item: '&' marks the item's key, "&&" shows one.
QString InMenu(const QString& text) {
    QString item = text;
    // For example "R&D" becomes "R&&D", which the menu shows as "R&D" rather than underlining "D".
    return item.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// WindowShortcut makes a key work only in an active window that holds the action; the object name
// lets the action be found with findChild.
QAction* NewCommand(QObject* parent, const QString& text, const QKeySequence& shortcut,
                    const char* name) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

// As a child of the main window this object is deleted with it; every action is parented to this
// object and the recent-projects menu to the main window.
TProjectCommands::TProjectCommands(TBorder* main_window, TWindowProject* project)
    : QObject(main_window), main_window_(main_window), project_(project) {
    // Keys that no field of the windows uses.
    open_ = NewCommand(this, QCoreApplication::translate("Project", "Открыть проект…"),
                       QKeySequence(Qt::CTRL | Qt::Key_O), "projectOpen");
    save_ = NewCommand(this, QCoreApplication::translate("Project", "Сохранить проект"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), "projectSave");
    save_as_ = NewCommand(this, QCoreApplication::translate("Project", "Сохранить проект как…"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "projectSaveAs");
    // Each command runs through CallEventHandler, as the other handlers do.
    connect(open_, &QAction::triggered, this, [this] { CallEventHandler([this] { Open(); }); });
    connect(save_, &QAction::triggered, this, [this] { CallEventHandler([this] { Save(); }); });
    connect(save_as_, &QAction::triggered, this,
            [this] { CallEventHandler([this] { SaveAs(); }); });

    recent_ = new QMenu(QCoreApplication::translate("Project", "Недавние проекты"), main_window);
    recent_->setObjectName(QStringLiteral("projectRecent"));
    // Another run of the program may have changed the list meanwhile.
    connect(recent_, &QMenu::aboutToShow, this, &TProjectCommands::ShowRecent);
    // Fills the menu and sets its enabled state before it is first shown.
    ShowRecent();

    // The shortcuts anywhere in the main window; the items after the
    // chart's own.
    main_window->addActions({open_, save_, save_as_});
    // The project items go after a separator at the end of the chart's context menu.
    QMenu* chart_menu = main_window->Chart1->ContextMenu();
    chart_menu->addSeparator();
    chart_menu->addActions({open_, save_, save_as_});
    chart_menu->addMenu(recent_);
    report_ = new QAction(QCoreApplication::translate("Project", "Отчёт…"), this);
    report_->setObjectName(QStringLiteral("designReport"));
    connect(report_, &QAction::triggered, this, [this] { CallEventHandler([this] { Report(); }); });
    chart_menu->addAction(report_);

    // A single-shot timer with a zero interval gathers all Changed signals of one event-loop turn
    // into one comparison, because start() on a running timer only restarts it.
    compare_timer_ = new QTimer(this);
    compare_timer_->setSingleShot(true);
    compare_timer_->setInterval(0);
    connect(compare_timer_, &QTimer::timeout, this,
            [this] { CallEventHandler([this] { CompareNow(); }); });
    connect(project_, &TWindowProject::Changed, this, &TProjectCommands::ScheduleCompare);

    // The tuning window may already exist or be made later: both cases end in TuningWindowCreated.
    // The cast relies on this launcher making tuning windows.
    if (auto* launcher = main_window->findChild<TTuningLauncher*>()) {
        connect(launcher, &TDesignWindowLauncher::Created, this, [this](QWidget* window) {
            TuningWindowCreated(static_cast<TTuningWindow*>(window));
        });
        if (launcher->Window() != nullptr)
            TuningWindowCreated(launcher->Window());
    }
    // The filter sees the main window's Close event before the window handles it.
    main_window->installEventFilter(this);
}

// An empty answer from the asker means the user cancelled: nothing is opened.
void TProjectCommands::Open() {
    const QString file =
        ask_open_(DialogParent(), QCoreApplication::translate("Project", "Открыть проект"),
                  DialogFolder(), ProjectFilter());
    if (!file.isEmpty())
        OpenFile(file);
}

bool TProjectCommands::OpenFile(const QString& file) {
    const QFileInfo info(file);
    // The file is read before asking about unsaved changes, so a refused file never asks and
    // leaves the windows' work as it was.
    TProjectRead read = ReadProjectFile(FileSystemPath(file));
    if (const auto* error = std::get_if<TProjectReadError>(&read)) {
        QString text = RefusedProjectText(info.fileName(), *error);
        // The recent list holds absolute paths, so the check uses the absolute form of file.
        if (RecentProjects().contains(info.absoluteFilePath())) {
            RemoveRecentProject(file);
            ShowRecent();
            text +=
                QCoreApplication::translate("Project", "\nОн убран из списка недавних проектов.");
        }
        ShowMessage(text);
        return false;
    }
    if (!MayDiscard())
        return false;
    // Applying the project comes only after MayDiscard, so a cancelled question leaves the windows
    // as they were.
    project_->Apply(std::get<TProject>(read));
    // The saved text comes from the windows after Apply, not from the file, so later comparisons
    // are made against what the windows themselves produce.
    session_.Saved(file, ProjectTextNow());
    last_folder_ = info.absolutePath();
    AddRecentProject(file);
    ShowRecent();
    ShowTitle();
    return true;
}

bool TProjectCommands::Save() {
    // Save has no file of its own to write without a project file, so it asks for one.
    if (!session_.HasFile())
        return SaveAs();
    return WriteTo(session_.File());
}

bool TProjectCommands::SaveAs() {
    // With a file the dialog starts on it; otherwise it starts in DialogFolder().
    const QString start = session_.HasFile() ? session_.File() : DialogFolder();
    const std::optional<TChosenFile> chosen =
        ask_save_(DialogParent(), QCoreApplication::translate("Project", "Сохранить проект как"),
                  start, {ProjectFilter()});
    if (!chosen || chosen->path.isEmpty())
        return false;
    QString file = chosen->path;
    const QLatin1String extension(ProjectFileExtension);
    // The suffix check ignores case: "plan.PITCHAP" is kept, while "plan" gets
    // ProjectFileExtension added.
    if (!file.endsWith(extension, Qt::CaseInsensitive))
        file += extension;
    // Read before WriteTo, which gives the session its file.
    const bool first = !session_.HasFile();
    if (!WriteTo(file))
        return false;
    // Work that had no project is the project's from now on: its stored
    // designs with it, no longer the user's settings'.
    if (first)
        project_->OwnStoredDesigns();
    return true;
}

void TProjectCommands::Report() {
    const QStringList filters = {QStringLiteral("PDF (*.pdf)"), QStringLiteral("HTML (*.html)")};
    const std::optional<TChosenFile> chosen = ask_save_(
        DialogParent(), QCoreApplication::translate("Project", "Отчёт"), DialogFolder(), filters);
    if (!chosen || chosen->path.isEmpty())
        return;
    QString file = chosen->path;
    // A name whose suffix is not a report format gets the chosen filter's suffix after a dot; with
    // no filter reported, PDF's is used.
    if (!ReportFormatOfFile(file))
        file += QLatin1Char('.') +
                SuffixOfFilter(chosen->filter.isEmpty() ? filters.front() : chosen->filter);
    try {
        // Capture and the report's writers may throw; every failure becomes a message and no file
        // name is kept.
        TReportInput input = ReportInputOf(project_->Capture());
        // Without a project file the report gets an empty name.
        input.project_name = session_.HasFile() ? session_.Name() : QString();
        input.date = QDate::currentDate();
        input.format = main_window_->NumberFormat();
        // The Monte Carlo section goes into the report only when the analysis window exists.
        if (const auto* launcher = main_window_->findChild<TAnalysisLauncher*>();
            launcher != nullptr && launcher->Window() != nullptr)
            input.monte_carlo = MonteCarloSection(*launcher->Window()->SpreadSection());
        WriteDesignReport(file, MakeDesignReport(input));
    } catch (const std::exception& e) {
        ShowMessage(QCoreApplication::translate("Project", "Отчёт «%1» не записан: %2")
                        .arg(QFileInfo(file).fileName(), QString::fromUtf8(e.what())));
    }
}

// The text and the file come from the same captured project, so the session's saved text matches
// what was written.
bool TProjectCommands::WriteTo(const QString& file) {
    const QFileInfo info(file);
    std::string text;
    try {
        const TProject project = project_->Capture();
        text = ProjectText(project);
        WriteProjectFile(FileSystemPath(file), project);
    } catch (const std::exception& e) {
        ShowMessage(UnsavedProjectText(info.fileName(), QString::fromUtf8(e.what())));
        return false;
    }
    session_.Saved(file, std::move(text));
    last_folder_ = info.absolutePath();
    AddRecentProject(file);
    ShowRecent();
    ShowTitle();
    return true;
}

bool TProjectCommands::MayDiscard() {
    // A comparison may still be waiting on the timer, so it runs now before the unsaved state is
    // read.
    CompareNow();
    if (!session_.Unsaved())
        return true;
    // Unsaved() can only be true with a file, so Save writes to that file without asking for
    // another one; its result decides.
    switch (AskToSaveChanges(DialogParent(), session_.Name())) {
    case TSaveAnswer::Save:
        return Save();
    case TSaveAnswer::DontSave:
        return true;
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

// Gives nothing when capturing or making the text throws; Compare then counts the windows as
// unsaved.
std::optional<std::string> TProjectCommands::ProjectTextNow() const {
    try {
        return ProjectText(project_->Capture());
    } catch (const std::exception&) {
        return std::nullopt; // a value a file cannot hold: it differs from any file
    }
}

// Called for each Changed signal; the timer merges them.
void TProjectCommands::ScheduleCompare() {
    // Only a project file's text is compared: work without one costs nothing.
    if (session_.HasFile())
        compare_timer_->start();
}

void TProjectCommands::CompareNow() {
    // Stopped first so a comparison already scheduled does not run a second time.
    compare_timer_->stop();
    // The title is redrawn only when the unsaved state flipped.
    if (session_.HasFile() && session_.Compare(ProjectTextNow()))
        ShowTitle();
}

bool TProjectCommands::eventFilter(QObject* watched, QEvent* event) {
    // The close goes on only when nothing is lost: then the main window
    // ends the program as it always has.
    if (watched == main_window_ && event->type() == QEvent::Close && session_.HasFile()) {
        bool go_on = false;
        CallEventHandler([&] { go_on = MayDiscard(); });
        // The close is ignored, and the event is marked handled so the main window never sees it.
        if (!go_on) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The same actions and the same recent-projects menu serve both windows; the new "Проект" menu is
// a child of the tuning window.
void TProjectCommands::TuningWindowCreated(TTuningWindow* window) {
    tuning_window_ = window;
    auto* menu = new QMenu(QCoreApplication::translate("Project", "&Проект"), window);
    menu->setObjectName(QStringLiteral("projectMenu"));
    menu->addActions({open_, save_, save_as_});
    menu->addSeparator();
    menu->addMenu(recent_);
    menu->addSeparator();
    menu->addAction(report_);
    window->AddMenu(menu);
    ShowTitle();
}

// For "/a/plan.v2.pitchap" the title is "plan.v2[*] — " plus TuningTitle(), and setWindowModified
// shows or hides the mark.
void TProjectCommands::ShowTitle() {
    if (tuning_window_ == nullptr)
        return;
    // Without a file the bare title is set and the mark is cleared.
    if (!session_.HasFile()) {
        tuning_window_->setWindowTitle(TuningTitle());
        tuning_window_->setWindowModified(false);
        return;
    }
    tuning_window_->setWindowTitle(
        QStringLiteral("%1[*] — %2").arg(InTitle(session_.Name()), TuningTitle()));
    tuning_window_->setWindowModified(session_.Unsaved());
}

void TProjectCommands::ShowRecent() {
    // The item being triggered may be among them: they go once it is done.
    for (QAction* item : recent_->actions()) {
        recent_->removeAction(item);
        item->deleteLater();
    }
    const QStringList files = RecentProjects();
    // The items are numbered from 1 with '&', so "&1 path" can be picked with the key 1.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QAction* item = recent_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(InMenu(QDir::toNativeSeparators(file))));
        // The outer lambda holds its own copy of file, so the reference passed to the inner
        // handler lives through the call.
        connect(item, &QAction::triggered, this,
                [this, file] { CallEventHandler([this, &file] { OpenFile(file); }); });
    }
    // Disabled when the list is empty.
    recent_->setEnabled(!files.isEmpty());
}

// The active window is the one the command came from, so the dialog appears over it; the main
// window is the fallback.
QWidget* TProjectCommands::DialogParent() const {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return main_window_;
}

// The current file's folder comes first, then the last folder opened or saved, then the home
// folder.
QString TProjectCommands::DialogFolder() const {
    if (session_.HasFile())
        return QFileInfo(session_.File()).absolutePath();
    return last_folder_.isEmpty() ? QDir::homePath() : last_folder_;
}

} // namespace pitchap
