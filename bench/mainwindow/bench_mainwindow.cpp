// The message area's text-changed handler with a large cover and message: it
// runs on every keystroke. The cover's length is kept from the cover's own
// change, so a keystroke costs the message's count only: well under 0.2 ms.

#include "mainwindow/CarrierText.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "platform/scripted/ScriptedServices.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdlib>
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

// Opening a 10 MiB carrier .txt (9 MiB of cover, 1 MiB of payload) from the
// chosen file to both areas filled, as the open command does: target under
// 0.5 s. Emptying the areas between runs is not timed.
void OpenCarrierIntoWindow(benchmark::State& state)
{
    // Each message byte takes 16/3 payload bytes (base64, four bytes a digit).
    constexpr qsizetype kCoverSize = qsizetype{9} << 20;
    constexpr qsizetype kMessageSize = (qsizetype{1} << 20) * 3 / 16;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("porteur.txt"));
    {
        QFile file(path);
        const QByteArray carrier =
            ombrelis::mainwindow::EncodeMessage(sampleText(kCoverSize), sampleText(kMessageSize))
                .toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(carrier) != carrier.size()) {
            state.SkipWithError("cannot write the carrier file");
            return;
        }
        state.counters["file_MiB"] = static_cast<double>(carrier.size()) / (1 << 20);
    }
    ombrelis::platform::scripted::ScriptedServices services;
    Window1 window(services.Bundle(), nullptr);
    for (auto _ : state) {
        window.OpenFileTxt(path);
        state.PauseTiming();
        if (window.TextAreaSecret()->Length() != kMessageSize) {
            state.SkipWithError("the message was not revealed");
        }
        window.TextAreaCover()->SetText(QString());
        window.TextAreaSecret()->SetText(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(OpenCarrierIntoWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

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
