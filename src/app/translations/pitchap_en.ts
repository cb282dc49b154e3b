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
    <name>DesignReport</name>
    <message>
        <source>Отчет о проекте автопилота тангажа</source>
        <translation>Pitch autopilot design report</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Проект</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Режим полета</source>
        <translation>Flight regime</translation>
    </message>
    <message>
        <source>не выбран</source>
        <translation>none picked</translation>
    </message>
    <message>
        <source>Коэффициенты</source>
        <translation>Coefficients</translation>
    </message>
    <message>
        <source>Передаточные числа</source>
        <translation>Gear ratios</translation>
    </message>
    <message>
        <source>рассчитанные</source>
        <translation>designed</translation>
    </message>
    <message>
        <source>используемые</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>Требования и показатели</source>
        <translation>Requirements and figures</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Переходный процесс (точный и по Эйлеру), запретные области требований</source>
        <translation>Step response (exact and Euler), the requirements’ forbidden regions</translation>
    </message>
    <message>
        <source>Полюса и корневой годограф по mu</source>
        <translation>Poles and the root locus of mu</translation>
    </message>
    <message>
        <source>ЛАЧХ с запасом по амплитуде</source>
        <translation>Bode magnitude with the gain margin</translation>
    </message>
    <message>
        <source>ФЧХ с запасом по фазе</source>
        <translation>Bode phase with the phase margin</translation>
    </message>
    <message>
        <source>Годограф Найквиста с окружностью 1/Ms</source>
        <translation>Nyquist plot with the 1/Ms circle</translation>
    </message>
    <message>
        <source>Переходные процессы во всех восьми режимах полета</source>
        <translation>Step responses in all eight flight regimes</translation>
    </message>
    <message>
        <source>Режимы полета</source>
        <translation>Flight regimes</translation>
    </message>
    <message>
        <source>Сохраненные варианты</source>
        <translation>Stored designs</translation>
    </message>
    <message>
        <source>Робастность по режимам</source>
        <translation>Robustness per regime</translation>
    </message>
    <message>
        <source>Подбор для всех режимов: mu = %1, iv = %2, nu = %3; требования в номинальных режимах %4.</source>
        <translation>Tuning for all regimes: mu = %1, iv = %2, nu = %3; the requirements in the nominal regimes are %4.</translation>
    </message>
    <message>
        <source>выполнены</source>
        <translation>met</translation>
    </message>
    <message>
        <source>не выполнены</source>
        <translation>not met</translation>
    </message>
    <message>
        <source>Проверка: C1 … C5 в пределах ±%1 %, %2 выборок на режим, зерно %3.</source>
        <translation>Check: C1 … C5 within ±%1 %, %2 samples per regime, seed %3.</translation>
    </message>
    <message>
        <source>Доля выборок, где выполнены все требования, %</source>
        <translation>Share of samples meeting every requirement, %</translation>
    </message>
    <message>
        <source>Выполнены / выборок</source>
        <translation>Meeting / samples</translation>
    </message>
    <message>
        <source>Ошибок расчета</source>
        <translation>Computation errors</translation>
    </message>
    <message>
        <source>На подборе, %</source>
        <translation>On the tuning draws, %</translation>
    </message>
    <message>
        <source>Метод Монте-Карло</source>
        <translation>Monte Carlo</translation>
    </message>
    <message>
        <source>Расчет окна анализа для коэффициентов и передаточных чисел последнего построения.</source>
        <translation>The analysis window’s run for the coefficients and gear ratios of the last Build.</translation>
    </message>
    <message>
        <source>Огибающая h(t) по образцам</source>
        <translation>Envelope of h(t) over the samples</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Требование</source>
        <translation>Requirement</translation>
    </message>
    <message>
        <source>Выполнено</source>
        <translation>Met</translation>
    </message>
    <message>
        <source>Расчет методом Эйлера прерван: %1</source>
        <translation>The Euler run stopped: %1</translation>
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
        <source>дБ</source>
        <translation>dB</translation>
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
    <message>
        <source>Отчёт…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Отчёт «%1» не записан: %2</source>
        <translation>Report “%1” not written: %2</translation>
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
    <message>
        <source>Переходный процесс</source>
        <translation>Step response</translation>
    </message>
    <message>
        <source>Полюса</source>
        <translation>Poles</translation>
    </message>
    <message>
        <source>ЛАЧХ и ФЧХ</source>
        <translation>Bode</translation>
    </message>
    <message>
        <source>Найквист</source>
        <translation>Nyquist</translation>
    </message>
    <message>
        <source>Никольс</source>
        <translation>Nichols</translation>
    </message>
    <message>
        <source>|L|, дБ</source>
        <translation>|L|, dB</translation>
    </message>
    <message>
        <source>Режимы полета</source>
        <translation>Flight regimes</translation>
    </message>
    <message>
        <source>Огибающая по разбросу</source>
        <translation>Envelope over the spread</translation>
    </message>
    <message>
        <source>Полоса от наименьшего до наибольшего h в каждый момент у %1 самолетов: C1 … C5 каждого взяты случайно в пределах разброса от коэффициентов настройки, как в анализе разброса (начальное число %2), передаточные числа — с ползунков; самолеты, чей расчет прерван, в нее не входят. Где полоса заходит в запретную область, часть самолетов не выполняет требования к переходному процессу; запасы устойчивости, демпфирование и Ms на ней не видны. Считается в фоне, заново после каждого изменения.</source>
        <translation>The band from the lowest to the highest h at each moment over %1 aircraft: the C1 … C5 of each are drawn at random within the spread around the tuned coefficients, as in the spread analysis (seed %2), the gear ratios are the sliders’; aircraft whose run was stopped are left out. Where the band enters a forbidden region, some aircraft miss the step-response requirements; the stability margins, damping and Ms do not show in it. Computed in the background, again after every change.</translation>
    </message>
    <message>
        <source>t, с</source>
        <translation>t, s</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 самолетов, C1 … C5 ±%2 %</source>
        <translation>%1 aircraft, C1 … C5 ±%2 %</translation>
    </message>
    <message>
        <source>Огибающая по разбросу: %1</source>
        <translation>Envelope over the spread: %1</translation>
    </message>
    <message>
        <source>считается…</source>
        <translation>computing…</translation>
    </message>
    <message>
        <source>Корневой годограф по</source>
        <translation>Root locus of</translation>
    </message>
    <message>
        <source>щелчок у годографа задает это значение передаточного числа</source>
        <translation>a click near the locus sets the gear ratio to that value</translation>
    </message>
    <message>
        <source>Показать |S| и |T| (чувствительность)</source>
        <translation>Show |S| and |T| (sensitivity)</translation>
    </message>
    <message>
        <source>ω, рад/с</source>
        <translation>ω, rad/s</translation>
    </message>
    <message>
        <source>дБ</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>рад/с</source>
        <translation>rad/s</translation>
    </message>
    <message>
        <source>Кривая обрезана, где |L| &gt; %1 (последний раз при ω = %2 рад/с); |L| → ∞ при ω → 0</source>
        <translation>The curve is cut where |L| &gt; %1 (last at ω = %2 rad/s); |L| → ∞ as ω → 0</translation>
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
        <source>по расчету</source>
        <translation>as built</translation>
    </message>
    <message>
        <source>огибающая</source>
        <translation>envelope</translation>
    </message>
    <message>
        <source>запрет: σ выше %1 %, ±5 % после %2 с</source>
        <translation>forbidden: σ above %1 %, ±5 % after %2 s</translation>
    </message>
    <message>
        <source>годограф %1 = 0 … %2</source>
        <translation>locus %1 = 0 … %2</translation>
    </message>
    <message>
        <source>граница устойчивости</source>
        <translation>stability boundary</translation>
    </message>
    <message>
        <source>настройка</source>
        <translation>tuned</translation>
    </message>
    <message>
        <source>ζ ниже %1</source>
        <translation>ζ below %1</translation>
    </message>
    <message>
        <source>|S(jω)|, дБ</source>
        <translation>|S(jω)|, dB</translation>
    </message>
    <message>
        <source>|T(jω)|, дБ</source>
        <translation>|T(jω)|, dB</translation>
    </message>
    <message>
        <source>обрезка |L| = %1</source>
        <translation>cut |L| = %1</translation>
    </message>
    <message>
        <source>круг 1/Ms = %1</source>
        <translation>circle 1/Ms = %1</translation>
    </message>
    <message>
        <source>обрезано</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>критическая точка %1°, 0 дБ</source>
        <translation>critical point %1°, 0 dB</translation>
    </message>
    <message>
        <source>0 дБ</source>
        <translation>0 dB</translation>
    </message>
    <message>
        <source>Перерегулирование (Эйлер), %</source>
        <translation>Overshoot (Euler), %</translation>
    </message>
    <message>
        <source>Время регулирования 5 % (Эйлер), с</source>
        <translation>Settling time 5 % (Euler), s</translation>
    </message>
    <message>
        <source>Наименьшее демпфирование комплексных полюсов</source>
        <translation>Lowest damping of the complex poles</translation>
    </message>
    <message>
        <source>Запас по фазе, °</source>
        <translation>Phase margin, °</translation>
    </message>
    <message>
        <source>Запас по амплитуде, дБ</source>
        <translation>Gain margin, dB</translation>
    </message>
    <message>
        <source>Запас по запаздыванию, с</source>
        <translation>Delay margin, s</translation>
    </message>
    <message>
        <source>Ms (пик чувствительности)</source>
        <translation>Ms (sensitivity peak)</translation>
    </message>
    <message>
        <source>Пиковая команда (Эйлер)</source>
        <translation>Peak command (Euler)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Перерегулирование (точное), %</source>
        <translation>Overshoot (exact), %</translation>
    </message>
    <message>
        <source>Время регулирования 5 % (точное), с</source>
        <translation>Settling time 5 % (exact), s</translation>
    </message>
    <message>
        <source>Время нарастания (точное), с</source>
        <translation>Rise time (exact), s</translation>
    </message>
    <message>
        <source>Mt (пик дополнительной чувствительности)</source>
        <translation>Mt (complementary sensitivity peak)</translation>
    </message>
    <message>
        <source>Дисковый запас α</source>
        <translation>Disk margin α</translation>
    </message>
    <message>
        <source>Устойчиво при %1 ∈</source>
        <translation>Stable for %1 ∈</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Требование</source>
        <translation>Requirement</translation>
    </message>
    <message>
        <source>Выполнено</source>
        <translation>Met</translation>
    </message>
    <message>
        <source>Набор на каждый режим</source>
        <translation>A set for each regime</translation>
    </message>
    <message>
        <source>Доля, %</source>
        <translation>Share, %</translation>
    </message>
    <message>
        <source>Один набор, %</source>
        <translation>One set, %</translation>
    </message>
    <message>
        <source>По формулам</source>
        <translation>By the formulas</translation>
    </message>
    <message>
        <source>Набор, подобранный для одного этого режима</source>
        <translation>The set tuned for this regime alone</translation>
    </message>
    <message>
        <source>Доля новых выборок C1 … C5, в которых набор режима выполняет все требования</source>
        <translation>The share of fresh draws of C1 … C5 in which the regime’s set meets all requirements</translation>
    </message>
    <message>
        <source>Та же доля для одного набора на все режимы</source>
        <translation>The same share for one set for all regimes</translation>
    </message>
    <message>
        <source>Набор, рассчитанный по формулам для коэффициентов режима</source>
        <translation>The set computed by the formulas for the regime’s coefficients</translation>
    </message>
    <message>
        <source>Та же доля для набора, рассчитанного по формулам</source>
        <translation>The same share for the set computed by the formulas</translation>
    </message>
    <message>
        <source>Набор</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Худшее t5%, с</source>
        <translation>Worst t5%, s</translation>
    </message>
    <message>
        <source>Наименьшая доля, %</source>
        <translation>Lowest share, %</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Overall</translation>
    </message>
    <message>
        <source>Наибольшее по режимам время регулирования 5 % на номинальных коэффициентах</source>
        <translation>The longest 5 % settling time over the regimes, at the nominal coefficients</translation>
    </message>
    <message>
        <source>Наименьшая по режимам доля новых выборок, в которых выполнены все требования</source>
        <translation>The lowest share over the regimes of fresh draws that meet all requirements</translation>
    </message>
    <message>
        <source>Требования на номинальных коэффициентах и требуемая доля выполнены в каждом режиме</source>
        <translation>The requirements at the nominal coefficients and the required share are met in every regime</translation>
    </message>
    <message>
        <source>Один набор</source>
        <translation>One set</translation>
    </message>
    <message>
        <source>По режиму</source>
        <translation>Per regime</translation>
    </message>
    <message>
        <source>На ползунки</source>
        <translation>To the sliders</translation>
    </message>
    <message>
        <source>Ставит набор режима %1 на ползунки mu, iv, nu. Коэффициенты C1 … C5 остаются прежними: на каком самолете проверять набор, выбираете вы.</source>
        <translation>Puts the set of regime %1 on the sliders mu, iv, nu. The coefficients C1 … C5 stay as they are: you choose the aircraft to check the set on.</translation>
    </message>
    <message>
        <source>по режиму</source>
        <translation>per regime</translation>
    </message>
    <message>
        <source>✓ да</source>
        <translation>✓ yes</translation>
    </message>
    <message>
        <source>✗ нет</source>
        <translation>✗ no</translation>
    </message>
    <message>
        <source>Требования по умолчанию</source>
        <translation>Default requirements</translation>
    </message>
    <message>
        <source>Перерегулирование и время регулирования — по расчету методом Эйлера; требования хранятся в настройках пользователя.</source>
        <translation>Overshoot and settling time are those of the Euler run; the requirements are kept in the user’s settings.</translation>
    </message>
    <message>
        <source>Файл настроек «%1» не прочитан (%2) и не перезаписывается: требования, заданные сейчас, действуют только до закрытия программы.</source>
        <translation>The settings file “%1” was not read (%2) and is not overwritten: the requirements set now hold only until the program closes.</translation>
    </message>
    <message>
        <source>Требования не сохранены в файле настроек «%1»: %2. Они действуют только до закрытия программы.</source>
        <translation>The requirements were not saved in the settings file “%1”: %2. They hold only until the program closes.</translation>
    </message>
    <message>
        <source>%1: «%2» — не число; оставлено %3</source>
        <translation>%1: “%2” is not a number; %3 kept</translation>
    </message>
    <message>
        <source>%1: нужно конечное число; оставлено %2</source>
        <translation>%1: a finite number is needed; %2 kept</translation>
    </message>
    <message>
        <source>до закрытия программы</source>
        <translation>until the program closes</translation>
    </message>
    <message>
        <source>Список проектов не сохранен в файле настроек «%1»: %2.</source>
        <translation>The list of designs was not saved in the settings file “%1”: %2.</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Запомнить текущую настройку (C1 … C5, mu, iv, nu); не более %1</source>
        <translation>Store the current tuning (C1 … C5, mu, iv, nu); at most %1</translation>
    </message>
    <message>
        <source>Двойной щелчок — переименовать</source>
        <translation>Double-click to rename</translation>
    </message>
    <message>
        <source>Вернуть на ползунки</source>
        <translation>Back to the sliders</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Файл настроек «%1» не прочитан (%2) и не перезаписывается: проекты, запомненные сейчас, хранятся только %3.</source>
        <translation>The settings file “%1” was not read (%2) and is not overwritten: designs stored now are kept only %3.</translation>
    </message>
    <message>
        <source> Изменения хранятся только %1.</source>
        <translation> Changes are kept only %1.</translation>
    </message>
    <message>
        <source>Список полон: запомнено %1 проектов. Удалите один, чтобы запомнить новый.</source>
        <translation>The list is full: %1 designs are stored. Delete one to store a new one.</translation>
    </message>
    <message>
        <source>«%1» (%2 из %3)</source>
        <translation>“%1” (%2 of %3)</translation>
    </message>
    <message>
        <source>Запомнено только %1: %2. %3</source>
        <translation>Stored only %1: %2. %3</translation>
    </message>
    <message>
        <source>Запомнено: %1</source>
        <translation>Stored: %1</translation>
    </message>
    <message>
        <source>Текущий</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Выполнено требований</source>
        <translation>Requirements met</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Настройка начинается с последнего расчета, в котором удалось найти передаточные числа.</source>
        <translation>The tuning starts from the last Build that found the gear ratios.</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Отчет и точки графика настроенного проекта в выбранную папку, как «Сохранить» главного окна</source>
        <translation>The report and the chart points of the tuned design into a chosen folder, as the main window’s “Save” does</translation>
    </message>
    <message>
        <source>Показатели</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Требования</source>
        <translation>Requirements</translation>
    </message>
    <message>
        <source>Проекты</source>
        <translation>Designs</translation>
    </message>
    <message>
        <source>Режимы</source>
        <translation>Regimes</translation>
    </message>
    <message>
        <source>Расчет методом Эйлера прерван: %1</source>
        <translation>The Euler run was stopped: %1</translation>
    </message>
    <message>
        <source>Папка для отчета и точек графика</source>
        <translation>Folder for the report and the chart points</translation>
    </message>
    <message>
        <source>Файлы не записаны: расчет методом Эйлера прерван (%1), точек графика нет.</source>
        <translation>The files were not written: the Euler run was stopped (%1), there are no chart points.</translation>
    </message>
    <message>
        <source>Файлы не записаны: Tnu = iv / nu не вычисляется (%1).</source>
        <translation>The files were not written: Tnu = iv / nu cannot be computed (%1).</translation>
    </message>
    <message>
        <source>Не удалось сохранить в папку «%1»: %2.
Ни один файл не изменен.</source>
        <translation>Could not save into the folder “%1”: %2.
No file was changed.</translation>
    </message>
    <message>
        <source>Сохранено: 123.txt и 456.txt в %1</source>
        <translation>Saved: 123.txt and 456.txt in %1</translation>
    </message>
    <message>
        <source>Все режимы</source>
        <translation>All regimes</translation>
    </message>
    <message>
        <source>на его месте не файл</source>
        <translation>something other than a file is in its place</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>его текст не в формате настроек</source>
        <translation>its text is not in the settings format</translation>
    </message>
    <message>
        <source>он не прочитан (%1) и не перезаписывается</source>
        <translation>it was not read (%1) and is not overwritten</translation>
    </message>
    <message>
        <source>± 50 % от значения в расчете</source>
        <translation>± 50 % of the built value</translation>
    </message>
    <message>
        <source>Сбросить C1 … C5</source>
        <translation>Reset C1 … C5</translation>
    </message>
    <message>
        <source>Коэффициенты последнего расчета</source>
        <translation>The coefficients of the last Build</translation>
    </message>
    <message>
        <source>От 0,1 до 10 расчетных значений</source>
        <translation>From 0.1 to 10 times the built value</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Сбросить все</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>«%1» — не число; оставлено %2</source>
        <translation>“%1” is not a number; %2 kept</translation>
    </message>
    <message>
        <source>Нужно конечное число; оставлено %1</source>
        <translation>A finite number is needed; %1 kept</translation>
    </message>
    <message>
        <source>худшее время регулирования 5 % — %1, наименьшая доля — %2 %</source>
        <translation>worst 5 % settling time %1, lowest share %2 %</translation>
    </message>
    <message>
        <source>Подобрать для всех режимов</source>
        <translation>Tune for all regimes</translation>
    </message>
    <message>
        <source>Один набор mu, iv, nu для всех восьми режимов полета: наименьшее худшее время регулирования 5 % при выполнении требований в каждом режиме</source>
        <translation>One set of mu, iv, nu for all eight flight regimes: the shortest worst 5 % settling time with the requirements met in every regime</translation>
    </message>
    <message>
        <source>Номинально</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Робастно</source>
        <translation>Robust</translation>
    </message>
    <message>
        <source>Номинально: требования на номинальных коэффициентах каждого режима. Робастно: наибольшая наименьшая по режимам доля выборок C1 … C5 в пределах разброса, в которых выполнены все требования</source>
        <translation>Nominal: the requirements at each regime’s nominal coefficients. Robust: the highest lowest share over the regimes of draws of C1 … C5 within the spread that meet all requirements</translation>
    </message>
    <message>
        <source>Разброс коэффициентов C1 … C5 при робастном подборе</source>
        <translation>The spread of the coefficients C1 … C5 in the robust tuning</translation>
    </message>
    <message>
        <source> выб.</source>
        <translation> draws</translation>
    </message>
    <message>
        <source>Выборок на режим, по которым идет подбор; проверка — на новых выборках</source>
        <translation>Draws per regime that the tuning uses; the check uses fresh draws</translation>
    </message>
    <message>
        <source>Один набор mu, iv, nu для всех режимов, или по набору на режим (расписание; сравнение с одним набором и с расчетом по формулам — на вкладке «Режимы»)</source>
        <translation>One set of mu, iv, nu for all regimes, or a set per regime (a schedule; compared with one set and with the formulas’ design in the tab “Regimes”)</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Идет подбор для всех режимов…</source>
        <translation>Tuning for all regimes…</translation>
    </message>
    <message>
        <source>Подбор для всех режимов отменен: новый расчет.</source>
        <translation>The tuning for all regimes was cancelled: a new Build.</translation>
    </message>
    <message>
        <source>Идет проверка устойчивости подобранного набора…</source>
        <translation>Checking the robustness of the tuned set…</translation>
    </message>
    <message>
        <source>Идет подбор набора для каждого режима…</source>
        <translation>Tuning a set for each regime…</translation>
    </message>
    <message>
        <source>Идет проверка расчета по формулам в каждом режиме…</source>
        <translation>Checking the formulas’ design in each regime…</translation>
    </message>
    <message>
        <source>Подбор для всех режимов отменен.</source>
        <translation>The tuning for all regimes was cancelled.</translation>
    </message>
    <message>
        <source>Подбор не удался: %1</source>
        <translation>The tuning failed: %1</translation>
    </message>
    <message>
        <source> Наименьшая по режимам доля новых выборок (±%1 %), в которых выполнены все требования, — %2 %: требуемые %3 % %4.</source>
        <translation> The lowest share over the regimes of fresh draws (±%1 %) that meet all requirements is %2 %: the required %3 % %4.</translation>
    </message>
    <message>
        <source>достигнуты</source>
        <translation>reached</translation>
    </message>
    <message>
        <source>не достигнуты</source>
        <translation>not reached</translation>
    </message>
    <message>
        <source> По набору на режим: %1; сравнение — на вкладке «Режимы».</source>
        <translation> A set per regime: %1; compared in the tab “Regimes”.</translation>
    </message>
    <message>
        <source>Подбор для всех режимов: mu = %1, iv = %2, nu = %3</source>
        <translation>Tuning for all regimes: mu = %1, iv = %2, nu = %3</translation>
    </message>
    <message>
        <source>; требования выполнены во всех режимах, худшее время регулирования 5 % — %1 с.</source>
        <translation>; the requirements are met in all regimes, the worst 5 % settling time is %1 s.</translation>
    </message>
    <message>
        <source>режим %1 — %2</source>
        <translation>regime %1: %2</translation>
    </message>
    <message>
        <source>. Ни один найденный набор не выполняет требования во всех режимах; %1 — наименее нарушающий. Не выполнено: %2.</source>
        <translation>. No set found meets the requirements in all regimes; %1 misses them least. Not met: %2.</translation>
    </message>
    <message>
        <source>на ползунках</source>
        <translation>the one on the sliders</translation>
    </message>
    <message>
        <source>он</source>
        <translation>it</translation>
    </message>
    <message>
        <source> Запомнен как «%1».</source>
        <translation> Stored as “%1”.</translation>
    </message>
    <message>
        <source> Не запомнен: список проектов полон.</source>
        <translation> Not stored: the list of designs is full.</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Regime</translation>
    </message>
    <message>
        <source>Робастность, %</source>
        <translation>Robustness, %</translation>
    </message>
    <message>
        <source>Чаще всего нарушено</source>
        <translation>Most often missed</translation>
    </message>
    <message>
        <source>На подборе, %</source>
        <translation>In the tuning, %</translation>
    </message>
    <message>
        <source>Требование, которое не выполнено в наибольшем числе выборок проверки устойчивости</source>
        <translation>The requirement missed in the most draws of the robustness check</translation>
    </message>
    <message>
        <source>Доля выборок, по которым шел робастный подбор, в которых выполнены все требования (на новых выборках — в столбце робастности)</source>
        <translation>The share of the robust tuning’s draws that meet all requirements (on fresh draws: in the robustness column)</translation>
    </message>
    <message>
        <source>Доля выборок с коэффициентами C1 … C5 в пределах разброса, в которых выполнены все требования; считается подбором для всех режимов</source>
        <translation>The share of draws with C1 … C5 within the spread that meet all requirements; computed by the tuning for all regimes</translation>
    </message>
    <message>
        <source>Доля из %1 выборок с коэффициентами C1 … C5 в пределах ±%2 %, в которых выполнены все требования</source>
        <translation>The share of %1 draws with C1 … C5 within ±%2 % that meet all requirements</translation>
    </message>
    <message>
        <source>Перерегулирование, %</source>
        <translation>Overshoot, %</translation>
    </message>
    <message>
        <source>Время регулирования 5 %, с</source>
        <translation>Settling time 5 %, s</translation>
    </message>
    <message>
        <source>t5%, с</source>
        <translation>t5%, s</translation>
    </message>
    <message>
        <source>Демпфирование комплексных полюсов</source>
        <translation>Damping of the complex poles</translation>
    </message>
    <message>
        <source>ΔL, дБ</source>
        <translation>ΔL, dB</translation>
    </message>
    <message>
        <source>τз, с</source>
        <translation>τd, s</translation>
    </message>
    <message>
        <source>Пиковая команда на единичный шаг</source>
        <translation>Peak command for a unit step</translation>
    </message>
    <message>
        <source>Проект</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>№ %1</source>
        <translation>No. %1</translation>
    </message>
</context>
</TS>
