// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language/language_menu.h"

#include "app/language/language_setting.h"
#include "app/language/translation.h"
#include "app/program/message_box.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

namespace pitchap {

// The menu reads the same in either language, and each language is named
// in its own: whoever cannot read the windows' language still finds the way
// back to one they can.
TLanguageMenu::TLanguageMenu(QWidget* parent)
    : QMenu(QStringLiteral("Язык интерфейса / Interface language"), parent) {
    setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(this);
    russian_ = addAction(QStringLiteral("Русский"));
    english_ = addAction(QStringLiteral("English"));
    for (QAction* item : {russian_, english_}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    // What the next start will use when nothing else chooses: the stored
    // choice, or the language of this run.
    chosen_ = StoredLanguage().value_or(InstalledLanguage());
    (chosen_ == TInterfaceLanguage::English ? english_ : russian_)->setChecked(true);
    connect(russian_, &QAction::triggered, this, [this] { Choose(TInterfaceLanguage::Russian); });
    connect(english_, &QAction::triggered, this, [this] { Choose(TInterfaceLanguage::English); });
}

void TLanguageMenu::Choose(TInterfaceLanguage language) {
    if (!StoreLanguage(language)) {
        ShowMessage(QCoreApplication::translate(
            "LanguageMenu",
            "Выбор языка не сохранен: настройки пользователя не удалось записать."));
        // The menu shows again the choice that holds.
        (chosen_ == TInterfaceLanguage::English ? english_ : russian_)->setChecked(true);
        return;
    }
    chosen_ = language;
    ShowMessage(
        language == TInterfaceLanguage::English
            ? QCoreApplication::translate(
                  "LanguageMenu", "Окна будут на английском языке со следующего запуска программы.")
            : QCoreApplication::translate(
                  "LanguageMenu", "Окна будут на русском языке со следующего запуска программы."));
}

} // namespace pitchap
