#pragma once

// A carrier's text taken apart off the interface thread, the same way whether
// it comes from a file or from the clipboard: the message it hides, decoded
// there when it is plain, and its cover as a document ready to show.

#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/TextArea.h"
#include "protection/ReceivedText.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace ombrelis::mainwindow {

class MessageProtection;

struct ReadCarrier
{
    TextArea::PreparedText cover;
    // Set when the text holds a payload character; empty for a protected
    // payload until it is revealed.
    std::optional<QString> message;
    // The payload seems cut short: the message may be only its beginning.
    bool looksTruncated = false;
    // A protected payload, damaged or not, revealed on the interface thread
    // where its passphrase is asked for.
    std::optional<protection::HiddenPart> protectedPart;
};

// Reads what `text` (UTF-8) hides into `read` (protection::ReadReceivedText)
// and leaves `text` holding its cover alone: everything before the first
// payload character.
void SplitOffHiddenPart(std::string& text, ReadCarrier& read);

// From this size on, a cover's lines are joined into paragraphs
// (TextArea::PrepareJoined): the document then takes about twice the text
// rather than ten times.
constexpr std::size_t kJoinedLinesFrom = std::size_t{1} << 20;

// The cover's document, from its UTF-8 bytes. A smaller text's bytes go
// before its document is built, so it is never held three times; a larger
// one is read into its document a paragraph at a time. Reports how far it
// is, from where `progress` stands. Nothing when the user has cancelled.
std::optional<TextArea::PreparedText> PrepareCover(std::string bytes,
                                                   const TextArea::Settings& settings,
                                                   BackgroundTextLoader::Progress& progress);

// Reveals `read`'s protected message, if any, through `protection` (none:
// the payload is left as decoded). False once the user was told why not or
// has cancelled.
bool RevealProtectedPart(ReadCarrier& read, MessageProtection* protection);

} // namespace ombrelis::mainwindow
