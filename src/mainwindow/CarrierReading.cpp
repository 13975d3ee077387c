#include "mainwindow/CarrierReading.h"

#include "codec/Codec.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/MessageProtection.h"

#include <string_view>
#include <utility>

namespace ombrelis::mainwindow {

void SplitOffHiddenPart(std::string& text, ReadCarrier& read)
{
    const std::size_t payloadStart = codec::PayloadStart(text);
    if (payloadStart >= text.size()) {
        return;
    }
    // Everything from the first payload character on is the hidden part,
    // ordinary characters after the payload included.
    const std::string_view hiddenPart = std::string_view(text).substr(payloadStart);
    DecodedCarrier decoded = DecodeCarrier(hiddenPart);
    if (MessageProtection::HidesProtectedMessage(decoded.message, hiddenPart)) {
        read.protectedPart = std::string(hiddenPart);
    } else {
        read.looksTruncated = decoded.looksTruncated;
    }
    read.message = std::move(decoded.message);
    text.resize(payloadStart);
}

std::optional<TextArea::PreparedText> PrepareCover(std::string bytes,
                                                   const TextArea::Settings& settings,
                                                   BackgroundTextLoader::Progress& progress)
{
    if (bytes.size() >= kJoinedLinesFrom) {
        const int start = progress.Percent();
        return TextArea::PrepareJoined(bytes, settings, [&progress, start](double done) {
            progress.Report(start + static_cast<int>((100 - start) * done));
            return !progress.IsCancelled();
        });
    }
    const QString cover = FromUtf8(bytes);
    std::string().swap(bytes);
    if (progress.IsCancelled()) {
        return std::nullopt;
    }
    return TextArea::Prepare(cover, settings);
}

bool RevealProtectedPart(ReadCarrier& read, MessageProtection* protection)
{
    if (!read.protectedPart || protection == nullptr) {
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
