// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning window's settings where they cannot be kept: a read-only file,
// a folder in the file's place and a file Qt cannot read. The window says
// so, naming the file, keeps the stored designs and the requirements while
// it lives, and leaves the file as it was; once the file can be written
// again, it takes all that is kept. Designs of numbers that are not finite
// are refused when the settings are read.
//
// The test runs as an unprivileged user: root may write a read-only file.
#include "app/tuning/requirements_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "tuning/tuning_settings_support.h"
#include "tuning/tuning_window_parts.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include <grp.h>
#include <memory>
#include <unistd.h>

namespace pitchap::testing {
namespace {

class TuningSettingsTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;
    TDesign designed_;
    std::unique_ptr<TSettingsFolder> folder_;

    // Where the user's settings are in this case.
    QString File() const { return folder_->FilePath(QStringLiteral("pitchap/pitchap.conf")); }

    // The settings as the program keeps them: one stored design ("Старый")
    // and an overshoot limit of 7 %.
    static void WriteSettings() {
        QSettings settings(QStringLiteral("pitchap"), QStringLiteral("pitchap"));
        settings.setValue(
            QStringLiteral("tuning/stored_designs"),
            QStringLiteral("Старый\t0.762\t15.45\t2.83\t0.841\t0.309\t2\t7.9\t0.6\n"));
        settings.setValue(QStringLiteral("tuning/requirements/overshoot_percent_max"),
                          QStringLiteral("7"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    std::unique_ptr<TTuningWindow> NewWindow() const {
        auto w = std::make_unique<TTuningWindow>();
        w->SetDesign(designed_);
        return w;
    }

    static void Edit(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
    }

    // What cannot be kept: "Запомнить", a rename and a new requirement are
    // kept in the window, and each says that the file did not take it.
    void CheckKeptOnlyInTheWindow(TTuningWindow& w, const QString& why) {
        TStoredDesignsPanel* stored = StoredDesigns(w);
        const std::size_t before = stored->Designs().Items().size();
        const QString file = QDir::toNativeSeparators(File());
        QVERIFY(w.Remember());
        QCOMPARE(stored->Designs().Items().size(), before + 1);
        QCOMPARE(w.ComparedDesigns().size(), before + 1);
        const QString said = stored->Message()->text();
        QVERIFY2(said.startsWith(QStringLiteral("Запомнено только до закрытия программы: ")) &&
                     said.contains(file) && said.contains(why),
                 qPrintable(said));

        stored->List()->item(0)->setText(QStringLiteral("Другой"));
        QCOMPARE(w.ComparedDesigns().front().name, QStringLiteral("Другой"));
        QVERIFY2(stored->Message()->text().contains(file), qPrintable(stored->Message()->text()));

        TRequirementsPanel* requirements = RequirementsPanel(w);
        Edit(requirements->Field(TRequirement::Overshoot), QStringLiteral("4.5"));
        QCOMPARE(w.Requirements().overshoot_percent_max, 4.5);
        QVERIFY(!requirements->SettingsNote()->isHidden());
        const QString note = requirements->SettingsNote()->text();
        QVERIFY2(note.startsWith(QStringLiteral("Требования не сохранены")) &&
                     note.contains(file) && note.contains(why),
                 qPrintable(note));
    }

private slots:
    void initTestCase() { QVERIFY(StartWithRegimeZeroTuned(p_, designed_)); }

    // Each case its own settings, in a folder of its own.
    void init() { folder_ = std::make_unique<TSettingsFolder>(); }

    // Read, but not written; written again once it may be.
    void readOnlyFile() {
        WriteSettings();
        QVERIFY(QFile::setPermissions(File(), QFile::ReadOwner | QFile::ReadGroup));
        const std::optional<QByteArray> bytes = FileBytes(File());
        {
            const std::unique_ptr<TTuningWindow> w = NewWindow();
            QCOMPARE(StoredDesigns(*w)->Designs().Items().size(), std::size_t{1});
            QCOMPARE(w->Requirements().overshoot_percent_max, 7.0);
            QVERIFY(StoredDesigns(*w)->Message()->isHidden());
            QVERIFY(RequirementsPanel(*w)->SettingsNote()->isHidden());
            CheckKeptOnlyInTheWindow(*w, QStringLiteral("нет доступа"));
            QCOMPARE(FileBytes(File()), bytes);

            // Writable again: the next change keeps everything.
            QVERIFY(QFile::setPermissions(File(), QFile::ReadOwner | QFile::WriteOwner));
            QVERIFY(w->Remember());
            QCOMPARE(StoredDesigns(*w)->Message()->text(),
                     QStringLiteral("Запомнено: «Проект 2» (3 из 10)"));
            Edit(RequirementsPanel(*w)->Field(TRequirement::Overshoot), QStringLiteral("5"));
            QVERIFY(RequirementsPanel(*w)->SettingsNote()->isHidden());
        }
        const std::unique_ptr<TTuningWindow> restarted = NewWindow();
        const auto& items = StoredDesigns(*restarted)->Designs().Items();
        QCOMPARE(items.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(items[0].name), QStringLiteral("Другой"));
        QCOMPARE(restarted->Requirements().overshoot_percent_max, 5.0);
    }

    // A folder where the file should be: said when the window opens, and
    // never replaced.
    void folderInItsPlace() {
        QVERIFY(QDir().mkpath(File()));
        const std::unique_ptr<TTuningWindow> w = NewWindow();
        const QString file = QDir::toNativeSeparators(File());
        const QString said = StoredDesigns(*w)->Message()->text();
        QVERIFY2(!StoredDesigns(*w)->Message()->isHidden() && said.contains(file) &&
                     said.contains(QStringLiteral("не прочитан")),
                 qPrintable(said));
        QVERIFY(RequirementsPanel(*w)->SettingsNote()->text().contains(file));
        QVERIFY(StoredDesigns(*w)->Designs().Items().empty());
        QVERIFY(w->Remember()); // an empty list has no item to rename: one first
        CheckKeptOnlyInTheWindow(*w, QStringLiteral("не перезаписывается"));
        QVERIFY(QFileInfo(File()).isDir());
    }

    // A file whose text Qt cannot read as settings: what Qt could read of
    // it shows, and the file is not written over with that.
    void fileQtCannotRead() {
        WriteSettings();
        {
            QFile file(File());
            QVERIFY(file.open(QIODevice::Append));
            file.write("a line that is no setting\n[tuning2\n");
        }
        const std::optional<QByteArray> bytes = FileBytes(File());
        const std::unique_ptr<TTuningWindow> w = NewWindow();
        const QString said = StoredDesigns(*w)->Message()->text();
        QVERIFY2(said.contains(QDir::toNativeSeparators(File())) &&
                     said.contains(QStringLiteral("не в формате настроек")),
                 qPrintable(said));
        QCOMPARE(StoredDesigns(*w)->Designs().Items().size(), std::size_t{1});
        CheckKeptOnlyInTheWindow(*w, QStringLiteral("не перезаписывается"));
        QCOMPARE(FileBytes(File()), bytes);
    }

    // Infinite and NaN numbers in a stored design's line: the line is left
    // out, the others are read.
    void nonFiniteDesignsAreRefused() {
        {
            QSettings settings(QStringLiteral("pitchap"), QStringLiteral("pitchap"));
            settings.setValue(
                QStringLiteral("tuning/stored_designs"),
                QStringLiteral("бесконечный\t0.762\t15.45\t2.83\t0.841\t0.309\tinf\t7.9\t0.6\n"
                               "годный\t0.762\t15.45\t2.83\t0.841\t0.309\t2\t7.9\t0.6\n"
                               "нечисло\tnan\t15.45\t2.83\t0.841\t0.309\t2\t7.9\t0.6\n"
                               "за пределом\t0.762\t15.45\t2.83\t0.841\t1e309\t2\t7.9\t0.6\n"
                               "минус\t0.762\t15.45\t2.83\t0.841\t0.309\t2\t-inf\t0.6\n"));
        }
        const std::unique_ptr<TTuningWindow> w = NewWindow();
        const auto& items = StoredDesigns(*w)->Designs().Items();
        QCOMPARE(items.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(items[0].name), QStringLiteral("годный"));
        QCOMPARE(w->ComparedDesigns().size(), std::size_t{1});
    }
};

} // namespace
} // namespace pitchap::testing

int main(int argc, char** argv) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 1;
    pitchap::testing::TuningSettingsTest test;
    return pitchap::testing::RunWindowTest(test, argc, argv);
}
#include "tuning_settings_test.moc"
