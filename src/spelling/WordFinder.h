#pragma once

// Splits a paragraph into the words a spelling dictionary can judge.
//
// Word boundaries are Qt's (Unicode word segmentation), adjusted to what a
// French dictionary expects: an elision stays with its word ("l’homme",
// "qu'il"), a hyphenated word is one word ("peut-être", "va-t-en"). Words that
// hold a digit, e-mail and web addresses are left out: no dictionary knows
// them. Payload characters (U+E0100..U+E01EF) are invisible and are not
// letters: a word that carries some is judged without them, and a run of them
// is never a word.

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace ombrelis::spelling {

struct Word
{
    qsizetype position = 0; // in UTF-16 units of the paragraph
    qsizetype length = 0;   // from the first to the last character of the word
    QString text;           // the word as the dictionary sees it

    friend bool operator==(const Word&, const Word&) = default;
};

QList<Word> FindWords(QStringView paragraph);

// The word that covers `offset` (a cursor position: the word's end counts as
// inside it), or nothing.
std::optional<Word> WordAt(QStringView paragraph, qsizetype offset);

// Whether `text` holds a payload character.
bool HasPayload(QStringView text);

// The payload characters of `text`, in their order.
QString PayloadOf(QStringView text);

} // namespace ombrelis::spelling
