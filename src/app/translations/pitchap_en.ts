<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>ChartMenu</name>
    <message>
        <source>Сохранить график…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Экспорт точек в CSV…</source>
        <translation>Export points to CSV…</translation>
    </message>
    <message>
        <source>Копировать точки</source>
        <translation>Copy points</translation>
    </message>
    <message>
        <source>Сбросить масштаб</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Экспорт точек в CSV</source>
        <translation>Export points to CSV</translation>
    </message>
</context>
<context>
    <name>ChartPicture</name>
    <message>
        <source>Переходной процесс</source>
        <translation>Step response</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Завершить программу</source>
        <translation>End program</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Тип файла:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Язык интерфейса / Interface language</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Выбор языка не сохранен: настройки пользователя не удалось записать.</source>
        <translation>The choice of language is not saved: the user’s settings could not be written.</translation>
    </message>
    <message>
        <source>Окна будут на английском языке со следующего запуска программы.</source>
        <translation>The windows will be in English from the next start of the program.</translation>
    </message>
    <message>
        <source>Окна будут на русском языке со следующего запуска программы.</source>
        <translation>The windows will be in Russian from the next start of the program.</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Настройка автопилота…</source>
        <translation>Autopilot tuning…</translation>
    </message>
    <message>
        <source>Анализ системы…</source>
        <translation>System analysis…</translation>
    </message>
</context>
<context>
    <name>LinkWarning</name>
    <message>
        <source>Контроллер уже подключен</source>
        <translation>Controller already connected</translation>
    </message>
    <message>
        <source>Контроллер2 уже подключен</source>
        <translation>Controller2 already connected</translation>
    </message>
    <message>
        <source>Бордер уже подключен</source>
        <translation>Border already connected</translation>
    </message>
    <message>
        <source>Сторэдж уже подключен</source>
        <translation>Storage already connected</translation>
    </message>
    <message>
        <source>Сторэдж2 уже подключен</source>
        <translation>Storage2 already connected</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Построить</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Режимы полета</source>
        <translation>Flight regimes</translation>
    </message>
    <message>
        <source>Моделирование системы ЛА-АП тангажа с ЖОС</source>
        <translation>Aircraft pitch autopilot with rigid feedback</translation>
    </message>
    <message>
        <source>Параметры линейной модели ЛА:</source>
        <translation>Aircraft linear model:</translation>
    </message>
    <message>
        <source>Передаточные числа автопилота:</source>
        <translation>Autopilot gear ratios:</translation>
    </message>
    <message>
        <source>Переходной процесс</source>
        <translation>Step response</translation>
    </message>
    <message>
        <source>t, c</source>
        <translation>t, s</translation>
    </message>
    <message>
        <source>Показать характеристики</source>
        <translation>Show figures</translation>
    </message>
    <message>
        <source> c
h(t) = </source>
        <translation> s
h(t) = </translation>
    </message>
    <message>
        <source>tн = </source>
        <translation>tr = </translation>
    </message>
    <message>
        <source> c</source>
        <translation> s</translation>
    </message>
    <message>
        <source>tр = </source>
        <translation>ts = </translation>
    </message>
    <message>
        <source>Процесс не установился</source>
        <translation>The response has not settled</translation>
    </message>
</context>
<context>
    <name>NoDesignNote</name>
    <message>
        <source>
Введите коэффициенты C1 … C5 (или выберите режим полета) и нажмите «Построить» в главном окне.</source>
        <translation>
Enter the coefficients C1 … C5 (or pick a flight regime) and press “Build” in the main window.</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Сохранить изменения в проекте «%1»?</source>
        <translation>Save the changes to the project “%1”?</translation>
    </message>
    <message>
        <source>Если не сохранить, изменения будут потеряны.</source>
        <translation>If you do not save them, the changes will be lost.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Do not save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>pitchap открывает один проект за раз: не %1 %2.</source>
        <translation>pitchap opens one project at a time: %2 %1 not opened.</translation>
    </message>
    <message>
        <source>открыт</source>
        <translation>was</translation>
    </message>
    <message>
        <source>открыты</source>
        <translation>were</translation>
    </message>
    <message>
        <source>Настройка автопилота</source>
        <translation>Autopilot tuning</translation>
    </message>
    <message>
        <source>Проекты pitchap (*%1)</source>
        <translation>pitchap projects (*%1)</translation>
    </message>
    <message>
        <source>Открыть проект…</source>
        <translation>Open project…</translation>
    </message>
    <message>
        <source>Сохранить проект</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Сохранить проект как…</source>
        <translation>Save project as…</translation>
    </message>
    <message>
        <source>Недавние проекты</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>Открыть проект</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>
Он убран из списка недавних проектов.</source>
        <translation>
It has been removed from the recent projects.</translation>
    </message>
    <message>
        <source>Сохранить проект как</source>
        <translation>Save project as</translation>
    </message>
    <message>
        <source>&amp;Проект</source>
        <translation>&amp;Project</translation>
    </message>
</context>
<context>
    <name>RegimeName</name>
    <message>
        <source>м/c</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>км</source>
        <translation>km</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Копировать таблицу</source>
        <translation>Copy table</translation>
    </message>
</context>
</TS>
