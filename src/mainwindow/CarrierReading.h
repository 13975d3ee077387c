#pragma once

// A carrier's text taken apart off the interface thread, the same way whether
// it comes from a file or from the clipboard: the message it hides, decoded
// there when it is plain, and its cover as a document ready to show.

#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/TextArea.h"

#include <QString>
#include <optional>
#include <string>

namespace ombrelis::mainwindow {

class MessageProtection;

struct ReadCarrier
{
    TextArea::PreparedText cover;
    // Set when the text holds a payload.
    std::optional<QString> message;
    // The payload seems cut short: the message may be only its beginning.
    bool looksTruncated = false;
    // A protected payload's hidden part, revealed on the interface thread
    // where its passphrase is asked for.
    std::optional<std::string> protectedPart;
};

// Decodes what `text` (UTF-8) hides into `read` and leaves `text` holding its
// cover alone: everything before the first payload character.
void SplitOffHiddenPart(std::string& text, ReadCarrier& read);

// The cover's document, from its UTF-8 bytes. The bytes go before the
// document is built, so a large text is never held three times. Nothing
// when the user has cancelled.
std::optional<TextArea::PreparedText> PrepareCover(std::string bytes,
                                                   const TextArea::Settings& settings,
                                                   const BackgroundTextLoader::Progress& progress);

// Reveals `read`'s protected message, if any, through `protection` (none:
// the payload is left as decoded). False once the user was told why not or
// has cancelled.
bool RevealProtectedPart(ReadCarrier& read, MessageProtection* protection);

} // namespace ombrelis::mainwindow
