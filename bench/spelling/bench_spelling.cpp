// Spell checking must never make typing lag. Targets: a 1 MiB French cover
// pasted at once is checked in under 1 s (cold cache: a fresh checker), and a
// keystroke in it costs under 1 ms more than in an area without spell
// checking. Each case runs on a real QPlainTextEdit (offscreen platform).

#include "spelling/AreaSpellChecking.h"
#include "spelling/SpellChecker.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

constexpr qsizetype kCoverSize = 1 << 20; // characters

using ombrelis::spelling::AttachSpellChecking;
using ombrelis::spelling::SpellChecker;

const char* const kSentences[] = {
    "Le matin, la brume se levait lentement sur la rivière et les pêcheurs rentraient au port.",
    "Nous avons longuement parlé de ce voyage qu’il n’avait jamais pu faire.",
    "Les enfants jouaient dans la cour de l’école pendant que les maîtres préparaient la fête.",
    "Peut-être faudra-t-il attendre l’été prochain pour repeindre la façade de la maison.",
    "Elle écrivait chaque soir quelques lignes dans un cahier à la couverture bleue.",
    "Aujourd’hui, le marché du village était plein de fruits, de légumes et de fromages.",
    "Il se souvenait d’un chemin bordé de peupliers qui menait jusqu’à la vieille chapelle.",
    "La bibliothèque municipale ouvrira ses portes le samedi après-midi à partir de septembre.",
    "Quand le train s’arrêta, les voyageurs descendirent en silence sous une pluie fine.",
    "On dit que les grands-parents racontaient mieux que personne les histoires d’autrefois.",
    "Ce livre, qu’on croyait perdu, fut retrouvé au fond d’une malle dans le grenier.",
    "Les oiseaux migrateurs traversent chaque automne des milliers de kilomètres.",
};

// Paragraphs of a few sentences; one word in a hundred has two letters swapped,
// so the cover also holds many distinct misspelt words.
QString frenchCover(qsizetype size, bool paragraphs)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pick(0, int(std::size(kSentences)) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    QString text;
    text.reserve(size + 200);
    int sentencesInParagraph = 0;
    while (text.size() < size) {
        const QStringList words = QString::fromUtf8(kSentences[pick(random)]).split(u' ');
        for (qsizetype i = 0; i < words.size(); ++i) {
            QString word = words[i];
            if (percent(random) == 0 && word.size() > 3) {
                std::swap(word[1], word[2]);
            }
            text += word;
            text += u' ';
        }
        if (paragraphs && ++sentencesInParagraph == 4) {
            text.back() = u'\n';
            sentencesInParagraph = 0;
        }
    }
    text.truncate(size);
    return text;
}

// The cover's shapes, the benchmarks' second argument.
enum Shape : int
{
    kSingleParagraph = 0,
    kParagraphs = 1,
    // Paragraphs joined by line separators (U+2028) into paragraphs of about
    // 4 Ki characters, as the window shows a text of 1 MiB or more.
    kJoinedLines = 2,
};

QString joinedLines(QString text)
{
    qsizetype paragraphStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            if (i - paragraphStart < 4096) {
                text[i] = QChar::LineSeparator;
            } else {
                paragraphStart = i + 1;
            }
        }
    }
    return text;
}

const QString& cover(qint64 shape)
{
    static const QString withParagraphs = frenchCover(kCoverSize, true);
    static const QString singleParagraph = frenchCover(kCoverSize, false);
    static const QString withJoinedLines = joinedLines(withParagraphs);
    switch (shape) {
    case kSingleParagraph:
        return singleParagraph;
    case kJoinedLines:
        return withJoinedLines;
    default:
        return withParagraphs;
    }
}

// Each shape of the cover, in a plain area and with spell checking.
void EveryShapeWithAndWithoutSpelling(benchmark::internal::Benchmark* benchmark)
{
    for (const Shape shape : {kParagraphs, kSingleParagraph, kJoinedLines}) {
        benchmark->Args({0, shape})->Args({1, shape});
    }
}

const char* shapeName(qint64 shape)
{
    switch (shape) {
    case kSingleParagraph:
        return "single paragraph";
    case kJoinedLines:
        return "joined lines";
    default:
        return "paragraphs";
    }
}

std::unique_ptr<QPlainTextEdit> shownArea()
{
    auto area = std::make_unique<QPlainTextEdit>();
    area->resize(560, 190);
    area->show();
    return area;
}

std::unique_ptr<SpellChecker> freshChecker(const QTemporaryDir& personal)
{
    return std::make_unique<SpellChecker>(SpellChecker::DefaultDictionaryFolder(), personal.path());
}

void LoadDictionary(benchmark::State& state)
{
    QTemporaryDir personal;
    for (auto _ : state) {
        benchmark::DoNotOptimize(freshChecker(personal)->IsEnabled());
    }
}
BENCHMARK(LoadDictionary)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arg 0: plain area or spell checking with a fresh checker (nothing cached);
// arg 1: the cover's Shape.
void PasteCover(benchmark::State& state)
{
    const bool spelling = state.range(0) != 0;
    const qint64 shape = state.range(1);
    QTemporaryDir personal;
    for (auto _ : state) {
        state.PauseTiming();
        auto area = shownArea();
        auto checker = freshChecker(personal);
        if (spelling) {
            AttachSpellChecking(*area, *checker);
        }
        state.ResumeTiming();
        area->setPlainText(cover(shape));
        QApplication::processEvents();
        state.PauseTiming();
        area.reset();
        checker.reset();
        state.ResumeTiming();
    }
    state.SetLabel(shapeName(shape));
}
BENCHMARK(PasteCover)
    ->Apply(EveryShapeWithAndWithoutSpelling)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One typed character, then its deletion, in the middle of the cover.
// Arg 0: plain area or spell checking; arg 1: the cover's Shape.
void Keystroke(benchmark::State& state)
{
    const bool spelling = state.range(0) != 0;
    const qint64 shape = state.range(1);
    QTemporaryDir personal;
    auto area = shownArea();
    auto checker = freshChecker(personal);
    if (spelling) {
        AttachSpellChecking(*area, *checker);
    }
    area->setPlainText(cover(shape));
    QApplication::processEvents();
    QTextCursor cursor(area->document());
    cursor.setPosition(int(kCoverSize / 2));
    cursor.movePosition(QTextCursor::EndOfWord);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    }
    state.SetLabel(shapeName(shape));
}
BENCHMARK(Keystroke)->Apply(EveryShapeWithAndWithoutSpelling)->Unit(benchmark::kMicrosecond);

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
