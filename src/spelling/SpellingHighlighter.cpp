#include "spelling/SpellingHighlighter.h"

#include "spelling/SpellChecker.h"
#include "spelling/WordFinder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextObject>

namespace ombrelis::spelling {

namespace {

// Paragraphs at least this long remember their last verdicts, so an edit
// re-checks only the words it touched.
constexpr qsizetype kLongParagraph = 4096;

// One idle slice: short enough that typing meanwhile feels immediate.
constexpr qint64 kSliceMs = 10;

struct ParagraphMemo : QTextBlockUserData
{
    QString text;
    QList<std::pair<qsizetype, qsizetype>> misspelt;
    quint64 generation = 0;
};

bool IsSpaceAt(QStringView text, qsizetype i)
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
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &SpellingHighlighter::CheckSlice);
    connect(&checker, &SpellChecker::WordsChanged, this, &SpellingHighlighter::Recheck);
    if (document != nullptr) {
        WatchDocument(*document);
        // At once rather than on the next event-loop turn, as Qt would, so
        // that no text change is reported for it.
        const QSignalBlocker quiet(document);
        rehighlight();
    }
}

SpellingHighlighter::~SpellingHighlighter()
{
    if (document() != nullptr) {
        document()->disconnect(this);
    }
}

void SpellingHighlighter::WatchDocument(QTextDocument& document)
{
    // Qt's own reaction checks every paragraph a change touches; this one
    // checks the top of a large change and leaves the rest for later.
    document.disconnect(this);
    connect(&document, &QTextDocument::contentsChange, this, &SpellingHighlighter::ContentsChanged);
}

void SpellingHighlighter::FollowDocument(QTextDocument* document)
{
    m_unchecked = QTextCursor();
    if (QTextDocument* previous = this->document()) {
        previous->disconnect(this);
    }
    setDocument(document);
    if (document == nullptr) {
        return;
    }
    // setDocument also asks for a check of the whole document on the next
    // turn of the event loop, as a queued call: it would freeze the window
    // on a large text, so it is withdrawn.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    WatchDocument(*document);
    Recheck();
}

void SpellingHighlighter::Recheck()
{
    if (document() == nullptr) {
        return;
    }
    ++m_generation;
    const QSignalBlocker quiet(document());
    CheckFrom(document()->begin(), document()->characterCount());
}

void SpellingHighlighter::ContentsChanged(int from, int removed, int added)
{
    // The paragraphs Qt would check: those from the change's start to the one
    // after its end when text was removed.
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(from + added + (removed > 0 ? 1 : 0));
    const int end = last.isValid() ? last.position() + last.length() : document()->characterCount();
    // Underlines are no change of the text: the areas' text-changed handlers
    // run once for the edit, never for its check.
    const QSignalBlocker quiet(document());
    CheckFrom(first, end);
}

void SpellingHighlighter::CheckFrom(QTextBlock block, int end)
{
    qsizetype checked = 0;
    while (block.isValid() && block.position() < end) {
        // The first paragraph is checked whatever its size.
        if (checked > 0 && checked + block.length() > kCheckedAtOnce) {
            LeaveForLater(block.position());
            return;
        }
        checked += block.length();
        rehighlightBlock(block);
        block = block.next();
    }
}

QTextCharFormat SpellingHighlighter::MisspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellingHighlighter::LeaveForLater(int position)
{
    if (m_unchecked.isNull()) {
        m_unchecked = QTextCursor(document());
        m_unchecked.setPosition(position);
    } else if (position < m_unchecked.position()) {
        m_unchecked.setPosition(position);
    }
    m_slices.start();
}

// Checks the paragraphs left for later, from the first one on, for one slice.
void SpellingHighlighter::CheckSlice()
{
    if (m_unchecked.isNull() || document() == nullptr) {
        m_unchecked = QTextCursor();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    const QSignalBlocker quiet(document());
    QTextBlock block = document()->findBlock(m_unchecked.position());
    while (block.isValid() && slice.elapsed() < kSliceMs) {
        rehighlightBlock(block);
        block = block.next();
    }
    if (!block.isValid()) {
        m_unchecked = QTextCursor();
        return;
    }
    m_unchecked.setPosition(block.position());
    m_slices.start();
}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    if (!m_checker || !m_checker->IsEnabled()) {
        return;
    }
    const QList<Range> misspelt =
        text.size() >= kLongParagraph ? MisspeltInLongParagraph(text) : MisspeltIn(text, 0);
    for (const auto& [position, length] : misspelt) {
        setFormat(int(position), int(length), m_misspelt);
    }
}

QList<SpellingHighlighter::Range> SpellingHighlighter::MisspeltIn(QStringView text,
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
QList<SpellingHighlighter::Range> SpellingHighlighter::MisspeltInLongParagraph(const QString& text)
{
    auto* memo = dynamic_cast<ParagraphMemo*>(currentBlockUserData());
    if (memo == nullptr) {
        memo = new ParagraphMemo; // the document owns it
        setCurrentBlockUserData(memo);
    }
    if (memo->generation != m_generation || memo->text.isEmpty()) {
        memo->misspelt = MisspeltIn(text, 0);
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
        while (start > 0 && !IsSpaceAt(text, start - 1)) {
            --start;
        }
        qsizetype end = text.size() - suffix;
        while (end < text.size() && !IsSpaceAt(text, end)) {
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
        misspelt.append(MisspeltIn(QStringView(text).sliced(start, end - start), start));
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

#include "moc_SpellingHighlighter.cpp"
