#include "spelling/SpellingHighlighter.h"

#include "spelling/SpellChecker.h"
#include "spelling/WordFinder.h"

#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextObject>

namespace ombrelis::spelling {

namespace {

// Paragraphs at least this long remember their last verdicts, so an edit
// re-checks only the words it touched.
constexpr qsizetype kLongParagraph = 4096;

struct ParagraphMemo : QTextBlockUserData
{
    QString text;
    QList<std::pair<qsizetype, qsizetype>> misspelt;
    quint64 generation = 0;
};

bool isSpaceAt(QStringView text, qsizetype i)
{
    return text[i].isSpace();
}

} // namespace

SpellingHighlighter::SpellingHighlighter(QTextDocument* document, SpellChecker& checker)
    : QSyntaxHighlighter(document), m_checker(&checker), m_misspelt(MisspeltFormat())
{
    // A document without a layout yet would drop the first underlines when it
    // makes one.
    if (document != nullptr) {
        document->documentLayout();
    }
    connect(&checker, &SpellChecker::WordsChanged, this, &SpellingHighlighter::Recheck);
    // At once rather than on the next event-loop turn, as Qt would, so that
    // no text change is reported for it.
    Recheck();
}

void SpellingHighlighter::Recheck()
{
    if (document() == nullptr) {
        return;
    }
    ++m_generation;
    const QSignalBlocker quiet(document());
    rehighlight();
}

QTextCharFormat SpellingHighlighter::MisspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    if (!m_checker || !m_checker->IsEnabled()) {
        return;
    }
    const QList<Range> misspelt =
        text.size() >= kLongParagraph ? misspeltInLongParagraph(text) : misspeltIn(text, 0);
    for (const auto& [position, length] : misspelt) {
        setFormat(int(position), int(length), m_misspelt);
    }
}

QList<SpellingHighlighter::Range> SpellingHighlighter::misspeltIn(QStringView text,
                                                                  qsizetype offset) const
{
    QList<Range> misspelt;
    for (const Word& word : FindWords(text)) {
        if (!m_checker->IsCorrect(word.text)) {
            misspelt.append({offset + word.position, word.length});
        }
    }
    return misspelt;
}

// Words never span white space, so the text between the white space around
// the edit can be checked alone; verdicts before it stay, those after it move.
QList<SpellingHighlighter::Range> SpellingHighlighter::misspeltInLongParagraph(const QString& text)
{
    auto* memo = dynamic_cast<ParagraphMemo*>(currentBlockUserData());
    if (memo == nullptr) {
        memo = new ParagraphMemo; // the document owns it
        setCurrentBlockUserData(memo);
    }
    if (memo->generation != m_generation || memo->text.isEmpty()) {
        memo->misspelt = misspeltIn(text, 0);
    } else if (memo->text != text) {
        const QString& old = memo->text;
        const qsizetype shortest = qMin(old.size(), text.size());
        qsizetype prefix = 0;
        while (prefix < shortest && old[prefix] == text[prefix]) {
            ++prefix;
        }
        qsizetype suffix = 0;
        while (suffix < shortest - prefix &&
               old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
            ++suffix;
        }
        qsizetype start = prefix;
        while (start > 0 && !isSpaceAt(text, start - 1)) {
            --start;
        }
        qsizetype end = text.size() - suffix;
        while (end < text.size() && !isSpaceAt(text, end)) {
            ++end;
        }
        const qsizetype shift = text.size() - old.size();
        const qsizetype oldEnd = end - shift;

        QList<Range> misspelt;
        for (const Range& range : memo->misspelt) {
            if (range.first + range.second <= start) {
                misspelt.append(range);
            }
        }
        misspelt.append(misspeltIn(QStringView(text).sliced(start, end - start), start));
        for (const Range& range : memo->misspelt) {
            if (range.first >= oldEnd) {
                misspelt.append({range.first + shift, range.second});
            }
        }
        memo->misspelt = std::move(misspelt);
    }
    memo->text = text;
    memo->generation = m_generation;
    return memo->misspelt;
}

} // namespace ombrelis::spelling
