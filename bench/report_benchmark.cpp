// SPDX-License-Identifier: GPL-3.0-or-later
// The design report of one design, as `pitchap --report` makes it after
// start-up: the report's content (the tuning update, the regimes' flights),
// then the PDF or the HTML with its charts; the CPU time of the whole
// process (every thread) per report. Runs on Qt's offscreen platform.
#include "app/report/design_report.h"
#include "app/report/report_html.h"
#include "app/report/report_pdf.h"
#include "core/model/flight_regimes.h"
#include "core/model/fp_environment.h"
#include "core/text/format_settings.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

pitchap::TReportInput Regime0() {
    pitchap::TProject project;
    const auto& c = pitchap::FlightRegimes[0].C;
    project.coefficients = pitchap::TCoefficients{c[0], c[1], c[2], c[3], c[4]};
    project.regime = 0;
    pitchap::TReportInput input = pitchap::ReportInputOf(project);
    input.date = QDate(2026, 1, 1);
    input.format = pitchap::ReadFormatSettings();
    return input;
}

void ReportContent(benchmark::State& state) {
    const pitchap::TReportInput input = Regime0();
    for (auto _ : state)
        benchmark::DoNotOptimize(pitchap::MakeDesignReport(input));
}

void ReportPdf(benchmark::State& state) {
    const pitchap::TReportInput input = Regime0();
    for (auto _ : state)
        benchmark::DoNotOptimize(pitchap::ReportPdf(pitchap::MakeDesignReport(input)));
}

void ReportHtml(benchmark::State& state) {
    const pitchap::TReportInput input = Regime0();
    for (auto _ : state)
        benchmark::DoNotOptimize(pitchap::ReportHtml(pitchap::MakeDesignReport(input)));
}

BENCHMARK(ReportContent)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReportPdf)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReportHtml)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    pitchap::SetUpFloatingPointEnvironment();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
