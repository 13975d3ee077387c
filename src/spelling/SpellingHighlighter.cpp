#include "spelling/SpellingHighlighter.h"

#include "spelling/SpellChecker.h"
#include "spelling/WordFinder.h"

#include <QSignalBlocker>
#include <QTextDocument>

namespace ombrelis::spelling {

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
    for (const Word& word : FindWords(text)) {
        if (!m_checker->IsCorrect(word.text)) {
            setFormat(int(word.position), int(word.length), m_misspelt);
        }
    }
}

} // namespace ombrelis::spelling
