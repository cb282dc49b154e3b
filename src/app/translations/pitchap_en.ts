<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>граница устойчивости Re λ = 0</source>
        <translation>stability boundary Re λ = 0</translation>
    </message>
    <message>
        <source>|L(jω)|, дБ</source>
        <translation>|L(jω)|, dB</translation>
    </message>
    <message>
        <source>0 дБ</source>
        <translation>0 dB</translation>
    </message>
    <message>
        <source>ωср = %1</source>
        <translation>ωc = %1</translation>
    </message>
    <message>
        <source>рад/с</source>
        <translation>rad/s</translation>
    </message>
    <message>
        <source>запас по амплитуде %1 при ω = %2</source>
        <translation>gain margin %1 at ω = %2</translation>
    </message>
    <message>
        <source>дБ</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>запас по фазе %1 при ωср = %2</source>
        <translation>phase margin %1 at ωc = %2</translation>
    </message>
    <message>
        <source>точное решение</source>
        <translation>exact solution</translation>
    </message>
    <message>
        <source>метод Эйлера</source>
        <translation>Euler method</translation>
    </message>
    <message>
        <source>Эйлер − точное (правая ось)</source>
        <translation>Euler − exact (right axis)</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>не достигнуто</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source>не установился</source>
        <translation>not settled</translation>
    </message>
    <message>
        <source>t, с</source>
        <translation>t, s</translation>
    </message>
    <message>
        <source>ω, рад/с</source>
        <translation>ω, rad/s</translation>
    </message>
    <message>
        <source>Расчет методом Эйлера прерван: %1.</source>
        <translation>The Euler run was stopped: %1.</translation>
    </message>
    <message>
        <source>Шаг метода Эйлера H = %1 слишком велик для этой системы: max|1 + λH| = %2 &gt; 1, и расчет методом Эйлера расходится, хотя сама система устойчива.</source>
        <translation>The Euler step H = %1 is too large for this system: max|1 + λH| = %2 &gt; 1, and the Euler run diverges, although the system itself is stable.</translation>
    </message>
    <message>
        <source>Множитель роста метода Эйлера max|1 + λH| = %1 при H = %2.</source>
        <translation>Growth factor of the Euler method max|1 + λH| = %1 at H = %2.</translation>
    </message>
    <message>
        <source>Система неустойчива: расходится и точное решение.</source>
        <translation>The system is unstable: the exact solution diverges too.</translation>
    </message>
    <message>
        <source>Наибольшее отклонение |Эйлер − точное| на отсчетах 2 … 10000: %1.</source>
        <translation>Largest deviation |Euler − exact| over samples 2 … 10000: %1.</translation>
    </message>
    <message>
        <source>Анализ системы</source>
        <translation>System analysis</translation>
    </message>
    <message>
        <source>Анализ строится по последнему расчету, в котором удалось найти передаточные числа.</source>
        <translation>The analysis follows the last Build that found the gear ratios.</translation>
    </message>
    <message>
        <source>Метод Эйлера</source>
        <translation>Euler method</translation>
    </message>
    <message>
        <source>Точное решение</source>
        <translation>Exact solution</translation>
    </message>
    <message>
        <source>Максимум h</source>
        <translation>Maximum of h</translation>
    </message>
    <message>
        <source>Время максимума</source>
        <translation>Peak time</translation>
    </message>
    <message>
        <source>Перерегулирование</source>
        <translation>Overshoot</translation>
    </message>
    <message>
        <source>Время нарастания 10–90 %</source>
        <translation>Rise time 10–90 %</translation>
    </message>
    <message>
        <source>Время достижения 1</source>
        <translation>Time to reach 1</translation>
    </message>
    <message>
        <source>Время установления (±5 %)</source>
        <translation>Settling time (±5 %)</translation>
    </message>
    <message>
        <source>Время установления (±2 %)</source>
        <translation>Settling time (±2 %)</translation>
    </message>
    <message>
        <source>h в конце расчета</source>
        <translation>h at the end of the run</translation>
    </message>
    <message>
        <source>Показатели</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Re λ, 1/с</source>
        <translation>Re λ, 1/s</translation>
    </message>
    <message>
        <source>Im λ, рад/с</source>
        <translation>Im λ, rad/s</translation>
    </message>
    <message>
        <source>ωn, рад/с</source>
        <translation>ωn, rad/s</translation>
    </message>
    <message>
        <source>1/с</source>
        <translation>1/s</translation>
    </message>
    <message>
        <source>Полюса замкнутой системы</source>
        <translation>Closed-loop poles</translation>
    </message>
    <message>
        <source>Полюса</source>
        <translation>Poles</translation>
    </message>
    <message>
        <source>ЛАЧХ разомкнутого контура</source>
        <translation>Open-loop Bode magnitude</translation>
    </message>
    <message>
        <source>|L|, дБ</source>
        <translation>|L|, dB</translation>
    </message>
    <message>
        <source>ФЧХ разомкнутого контура</source>
        <translation>Open-loop Bode phase</translation>
    </message>
    <message>
        <source>Запас</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Частота, рад/с</source>
        <translation>Frequency, rad/s</translation>
    </message>
    <message>
        <source>Запас по амплитуде</source>
        <translation>Gain margin</translation>
    </message>
    <message>
        <source>Запас по фазе</source>
        <translation>Phase margin</translation>
    </message>
    <message>
        <source>Запас по запаздыванию</source>
        <translation>Delay margin</translation>
    </message>
    <message>
        <source>ЛАЧХ и ФЧХ</source>
        <translation>Bode</translation>
    </message>
    <message>
        <source>Переходной процесс: метод Эйлера и точное решение</source>
        <translation>Step response: Euler method and exact solution</translation>
    </message>
    <message>
        <source>Эйлер − точное</source>
        <translation>Euler − exact</translation>
    </message>
    <message>
        <source>Эйлер и точное</source>
        <translation>Euler and exact</translation>
    </message>
    <message>
        <source>Переходные процессы в восьми режимах (каждый со своими передаточными числами)</source>
        <translation>Step responses in the eight regimes (each with its own gear ratios)</translation>
    </message>
    <message>
        <source>Режимы полета</source>
        <translation>Flight regimes</translation>
    </message>
    <message>
        <source>Строка — режим, для которого рассчитаны передаточные числа; столбец — режим, в котором с ними летят. Отмечены процессы с перерегулированием больше 10 % и неустановившиеся (–).</source>
        <translation>Row: the regime the gear ratios were designed for; column: the regime flown with them. Marked: responses overshooting by more than 10 % and those that do not settle (–).</translation>
    </message>
    <message>
        <source>Перерегулирование, %</source>
        <translation>Overshoot, %</translation>
    </message>
    <message>
        <source>Время установления (±5 %), с</source>
        <translation>Settling time (±5 %), s</translation>
    </message>
    <message>
        <source>Перекрестная таблица</source>
        <translation>Cross table</translation>
    </message>
    <message>
        <source>Разброс параметров</source>
        <translation>Parameter spread</translation>
    </message>
    <message>
        <source>Последний расчет: C1 = %1; C2 = %2; C3 = %3; C4 = %4; C5 = %5; mu = %6; iv = %7; nu = %8</source>
        <translation>Last Build: C1 = %1; C2 = %2; C3 = %3; C4 = %4; C5 = %5; mu = %6; iv = %7; nu = %8</translation>
    </message>
    <message>
        <source>Замкнутая система устойчива: все полюса лежат в левой полуплоскости (Re λ &lt; 0).</source>
        <translation>The closed loop is stable: all poles lie in the left half-plane (Re λ &lt; 0).</translation>
    </message>
    <message>
        <source>Замкнутая система неустойчива: есть полюса с Re λ ≥ 0.</source>
        <translation>The closed loop is unstable: some poles have Re λ ≥ 0.</translation>
    </message>
    <message>
        <source>наименьшее h</source>
        <translation>lowest h</translation>
    </message>
    <message>
        <source>наибольшее h</source>
        <translation>highest h</translation>
    </message>
    <message>
        <source>номинал</source>
        <translation>nominal</translation>
    </message>
    <message>
        <source>образцов</source>
        <translation>draws</translation>
    </message>
    <message>
        <source>Разброс C1 … C5, ± %</source>
        <translation>Spread of C1 … C5, ± %</translation>
    </message>
    <message>
        <source>Число образцов</source>
        <translation>Number of draws</translation>
    </message>
    <message>
        <source>Начальное число</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Запустить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Образцов</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>Разброс, ± %</source>
        <translation>Spread, ± %</translation>
    </message>
    <message>
        <source>Установились (±5 %)</source>
        <translation>Settled (±5 %)</translation>
    </message>
    <message>
        <source>Не установились</source>
        <translation>Not settled</translation>
    </message>
    <message>
        <source>Мин.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Макс.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Время установления (±2 %), с</source>
        <translation>Settling time (±2 %), s</translation>
    </message>
    <message>
        <source>Время максимума, с</source>
        <translation>Peak time, s</translation>
    </message>
    <message>
        <source>По установившимся образцам</source>
        <translation>Over the settled draws</translation>
    </message>
    <message>
        <source>Худший по перерегулированию</source>
        <translation>Worst overshoot</translation>
    </message>
    <message>
        <source>Номер образца</source>
        <translation>Draw number</translation>
    </message>
    <message>
        <source>Огибающая h(t) по образцам</source>
        <translation>Envelope of h(t) over the draws</translation>
    </message>
    <message>
        <source>Установление (±5 %)</source>
        <translation>Settling (±5 %)</translation>
    </message>
    <message>
        <source>tу, с</source>
        <translation>ts, s</translation>
    </message>
    <message>
        <source>Расчет прерван новым расчетом в главном окне.</source>
        <translation>The run was stopped by a new Build in the main window.</translation>
    </message>
    <message>
        <source>Разброс: введите число не меньше 0.</source>
        <translation>Spread: enter a number not below 0.</translation>
    </message>
    <message>
        <source>Число образцов: введите целое число от 1 до 1000000.</source>
        <translation>Number of draws: enter a whole number from 1 to 1000000.</translation>
    </message>
    <message>
        <source>Начальное число: введите целое число от 0 до 18446744073709551615.</source>
        <translation>Seed: enter a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>Идет расчет…</source>
        <translation>Running…</translation>
    </message>
    <message>
        <source>Расчет отменен.</source>
        <translation>The run was cancelled.</translation>
    </message>
    <message>
        <source>Расчет не удался: %1</source>
        <translation>The run failed: %1</translation>
    </message>
    <message>
        <source>Нажмите «Запустить»: коэффициенты C1 … C5 каждого образца берутся случайно в пределах разброса, передаточные числа — последнего расчета.</source>
        <translation>Press “Run”: each draw takes C1 … C5 at random within the spread, and the gear ratios of the last Build.</translation>
    </message>
    <message>
        <source>Готово: %1 образцов, в огибающей %2 (без ошибок).</source>
        <translation>Done: %1 draws, %2 in the envelope (without errors).</translation>
    </message>
</context>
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
    <name>ProjectMessages</name>
    <message>
        <source>Файл «%1» не открыт: </source>
        <translation>The file “%1” was not opened: </translation>
    </message>
    <message>
        <source>другое значение</source>
        <translation>another value</translation>
    </message>
    <message>
        <source>его не удалось прочитать</source>
        <translation>it could not be read</translation>
    </message>
    <message>
        <source>он больше %1 КБ, а файл проекта намного меньше</source>
        <translation>it is larger than %1 KB, and a project file is much smaller</translation>
    </message>
    <message>
        <source>это не текст в UTF-8</source>
        <translation>it is not UTF-8 text</translation>
    </message>
    <message>
        <source>это не документ JSON</source>
        <translation>it is not a JSON document</translation>
    </message>
    <message>
        <source>ключ %1</source>
        <translation>key %1</translation>
    </message>
    <message>
        <source>%1ожидалось %2</source>
        <translation>%1expected %2</translation>
    </message>
    <message>
        <source>это не проект pitchap (ожидался ключ format со значением &quot;%1&quot;)</source>
        <translation>it is not a pitchap project (expected the key format with the value &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>версия проекта %1 этой программе не известна (она читает версию %2)</source>
        <translation>this program does not know the project version %1 (it reads version %2)</translation>
    </message>
    <message>
        <source>нет ключа %1ожидалось %2</source>
        <translation>no key %1expected %2</translation>
    </message>
    <message>
        <source>Проект не сохранен в файл «%1»: %2.
Файл не изменен.</source>
        <translation>The project was not saved to the file “%1”: %2.
The file is unchanged.</translation>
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
<context>
    <name>TuningWindow</name>
    <message>
        <source>Настройка автопилота</source>
        <translation>Autopilot tuning</translation>
    </message>
</context>
</TS>
