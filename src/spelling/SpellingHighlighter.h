#pragma once

// Underlines the misspelt words of a document with the red wavy line of
// desktop editors. The underline is a display format only: it never changes
// the text, its undo history or its modified state, so read-only documents
// show it too. Qt re-runs highlightBlock for the paragraphs an edit touches
// only, so a keystroke re-checks its own paragraph; in a long paragraph (a
// large text without line breaks) only the words around the edit.
//
// A whole new text (an opened file, a pasted carrier) would be checked in one
// go, at a cost per character even where nothing is underlined, freezing the
// window for seconds on a large one. So a change checks at most
// kCheckedAtOnce characters at once, the top of it, which the user sees
// first; the paragraphs after it are checked in short slices while the window
// is idle. The same holds when the whole document is checked again.

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <utility>

namespace ombrelis::spelling {

class SpellChecker;

class SpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Characters checked at most in one pass of the event loop.
    static constexpr qsizetype kCheckedAtOnce = 64 * 1024;

    SpellingHighlighter(QTextDocument* document, SpellChecker& checker);
    // Stops reacting first: letting the document go clears its underlines,
    // which the document reports as a change.
    ~SpellingHighlighter() override;

    // The format given to misspelt words.
    static QTextCharFormat MisspeltFormat();

    // Checks the whole document again. Unlike rehighlight() this does not
    // report a text change: the area's text-changed handlers must not run
    // when only the underlines change.
    void Recheck();

    // Moves to `document`, which replaced the area's: its top is checked at
    // once, the rest while idle.
    void FollowDocument(QTextDocument* document);

    // Whether paragraphs are still waiting for their check.
    bool HasUncheckedText() const { return !m_unchecked.isNull(); }

protected:
    void highlightBlock(const QString& text) override;

private:
    using Range = std::pair<qsizetype, qsizetype>; // position, length
    QList<Range> MisspeltIn(QStringView text, qsizetype offset) const;
    QList<Range> MisspeltInLongParagraph(const QString& text);
    // Reacts to the document's changes in place of Qt's own reaction.
    void WatchDocument(QTextDocument& document);
    void ContentsChanged(int from, int removed, int added);
    // Checks the paragraphs from `block` on, up to `end` (a position) or
    // kCheckedAtOnce characters; the rest is left for the idle slices.
    void CheckFrom(QTextBlock block, int end);
    void LeaveForLater(int position);
    void CheckSlice();

    QPointer<SpellChecker> m_checker;
    QTextCharFormat m_misspelt;
    quint64 m_generation = 0; // bumped when earlier verdicts no longer hold
    // The first paragraph left unchecked; the document moves it with edits.
    QTextCursor m_unchecked;
    QTimer m_slices;
};

} // namespace ombrelis::spelling
