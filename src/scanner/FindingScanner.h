#pragma once

// Finds what a text hides, block by block: runs of invisible characters that
// are not part of the text (the inspector's kinds and rules) and the hidden
// messages its readers can read, each placed by line, column and offset.
//
// Runs of characters that surely show (ASCII, crossed sixteen bytes at a time,
// and letters of any script) are not read one by one: the inspector sees the
// first and the last character of each run, which is all its rules look at
// (the character after a joiner, the one before a selector), and every other
// character. Memory
// stays bounded whatever the size of the text, except for what is reported and
// the messages being read.

#include "inspector/HiddenMessages.h"
#include "inspector/InvisibleScanner.h"
#include "scanner/Finding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ombrelis::scanner {

class FindingScanner final : private inspector::CharacterSink
{
public:
    void Append(std::string_view block);
    // The findings in order of offset, without their line digests; the
    // scanner then starts a new text.
    std::vector<Finding> Finish();

private:
    struct Position
    {
        std::int64_t line = 1;
        std::int64_t column = 1;
        std::int64_t byteOffset = 0;
        std::int64_t codePointOffset = 0;
    };
    // A finding not yet final: a message may still claim it.
    struct Pending
    {
        std::int64_t index = 0;
        Finding finding;
    };

    void Feed(const unsigned char* at, std::size_t size);
    void SkipShown(const unsigned char* at, const unsigned char* end);
    void Take(const inspector::ScannedCharacter& character) override;
    void Advance(const inspector::ScannedCharacter& character);
    void CloseRun(std::optional<char32_t> next);
    void ClaimForMessages(std::size_t firstNew);
    void ClaimForMessage(const inspector::HiddenMessage& message);
    void Settle();

    inspector::InvisibleScanner m_scanner;
    inspector::MessageReaders m_readers;
    std::size_t m_messagesSeen = 0;
    Position m_position;
    // The last character that was not reported, before the open run.
    std::optional<char32_t> m_before;
    std::optional<char32_t> m_runBefore;
    std::optional<Pending> m_run;
    std::vector<Pending> m_pending;
    std::vector<Finding> m_findings;
};

// Every finding of `text`, line digests included.
std::vector<Finding> Findings(std::string_view text);

} // namespace ombrelis::scanner
