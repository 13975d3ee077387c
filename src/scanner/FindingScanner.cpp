#include "scanner/FindingScanner.h"

#include "scanner/AsciiRuns.h"
#include "scanner/LineDigest.h"
#include "scanner/Severity.h"
#include "scanner/ShownCharacters.h"

#include <algorithm>

namespace ombrelis::scanner {
namespace {

using detail::Byte;

// ASCII runs at least this long are crossed without the inspector; shorter ones
// go to it with the bytes around them, which costs less than a jump.
constexpr std::ptrdiff_t kSkipFrom = 16;

void AddCodePoint(std::vector<char32_t>& codePoints, char32_t codePoint)
{
    if (std::ranges::find(codePoints, codePoint) == codePoints.end()) {
        codePoints.push_back(codePoint);
    }
}

} // namespace

void FindingScanner::Append(std::string_view block)
{
    const Byte* at = codec::detail::AsBytes(block);
    const Byte* const end = at + block.size();
    while (at < end) {
        const Byte* const nonAscii = detail::FirstNonAscii(at, end);
        if (nonAscii - at >= kSkipFrom) {
            // The first byte settles what waits for the next character, the
            // last one is what a following selector or joiner sees.
            Feed(at, 1);
            SkipShown(at + 1, nonAscii - 1);
            Feed(nonAscii - 1, 1);
            at = nonAscii;
            continue;
        }
        // Letters of any script are crossed the same way.
        const detail::ShownRun run = detail::FindShownRun(at, end);
        if (run.characters >= 3) {
            const Byte* const firstEnd =
                *at < 0x80 ? at + 1 : at + detail::ShownCharacters::Table().Length(at, end);
            Feed(at, static_cast<std::size_t>(firstEnd - at));
            SkipShown(firstEnd, run.last);
            Feed(run.last, static_cast<std::size_t>(run.end - run.last));
        } else if (run.end > at) {
            Feed(at, static_cast<std::size_t>(run.end - at));
        }
        at = run.end;
        if (at < end) {
            // A character that may be invisible, or malformed, or cut by the
            // end of the block: the inspector reads it.
            const std::size_t length = *at >= 0xF0 ? 4 : *at >= 0xE0 ? 3 : *at >= 0xC0 ? 2 : 1;
            const std::size_t size = std::min(length, static_cast<std::size_t>(end - at));
            Feed(at, size);
            at += size;
        }
    }
}

void FindingScanner::Feed(const unsigned char* at, std::size_t size)
{
    m_scanner.Append({reinterpret_cast<const char*>(at), size}, *this);
}

void FindingScanner::SkipShown(const unsigned char* at, const unsigned char* end)
{
    const auto characters = static_cast<std::int64_t>(detail::CountCharacterStarts(at, end));
    m_position.byteOffset += end - at;
    m_position.codePointOffset += characters;
    const detail::LineBreaks breaks = detail::CountLineBreaks(at, end);
    if (breaks.count == 0) {
        m_position.column += characters;
        return;
    }
    m_position.line += breaks.count;
    m_position.column =
        1 + static_cast<std::int64_t>(detail::CountCharacterStarts(breaks.last + 1, end));
}

std::vector<Finding> FindingScanner::Finish()
{
    m_scanner.Finish(*this);
    CloseRun(std::nullopt);
    m_readers.Finish();
    ClaimForMessages(m_messagesSeen);
    Settle();
    std::vector<Finding> findings = std::move(m_findings);
    *this = FindingScanner{};
    return findings;
}

void FindingScanner::Take(const inspector::ScannedCharacter& character)
{
    const Position at = m_position;
    Advance(character);
    // The readers first: a message they end here claims the runs before this character.
    m_readers.Take(character);
    if (m_readers.Messages().size() > m_messagesSeen) {
        ClaimForMessages(m_messagesSeen);
    }
    const char32_t codePoint =
        character.malformed ? inspector::kReplacementCharacter : character.codePoint;
    if (character.Hidden()) {
        if (m_run && m_run->finding.kind != character.kind) {
            CloseRun(codePoint);
            // Beside another invisible character, the run is inside no word.
            m_before.reset();
        }
        if (!m_run) {
            Finding opened;
            opened.line = at.line;
            opened.column = at.column;
            opened.byteOffset = at.byteOffset;
            opened.codePointOffset = at.codePointOffset;
            opened.kind = character.kind;
            m_run = Pending{character.index, std::move(opened)};
            m_runBefore = m_before;
        }
        Finding& run = m_run->finding;
        run.byteLength += character.size;
        ++run.length;
        AddCodePoint(run.codePoints, codePoint);
        return;
    }
    CloseRun(codePoint);
    m_before = codePoint;
    // A character that shows ends every reader's run: nothing can claim the
    // pending findings any more.
    if (!character.kind) {
        Settle();
    }
}

void FindingScanner::Advance(const inspector::ScannedCharacter& character)
{
    m_position.byteOffset += character.size;
    ++m_position.codePointOffset;
    if (!character.malformed && character.codePoint == U'\n') {
        ++m_position.line;
        m_position.column = 1;
    } else {
        ++m_position.column;
    }
}

void FindingScanner::CloseRun(std::optional<char32_t> next)
{
    if (!m_run) {
        return;
    }
    Finding& run = m_run->finding;
    run.severity = RunSeverity(*run.kind, run.length, m_runBefore, next);
    m_pending.push_back(std::move(*m_run));
    m_run.reset();
}

void FindingScanner::ClaimForMessages(std::size_t firstNew)
{
    const std::vector<inspector::HiddenMessage>& messages = m_readers.Messages();
    m_messagesSeen = messages.size();
    if (firstNew == messages.size()) {
        return;
    }
    CloseRun(std::nullopt);
    // The latest-starting message first, so that each claims only its own runs.
    std::vector<const inspector::HiddenMessage*> ended;
    for (std::size_t i = firstNew; i < messages.size(); ++i) {
        ended.push_back(&messages[i]);
    }
    std::ranges::stable_sort(ended, std::greater{}, &inspector::HiddenMessage::index);
    for (const inspector::HiddenMessage* message : ended) {
        ClaimForMessage(*message);
    }
}

void FindingScanner::ClaimForMessage(const inspector::HiddenMessage& message)
{
    Finding found;
    found.severity = Severity::High;
    found.format = message.format;
    found.message = message.text;
    const auto claimed = [&](const Pending& pending) {
        return pending.index >= message.index && !pending.finding.IsMessage();
    };
    const auto first = std::ranges::find_if(m_pending, claimed);
    if (first == m_pending.end()) {
        // Another reading of runs already claimed (zero-width binary read
        // with two pairs of characters): the same place.
        const auto other = std::ranges::find_if(m_pending, [&](const Pending& pending) {
            return pending.index >= message.index && pending.finding.IsMessage();
        });
        if (other != m_pending.end()) {
            Finding copy = other->finding;
            copy.format = found.format;
            copy.message = found.message;
            m_pending.push_back({other->index, std::move(copy)});
        }
        return;
    }
    const Finding& start = first->finding;
    found.line = start.line;
    found.column = start.column;
    found.byteOffset = start.byteOffset;
    found.codePointOffset = start.codePointOffset;
    std::int64_t end = start.byteOffset;
    const std::int64_t index = first->index;
    std::vector<Pending> kept;
    for (Pending& pending : m_pending) {
        if (!claimed(pending)) {
            kept.push_back(std::move(pending));
            continue;
        }
        const Finding& run = pending.finding;
        found.length += run.length;
        end = std::max(end, run.byteOffset + run.byteLength);
        for (const char32_t codePoint : run.codePoints) {
            AddCodePoint(found.codePoints, codePoint);
        }
    }
    found.byteLength = end - found.byteOffset;
    kept.push_back({index, std::move(found)});
    m_pending = std::move(kept);
}

void FindingScanner::Settle()
{
    std::ranges::stable_sort(m_pending, {},
                             [](const Pending& pending) { return pending.finding.byteOffset; });
    for (Pending& pending : m_pending) {
        m_findings.push_back(std::move(pending.finding));
    }
    m_pending.clear();
}

std::vector<Finding> Findings(std::string_view text)
{
    FindingScanner scanner;
    scanner.Append(text);
    std::vector<Finding> findings = scanner.Finish();
    // Most texts hide nothing: no line to digest.
    if (!findings.empty()) {
        LineDigester digester(findings);
        digester.Append(text);
        digester.Finish();
    }
    return findings;
}

} // namespace ombrelis::scanner
