// The message area's text-changed handler with a large cover and message: it
// runs on every keystroke. The cover's length is kept from the cover's own
// change, so a keystroke costs the message's count only: well under 0.2 ms.
//
// Opening a 10 MiB carrier file: under 0.3 s, spell checking included.
// Opening or revealing a text of one line, however long: the interface
// thread's time and the memory's peak.
// Pasting an 11.6 MiB carrier: under 0.5 s. Opening a text of nearly 100 MB:
// the memory it takes at its peak, against the file's size.

#include "mainwindow/CarrierText.h"
#include "mainwindow/CarrierTransfer.h"
#include "mainwindow/CoverImport.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"
#include "spelling/SpellChecker.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr qsizetype kCoverSize = 1 << 20;    // 1 MiB of cover text
constexpr qsizetype kMessageSize = 64 << 10; // 64 KiB of message

QString sampleText(qsizetype size)
{
    const QString line =
        QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing élit.\n");
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += line;
    text.truncate(size);
    return text;
}

using ombrelis::mainwindow::TextArea;
using ombrelis::mainwindow::Window1;

// No progress dialog: nobody would answer it.
void NeverAskForProgress(Window1& window)
{
    window.Import().Loader().SetProgressDelay(std::chrono::hours(24));
}

// A window without a menu bar: nothing of the application layer.
struct Workspace
{
    ombrelis::platform::scripted::ScriptedServices services;
    Window1 window{services.Bundle(), nullptr};

    Workspace()
    {
        window.TextAreaCover()->SetText(sampleText(kCoverSize));
        window.TextAreaSecret()->SetText(sampleText(kMessageSize));
    }
};

// Created on first use, destroyed before the QApplication.
std::unique_ptr<Workspace>& workspaceSlot()
{
    static std::unique_ptr<Workspace> slot;
    return slot;
}

Workspace& workspace()
{
    auto& slot = workspaceSlot();
    if (!slot)
        slot = std::make_unique<Workspace>();
    return *slot;
}

void MessageTextChangedHandler(benchmark::State& state)
{
    Window1& window = workspace().window;
    for (auto _ : state)
        window.TextAreaSecret_TextChanged();
    benchmark::DoNotOptimize(window.LabelCharacterCount()->text());
}
BENCHMARK(MessageTextChangedHandler)->Unit(benchmark::kMillisecond);

// One typed character: the document edit plus the handler it fires.
void KeystrokeInMessage(benchmark::State& state)
{
    TextArea* area = workspace().window.TextAreaSecret();
    QTextCursor cursor(area->document());
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
}
BENCHMARK(KeystrokeInMessage)->Unit(benchmark::kMillisecond);

// CPU time of the calling thread, in milliseconds: on a busy machine the
// interface thread's own work shows better than the wall clock what the
// window waits for.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Writes `text` as UTF-8 to `path`; its size in MiB, or a negative number.
double WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return -1;
    }
    return static_cast<double>(bytes.size()) / (1 << 20);
}

// Each message byte takes 16/3 payload bytes (base64, four bytes a digit).
constexpr qsizetype kCarrierCover = qsizetype{9} << 20;
constexpr qsizetype kCarrierMessage = (qsizetype{1} << 20) * 3 / 16;

// Opening a 10 MiB carrier .txt (9 MiB of cover, 1 MiB of payload) from the
// chosen file to both areas filled, as the open command does; with the spell
// checking of the application's window when `range(0)` is 1. Emptying the
// areas between runs is not timed.
void OpenCarrierIntoWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("porteur.txt"));
    state.counters["file_MiB"] =
        WriteText(path, ombrelis::mainwindow::EncodeMessage(sampleText(kCarrierCover),
                                                            sampleText(kCarrierMessage)));
    ombrelis::platform::scripted::ScriptedServices services;
    Window1 window(services.Bundle(), nullptr);
    NeverAskForProgress(window);
    std::unique_ptr<ombrelis::spelling::SpellChecker> checker;
    if (state.range(0) == 1) {
        checker = std::make_unique<ombrelis::spelling::SpellChecker>();
        window.AttachSpellChecking(*checker);
    }
    double interfaceMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        window.OpenFileTxt(path);
        interfaceMs += ThreadCpuMs() - start;
        state.PauseTiming();
        if (window.TextAreaSecret()->Length() != kCarrierMessage) {
            state.SkipWithError("the message was not revealed");
        }
        window.TextAreaCover()->SetText(QString());
        window.TextAreaSecret()->SetText(QString());
        state.ResumeTiming();
    }
    state.counters["ui_thread_ms"] = interfaceMs / static_cast<double>(state.iterations());
}
BENCHMARK(OpenCarrierIntoWindow)
    ->ArgName("spelling")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Pasting an 11.6 MiB carrier (9 MiB of cover, 2.6 MiB of payload) from the
// clipboard to both areas filled, spell checking on.
void PasteCarrierIntoWindow(benchmark::State& state)
{
    constexpr qsizetype kMessage = (qsizetype{1} << 19);
    ombrelis::platform::scripted::ScriptedServices services;
    services.clipboard.contents =
        ombrelis::mainwindow::EncodeMessage(sampleText(kCarrierCover), sampleText(kMessage));
    state.counters["carrier_MiB"] =
        static_cast<double>(services.clipboard.contents.toUtf8().size()) / (1 << 20);
    Window1 window(services.Bundle(), nullptr);
    ombrelis::spelling::SpellChecker checker;
    window.AttachSpellChecking(checker);
    double interfaceMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        window.PasteSecretFromClipboard();
        interfaceMs += ThreadCpuMs() - start;
        state.PauseTiming();
        if (window.TextAreaSecret()->Length() != kMessage) {
            state.SkipWithError("the message was not revealed");
        }
        window.TextAreaCover()->SetText(QString());
        window.TextAreaSecret()->SetText(QString());
        state.ResumeTiming();
    }
    state.counters["ui_thread_ms"] = interfaceMs / static_cast<double>(state.iterations());
}
BENCHMARK(PasteCarrierIntoWindow)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A figure of /proc/self/status, in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return -1;
}

// Opening a text of nearly 100 MB into the spell-checked window: the memory it takes
// at its peak, above what the process held before, against the file's size.
void OpenLargeText(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grand.txt"));
    {
        // Piece by piece: the whole text is never in memory here. Just under
        // the import's limit of 100 MB.
        QFile file(path);
        const QByteArray piece = sampleText(1 << 20).toUtf8();
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the text file");
            return;
        }
        constexpr qint64 kSize = 99'000'000;
        while (file.size() + piece.size() <= kSize) {
            file.write(piece);
        }
    }
    const double fileMiB = static_cast<double>(QFile(path).size()) / (1 << 20);
    ombrelis::platform::scripted::ScriptedServices services;
    auto window = std::make_unique<Window1>(services.Bundle(), nullptr);
    NeverAskForProgress(*window);
    ombrelis::spelling::SpellChecker checker;
    window->AttachSpellChecking(checker);
    // Resets the peak to the present (Linux 4.0 and later).
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
        clearRefs.close();
    }
    const double before = StatusMiB("VmRSS");
    double interfaceMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        window->OpenFileTxt(path);
        interfaceMs += ThreadCpuMs() - start;
    }
    const double peak = StatusMiB("VmHWM") - before;
    state.counters["ui_thread_ms"] = interfaceMs / static_cast<double>(state.iterations());
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_MiB"] = peak;
    state.counters["peak_per_file"] = peak / fileMiB;
}
BENCHMARK(OpenLargeText)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A text of one line: words, or one word throughout (`word`), of about
// `size` characters.
QByteArray OneLine(qsizetype size, bool word)
{
    const QByteArray piece = word ? QByteArray("Loremipsumdolorsitametconsectetur")
                                  : QByteArray("Lorem ipsum dolor sit amet, consectetur ");
    QByteArray text;
    text.reserve(size + piece.size());
    while (text.size() < size) {
        text += piece;
    }
    text.truncate(size);
    return text;
}

// CPU time of the interface thread to show what is pending: the events, then
// a paint of both areas.
double ShowPending(Window1& window)
{
    const double start = ThreadCpuMs();
    QApplication::processEvents();
    window.TextAreaCover()->viewport()->repaint();
    window.TextAreaSecret()->viewport()->repaint();
    return ThreadCpuMs() - start;
}

// One key typed at the end of `area`, shown: what the user waits for.
double TypeAtTheEnd(Window1& window, TextArea& area)
{
    const double start = ThreadCpuMs();
    area.moveCursor(QTextCursor::End);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&area, &press);
    return ThreadCpuMs() - start + ShowPending(window);
}

void ResetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
}

// Opening a text of one line of `range(0)` bytes, words (`word` 0) or one word
// (1), into the shown window: the interface thread's time to open and show
// it, then to show a keystroke at its end, and the memory at its peak
// against the file's size.
void OpenOneLineText(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ligne.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(OneLine(state.range(0), state.range(1) == 1)) != state.range(0)) {
            state.SkipWithError("cannot write the text file");
            return;
        }
    }
    const double fileMiB = static_cast<double>(state.range(0)) / (1 << 20);
    ombrelis::platform::scripted::ScriptedServices services;
    auto window = std::make_unique<Window1>(services.Bundle(), nullptr);
    NeverAskForProgress(*window);
    window->show();
    ShowPending(*window);
    ResetPeakMemory();
    const double before = StatusMiB("VmRSS");
    double openMs = 0;
    double keyMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        window->OpenFileTxt(path);
        openMs += ThreadCpuMs() - start + ShowPending(*window);
        state.counters["peak_shown_per_file"] = (StatusMiB("VmHWM") - before) / fileMiB;
        keyMs += TypeAtTheEnd(*window, *window->TextAreaCover());
    }
    const double peak = StatusMiB("VmHWM") - before;
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ui_open_ms"] = openMs / runs;
    state.counters["ui_key_ms"] = keyMs / runs;
    state.counters["peak_per_file"] = peak / fileMiB;
}
BENCHMARK(OpenOneLineText)
    ->ArgNames({"bytes", "word"})
    ->Args({125'000, 0})
    ->Args({125'000, 1})
    ->Args({500'000, 0})
    ->Args({500'000, 1})
    ->Args({15'000'000, 0})
    ->Args({15'000'000, 1})
    ->Args({99'000'000, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A revealed message of one line of `range(0)` characters shown in the message
// area, as a paste or an opened file puts it there: the interface thread's
// time to show it, then to show a keystroke at its end.
void ShowOneLineMessage(benchmark::State& state)
{
    const QString message = QString::fromLatin1(OneLine(state.range(0), state.range(1) == 1));
    ombrelis::platform::scripted::ScriptedServices services;
    Window1 window(services.Bundle(), nullptr);
    window.show();
    ShowPending(window);
    double showMs = 0;
    double keyMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        window.TextAreaSecret()->SetText(message);
        showMs += ThreadCpuMs() - start + ShowPending(window);
        keyMs += TypeAtTheEnd(window, *window.TextAreaSecret());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ui_show_ms"] = showMs / runs;
    state.counters["ui_key_ms"] = keyMs / runs;
}
BENCHMARK(ShowOneLineMessage)
    ->ArgNames({"chars", "word"})
    ->Args({125'000, 1})
    ->Args({500'000, 0})
    ->Args({500'000, 1})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    workspaceSlot().reset();
    return 0;
}
