/*
 * Finds the words a dictionary can judge in one paragraph. Payload surrogate pairs are first
 * stripped into a visible copy that remembers each unit's source index. Qt's word segmentation
 * then splits that copy, and letter segments joined by a single hyphen segment are merged. Merged
 * words that hold a digit or overlap an address match are dropped. The rest are put in dictionary
 * form, and their spans are mapped back to paragraph offsets through the origin table. WordAt
 * reruns FindWords on every call, and HasPayload and PayloadOf share the pair test used for
 * stripping.
 */
#include "spelling/WordFinder.h"

#include "codec/Codec.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <utility>

namespace ombrelis::spelling {

namespace {

// Payload characters lie outside the Basic Multilingual Plane: in UTF-16 they
// are a surrogate pair whose high half is always this one.
constexpr char16_t kPayloadHighSurrogate = QChar::highSurrogate(codec::kFirstPayloadCodePoint);
// Checking both ends of the range lets the payload tests look for one fixed high surrogate; if the
// range ever spanned two high surrogates, this stops compilation instead of missing payload
// characters.
static_assert(QChar::highSurrogate(codec::kLastPayloadCodePoint) == kPayloadHighSurrogate);

bool IsPayloadAt(QStringView text, qsizetype i)
{
    // The bounds check comes first, so text[i + 1] is never read past the end; a trailing or
    // unpaired high surrogate is not payload.
    if (i + 1 >= text.size() || text[i].unicode() != kPayloadHighSurrogate ||
        !text[i + 1].isLowSurrogate()) {
        return false;
    }
    const char32_t codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
    return codePoint >= codec::kFirstPayloadCodePoint && codePoint <= codec::kLastPayloadCodePoint;
}

// The paragraph without its payload characters, and where each remaining
// UTF-16 unit came from.
struct Visible
{
    QString text;
    QList<qsizetype> origin; // empty when nothing was removed
};

Visible WithoutPayload(QStringView paragraph)
{
    // The fast path leaves origin empty, which FindWords reads as visible offsets being paragraph
    // offsets.
    if (!HasPayload(paragraph)) {
        return {paragraph.toString(), {}};
    }
    Visible visible;
    visible.text.reserve(paragraph.size());
    visible.origin.reserve(paragraph.size());
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        if (IsPayloadAt(paragraph, i)) {
            // Skips the low half too, so neither unit of the pair reaches text or origin; e.g.
            // "a", a payload pair, "b" gives text "ab" with origin {0, 3}.
            ++i;
            continue;
        }
        visible.text.append(paragraph[i]);
        visible.origin.append(i);
    }
    return visible;
}

// A valid pair yields its full code point; any other unit, including an unpaired surrogate, is
// returned as it stands.
char32_t CodePointAt(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    return text[i].unicode();
}

struct Letters
{
    bool letter = false;
    bool digit = false;
};

Letters LettersIn(QStringView segment)
{
    Letters found;
    for (qsizetype i = 0; i < segment.size(); ++i) {
        const char32_t codePoint = CodePointAt(segment, i);
        // A code point above 0xFFFF came from a pair, so its low half is skipped rather than
        // classified again.
        if (codePoint > 0xFFFF) {
            ++i;
        }
        // The flags only accumulate: one letter anywhere makes the segment a letter segment.
        found.letter = found.letter || QChar::isLetter(codePoint);
        found.digit = found.digit || QChar::isNumber(codePoint);
    }
    return found;
}

bool IsHyphen(QStringView segment)
{
    // Only a segment of exactly one unit, ASCII hyphen-minus, U+2010 or U+2011, joins words; a
    // segment of any other length does not.
    return segment.size() == 1 &&
           (segment[0] == u'-' || segment[0] == u'\u2010' || segment[0] == u'\u2011');
}

using Range = std::pair<qsizetype, qsizetype>; // [first, second)

// E-mail and web addresses: a dictionary would flag every part of them.
QList<Range> AddressesIn(const QString& text)
{
    QList<Range> ranges;
    if (!text.contains(u'@') && !text.contains(u"://") &&
        !text.contains(u"www.", Qt::CaseInsensitive)) {
        return ranges;
    }
    static const QRegularExpression address(
        QStringLiteral(
            R"((?:\b[a-z][a-z0-9+.-]*://|\bwww\.)[^\s<>"«»]+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    auto matches = address.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        ranges.append({match.capturedStart(), match.capturedEnd()});
    }
    return ranges;
}

bool Overlaps(const QList<Range>& ranges, qsizetype first, qsizetype last)
{
    for (const auto& [start, end] : ranges) {
        // Half-open overlap: [first, last) and [start, end) share a unit only when each starts
        // before the other ends, so [0, 5) and [5, 9) do not overlap.
        if (first < end && start < last) {
            return true;
        }
    }
    return false;
}

QString DictionaryForm(QStringView word)
{
    QString text = word.toString();
    // Hyphen variants become ASCII '-' so a joined word matches the dictionary's spelling.
    text.replace(u'\u2010', u'-');
    text.replace(u'\u2011', u'-');
    // Decomposed accents (e + U+0301) are stored composed in dictionaries.
    for (const QChar c : word) {
        // Combining marks start at U+0300, so a word wholly below it cannot hold a decomposed
        // accent and is returned without normalizing.
        if (c.unicode() >= 0x0300) {
            return text.normalized(QString::NormalizationForm_C);
        }
    }
    return text;
}

// Word segments of the visible text, each [start, end).
QList<Range> SegmentsOf(const QString& text)
{
    QList<Range> segments;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    // Each boundary closes the segment opened at the previous one; empty spans are dropped, so the
    // segments tile the text in order.
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start) {
            segments.append({start, end});
        }
        start = end;
    }
    return segments;
}

} // namespace

bool HasPayload(QStringView text)
{
    // Jumps between occurrences of the fixed high surrogate with indexOf instead of testing every
    // unit.
    for (qsizetype i = text.indexOf(QChar(kPayloadHighSurrogate)); i >= 0;
         i = text.indexOf(QChar(kPayloadHighSurrogate), i + 1)) {
        if (IsPayloadAt(text, i)) {
            return true;
        }
    }
    return false;
}

QString PayloadOf(QStringView text)
{
    QString payload;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsPayloadAt(text, i)) {
            // Both units of the pair are appended in order; text without payload gives an empty
            // string.
            payload.append(text.mid(i, 2));
            ++i;
        }
    }
    return payload;
}

QList<Word> FindWords(QStringView paragraph)
{
    const Visible visible = WithoutPayload(paragraph);
    const QString& text = visible.text;
    const QList<Range> segments = SegmentsOf(text);
    const QList<Range> addresses = AddressesIn(text);

    const auto segmentText = [&](qsizetype index) {
        return QStringView(text).sliced(segments[index].first,
                                        segments[index].second - segments[index].first);
    };

    QList<Word> words;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        Letters letters = LettersIn(segmentText(i));
        // A segment without a letter (spaces, punctuation, digits alone) is never a word and
        // cannot start a hyphen chain.
        if (!letters.letter) {
            continue;
        }
        // A hyphen between two words joins them.
        qsizetype last = i;
        // Looks two segments ahead: last + 1 must be a lone hyphen and last + 2 must hold a
        // letter; "va", "-", "t", "-", "en" merges into one range over all five segments.
        while (last + 2 < segments.size() && IsHyphen(segmentText(last + 1))) {
            const Letters next = LettersIn(segmentText(last + 2));
            if (!next.letter) {
                break;
            }
            // A digit in any part of the chain rejects the whole merged word.
            letters.digit = letters.digit || next.digit;
            last += 2;
        }
        const qsizetype first = segments[i].first;
        const qsizetype end = segments[last].second;
        // The consumed segments are skipped even when the merged word is then rejected, so its
        // parts are never reported on their own.
        i = last;
        if (letters.digit || Overlaps(addresses, first, end)) {
            continue;
        }
        Word word;
        word.text = DictionaryForm(QStringView(text).sliced(first, end - first));
        if (visible.origin.isEmpty()) {
            word.position = first;
            word.length = end - first;
        } else {
            // Both ends map through origin, so payload units inside the word count in its length;
            // "ab" with origin {0, 3} gives position 0, length 3 + 1 - 0 = 4.
            word.position = visible.origin[first];
            word.length = visible.origin[end - 1] + 1 - word.position;
        }
        words.append(std::move(word));
    }
    return words;
}

std::optional<Word> WordAt(QStringView paragraph, qsizetype offset)
{
    for (Word& word : FindWords(paragraph)) {
        // The end counts as inside; the first matching word in paragraph order is returned.
        if (word.position <= offset && offset <= word.position + word.length) {
            return std::move(word);
        }
    }
    return std::nullopt;
}

} // namespace ombrelis::spelling
