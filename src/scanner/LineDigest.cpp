/*
 * Hashes, for each line that holds findings, the line's bytes without the findings' own, and
 * fingerprints findings from those digests. LineDigester walks the text block by block beside
 * findings sorted by offset, tracking the current line and byte offset. The hash is opened with
 * the first part of a wanted line and closed at its line feed, or by Finish for a last line that
 * has none. Every finding on that line then gets the same 32-digit digest. Fingerprint hashes a
 * finding's path, kind, code points and line digest with the same 16-byte BLAKE2b.
 */
#include "scanner/LineDigest.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sodium.h>
#include <string>

namespace ombrelis::scanner {
namespace {

constexpr std::size_t kDigestBytes = 16;

std::string Hex(const std::array<unsigned char, kDigestBytes>& digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : digest) {
        // High nibble first, so the 16 bytes become 32 lowercase digits.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// libsodium chooses its implementations once, before any use.
void InitialiseSodium()
{
    // A function-local static runs sodium_init once, even across threads.
    [[maybe_unused]] static const int initialised = sodium_init();
}

void Init(crypto_generichash_state& state)
{
    InitialiseSodium();
    crypto_generichash_init(&state, nullptr, 0, kDigestBytes);
}

void Update(crypto_generichash_state& state, std::string_view bytes)
{
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size());
}

std::string Final(crypto_generichash_state& state)
{
    std::array<unsigned char, kDigestBytes> digest{};
    crypto_generichash_final(&state, digest.data(), digest.size());
    return Hex(digest);
}

} // namespace

struct LineDigester::State
{
    crypto_generichash_state hash{};
};

LineDigester::LineDigester(std::vector<Finding>& findings)
    : m_findings(findings), m_state(std::make_unique<State>())
{
}

LineDigester::~LineDigester() = default;

void LineDigester::Append(std::string_view block)
{
    const auto* at = reinterpret_cast<const unsigned char*>(block.data());
    const auto* const end = at + block.size();
    // Once every finding has its digest, the rest of the block is only counted.
    while (at < end && m_next < m_findings.size()) {
        const std::int64_t wanted = m_findings[m_next].line;
        const auto* const lineFeed = static_cast<const unsigned char*>(
            std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const auto* const partEnd = lineFeed != nullptr ? lineFeed : end;
        if (m_line == wanted) {
            HashLinePart(at, partEnd);
        }
        // m_offset stays the offset of `at` in the whole text; the line feed is counted but never
        // hashed.
        m_offset += partEnd - at;
        at = partEnd;
        if (lineFeed != nullptr) {
            if (m_line == wanted) {
                EndLine();
            }
            ++m_line;
            ++m_offset;
            ++at;
        }
    }
    m_offset += end - at;
}

void LineDigester::Finish()
{
    if (m_next < m_findings.size() && m_findings[m_next].line == m_line) {
        EndLine();
    }
}

void LineDigester::HashLinePart(const unsigned char* at, const unsigned char* end)
{
    if (!m_hashing) {
        Init(m_state->hash);
        m_hashing = true;
    }
    // The part's bytes, less the findings' own.
    std::int64_t offset = m_offset;
    const std::int64_t partEnd = m_offset + (end - at);
    for (std::size_t i = m_next; i < m_findings.size() && m_findings[i].line == m_line; ++i) {
        const Finding& finding = m_findings[i];
        // Clamping keeps the skip inside this part. For a part spanning offsets 10..20 and a
        // finding at 13 of length 3, bytes 10..13 are hashed and 16..20 remain. A finding begun in
        // an earlier block only trims this part's start.
        const std::int64_t skipFrom = std::clamp(finding.byteOffset, offset, partEnd);
        const std::int64_t skipTo =
            std::clamp(finding.byteOffset + finding.byteLength, offset, partEnd);
        Update(m_state->hash, {reinterpret_cast<const char*>(at + (offset - m_offset)),
                               static_cast<std::size_t>(skipFrom - offset)});
        offset = std::max(offset, skipTo);
    }
    Update(m_state->hash, {reinterpret_cast<const char*>(at + (offset - m_offset)),
                           static_cast<std::size_t>(partEnd - offset)});
}

void LineDigester::EndLine()
{
    // A line whose hash was never opened still yields the digest of no bytes.
    if (!m_hashing) {
        Init(m_state->hash);
    }
    m_hashing = false;
    const std::string digest = Final(m_state->hash);
    while (m_next < m_findings.size() && m_findings[m_next].line == m_line) {
        m_findings[m_next++].lineDigest = digest;
    }
}

std::string Fingerprint(std::string_view path, const Finding& finding)
{
    crypto_generichash_state state{};
    Init(state);
    const auto field = [&state](std::string_view bytes) {
        Update(state, bytes);
        // A zero byte ends each field, so the path "ab" with the kind "c" never hashes like "a"
        // with "bc".
        Update(state, std::string_view("\0", 1));
    };
    field(path);
    field(finding.KindName());
    std::string codePoints;
    for (const char32_t codePoint : finding.codePoints) {
        // Decimal code points, each followed by a comma: U+200B gives "8203,".
        codePoints += std::to_string(static_cast<std::uint32_t>(codePoint));
        codePoints += ',';
    }
    field(codePoints);
    field(finding.lineDigest);
    return Final(state);
}

} // namespace ombrelis::scanner
