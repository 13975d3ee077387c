#pragma once

// Underlines the misspelt words of a document with the red wavy line of
// desktop editors. The underline is a display format only: it never changes
// the text, its undo history or its modified state, so read-only documents
// show it too. Qt re-runs highlightBlock for the paragraphs an edit touches
// only, so a keystroke re-checks its own paragraph; in a long paragraph (a
// large text without line breaks) only the words around the edit.

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <utility>

namespace ombrelis::spelling {

class SpellChecker;

class SpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    SpellingHighlighter(QTextDocument* document, SpellChecker& checker);

    // The format given to misspelt words.
    static QTextCharFormat MisspeltFormat();

    // Checks the whole document again. Unlike rehighlight() this does not
    // report a text change: the area's text-changed handlers must not run
    // when only the underlines change.
    void Recheck();

protected:
    void highlightBlock(const QString& text) override;

private:
    using Range = std::pair<qsizetype, qsizetype>; // position, length
    QList<Range> misspeltIn(QStringView text, qsizetype offset) const;
    QList<Range> misspeltInLongParagraph(const QString& text);

    QPointer<SpellChecker> m_checker;
    QTextCharFormat m_misspelt;
    quint64 m_generation = 0; // bumped when earlier verdicts no longer hold
};

} // namespace ombrelis::spelling
