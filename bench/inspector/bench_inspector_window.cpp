// Opening "Caractères invisibles" on a 10 MiB cover: one pass of the inspector,
// the marked view's text and the tables, until the window is shown, at once
// and in the main window's two steps. Target: under 1 s. The cover is French
// prose with an emoji, a joiner, a soft hyphen and a zero-width space on every
// line, so the view has marks to place. Also, in two steps, a cover of one
// line of 500 k characters, which the view must not lay out as one paragraph.

#include "inspectorwindow/InspectorWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

QString SampleCover(qsizetype size)
{
    const QString line =
        QStringLiteral("Le vieux phare veillait sur la baie, mi\u200Bcro\u00ADscope \u2764\uFE0F "
                       "\U0001F468\u200D\U0001F469 et l'écume se brisait sur les rochers.\n");
    QString text;
    text.reserve(size + line.size());
    while (text.size() < size) {
        text += line;
    }
    return text;
}

void OpenInspectorWindow(benchmark::State& state)
{
    const QString cover = SampleCover(qsizetype{10} << 20);
    state.counters["cover_MiB"] = static_cast<double>(cover.toUtf8().size()) / (1 << 20);
    for (auto _ : state) {
        ombrelis::inspectorwindow::InspectorWindow window(cover);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.Inspection().HiddenCount());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenInspectorWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The main window's two steps: the analysis, which runs on a worker thread
// there, then the window, on the interface thread.
void OpenInTwoSteps(benchmark::State& state, const QString& cover)
{
    using ombrelis::inspectorwindow::InspectorWindow;
    double analysisMs = 0;
    double windowMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<InspectorWindow::Analysis> analysis =
            InspectorWindow::Analyse(cover.toStdString(), [](double) { return true; });
        const auto analysed = std::chrono::steady_clock::now();
        InspectorWindow window(std::move(*analysis));
        window.show();
        QCoreApplication::processEvents();
        const auto shown = std::chrono::steady_clock::now();
        analysisMs += std::chrono::duration<double, std::milli>(analysed - start).count();
        windowMs += std::chrono::duration<double, std::milli>(shown - analysed).count();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["analysis_ms"] = analysisMs / runs;
    state.counters["ui_thread_ms"] = windowMs / runs;
}

void OpenInspectorWindowInTwoSteps(benchmark::State& state)
{
    OpenInTwoSteps(state, SampleCover(qsizetype{10} << 20));
}
BENCHMARK(OpenInspectorWindowInTwoSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// A cover of one line without a space: 500 k letters, an emoji, payload
// characters and zero-width characters here and there.
QString OneLongLine()
{
    const QString letters(50'000, u'e');
    QString text;
    for (int piece = 0; piece < 10; ++piece) {
        text += letters;
        text += piece % 2 == 0 ? QStringLiteral("\u200B\U0001F468\u200D\U0001F469")
                               : QString::fromUcs4(U"\U000E0101\U000E0102\u2060");
    }
    return text;
}

void OpenInspectorWindowOnOneLongLine(benchmark::State& state)
{
    OpenInTwoSteps(state, OneLongLine());
}
BENCHMARK(OpenInspectorWindowOnOneLongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
