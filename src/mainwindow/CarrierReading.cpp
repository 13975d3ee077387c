/*
 * Takes a carrier's UTF-8 text apart in three steps that callers run in order, sharing one
 * ReadCarrier. SplitOffHiddenPart cuts the hidden part off, and PrepareCover builds the cover's
 * document; both run on the worker. RevealProtectedPart runs back on the interface thread and
 * turns a protected part into the message.
 */
#include "mainwindow/CarrierReading.h"

#include "codec/Codec.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/MessageProtection.h"

#include <utility>

namespace ombrelis::mainwindow {

void SplitOffHiddenPart(std::string& text, ReadCarrier& read)
{
    protection::ReceivedText received = protection::ReadReceivedText(text);
    const std::size_t coverSize = received.cover.size();
    // When the cover is the whole text there is no payload character: message stays unset and the
    // text is kept whole.
    if (coverSize == text.size()) {
        return;
    }
    protection::HiddenPart& hidden = received.hidden;
    if (hidden.IsProtected()) {
        // An empty message marks a payload found but not yet revealed, unlike a text that hides
        // nothing.
        read.message.emplace();
        read.protectedPart = std::move(hidden);
    } else {
        read.looksTruncated = hidden.kind == protection::HiddenKind::PlainCutShort;
        read.message = FromUtf8(hidden.message);
    }
    text.resize(coverSize);
}

std::optional<TextArea::PreparedText> PrepareCover(std::string bytes,
                                                   const TextArea::Settings& settings,
                                                   BackgroundTextLoader::Progress& progress)
{
    // Progress runs from where the caller left it up to 100. Starting at 60, half done reports 60
    // + 40 * 0.5 = 80. The callback's false stops the build once cancelled.
    if (bytes.size() >= kJoinedLinesFrom) {
        const int start = progress.Percent();
        return TextArea::PrepareJoined(bytes, settings, [&progress, start](double done) {
            progress.Report(start + static_cast<int>((100 - start) * done));
            return !progress.IsCancelled();
        });
    }
    const QString cover = FromUtf8(bytes);
    // Swapping with an empty string frees the bytes before the document is built.
    std::string().swap(bytes);
    if (progress.IsCancelled()) {
        return std::nullopt;
    }
    return TextArea::Prepare(cover, settings);
}

bool RevealProtectedPart(ReadCarrier& read, MessageProtection* protection)
{
    if (!read.protectedPart) {
        return true;
    }
    if (protection == nullptr) {
        // Without protection its bytes read as any payload's do.
        read.message =
            FromUtf8(codec::MessageFromBytes(std::move(read.protectedPart->payloadBytes)));
        return true;
    }
    const std::optional<std::string> message = protection->RevealMessage(*read.protectedPart);
    if (!message) {
        return false;
    }
    read.message = FromUtf8(*message);
    return true;
}

} // namespace ombrelis::mainwindow
