// Finding payload characters in a text and taking them out of it.

#include "codec/Codec.h"
#include "codec/PayloadAlphabet.h"

#include <algorithm>

namespace ombrelis::codec {

using namespace detail;

std::size_t PayloadStart(std::string_view text)
{
    const Byte* const begin = AsBytes(text);
    const Byte* const end = begin + text.size();
    for (const Byte* at = NextLeadByte(begin, end); at < end; at = NextLeadByte(at + 1, end)) {
        if (end - at >= std::ptrdiff_t{kPayloadCharBytes} && IsPayloadCharAt(at)) {
            return static_cast<std::size_t>(at - begin);
        }
    }
    return text.size();
}

bool HasPayloadChars(std::string_view text)
{
    return PayloadStart(text) != text.size();
}

std::string RemovePayloadChars(std::string_view text)
{
    std::string cleaned;
    if (PayloadStart(text) == text.size()) {
        cleaned.assign(text);
        return cleaned;
    }
    cleaned.reserve(text.size());
    PayloadCleaner cleaner;
    cleaner.Append(text, cleaned);
    cleaner.Finish(cleaned);
    return cleaned;
}

// ---- PayloadCleaner --------------------------------------------------------------------
//
// The cleaner behaves as a stack of kept bytes: each byte of the text is pushed,
// and whenever the last four kept bytes spell a payload character they are
// popped. Bytes around a removed character that join into a new one (invalid
// UTF-8 on both sides) are thus removed too, so the result never holds a
// payload character. A kept byte can only be popped later while it belongs to
// a chain of unfinished payload characters at the top of the stack; every
// other byte goes out at once. Chains longer than kMaxHeldBytes (only hostile
// input builds them) are cut: their oldest bytes go out and a character that
// they would have completed loses only the bytes still held.

void PayloadCleaner::Append(std::string_view textPiece, std::string& cleaned)
{
    const Byte* begin = AsBytes(textPiece);
    const Byte* const end = begin + textPiece.size();
    if (!m_pending.empty()) {
        std::array<Byte, 6> seam{};
        // A cut payload character leaves at most three bytes pending.
        const std::size_t pendingCount = std::min<std::size_t>(m_pending.size(), 3);
        std::copy_n(m_pending.begin(), pendingCount, seam.begin());
        const std::size_t taken = std::min<std::size_t>(3, textPiece.size());
        std::copy_n(begin, taken, seam.begin() + static_cast<std::ptrdiff_t>(pendingCount));
        m_pending.clear();
        const Byte* const stop = seam.data() + pendingCount;
        const Byte* const reached = Clean(seam.data(), stop, stop + taken, cleaned);
        if (!m_pending.empty()) {
            return;
        }
        begin += reached - stop;
    }
    Clean(begin, end, end, cleaned);
}

void PayloadCleaner::Finish(std::string& cleaned)
{
    for (const char byte : m_pending) {
        Push(static_cast<Byte>(byte), cleaned);
    }
    Emit(AsBytes(m_held), m_held.size(), cleaned);
    const bool removedAny = m_removedAny;
    *this = PayloadCleaner();
    m_removedAny = removedAny;
}

// Cleans the bytes from `at` up to `stop`, looking ahead up to `end`; returns
// where it stopped, which may lie past `stop` when a removed character spans it.
const unsigned char* PayloadCleaner::Clean(const unsigned char* at, const unsigned char* stop,
                                           const unsigned char* end, std::string& cleaned)
{
    while (at < stop) {
        if (m_held.empty() && CanSkipAhead()) {
            const Byte* const lead = NextLeadByte(at, stop);
            Emit(at, static_cast<std::size_t>(lead - at), cleaned);
            at = lead;
            if (at == stop) {
                break;
            }
        }
        if (*at == kPayloadLeadByte) {
            if (end - at >= std::ptrdiff_t{kPayloadCharBytes}) {
                // Pushing these four bytes one by one would pop them at the last.
                if (IsPayloadCharAt(at)) {
                    m_removedAny = true;
                    at += kPayloadCharBytes;
                    continue;
                }
            } else if (IsPayloadCharStart(at, end)) {
                m_pending.assign(reinterpret_cast<const char*>(at),
                                 static_cast<std::size_t>(end - at));
                return end;
            }
        }
        Push(*at++, cleaned);
    }
    return at;
}

// Neither the held bytes nor the tail of what went out can join the next
// bytes into a payload character.
bool PayloadCleaner::CanSkipAhead() const
{
    return std::find(m_emittedTail.begin(), m_emittedTail.begin() + m_emittedTailCount,
                     kPayloadLeadByte) == m_emittedTail.begin() + m_emittedTailCount;
}

unsigned char PayloadCleaner::KeptByte(std::size_t index) const
{
    return index < m_emittedTailCount ? m_emittedTail[index]
                                      : static_cast<Byte>(m_held[index - m_emittedTailCount]);
}

void PayloadCleaner::Push(unsigned char byte, std::string& cleaned)
{
    const std::size_t kept = m_emittedTailCount + m_held.size();
    if (kept >= kPayloadCharBytes - 1) {
        const std::array<Byte, kPayloadCharBytes> top{KeptByte(kept - 3), KeptByte(kept - 2),
                                                      KeptByte(kept - 1), byte};
        if (IsPayloadCharAt(top.data())) {
            // Bytes that already went out stay; the held ones go with the character.
            m_held.resize(m_held.size() - std::min<std::size_t>(m_held.size(), 3));
            m_removedAny = true;
            return;
        }
    }
    m_held.push_back(static_cast<char>(byte));
    ReleaseSafeBytes(cleaned);
}

// Gives out the held bytes that no later byte can pop any more.
void PayloadCleaner::ReleaseSafeBytes(std::string& cleaned)
{
    std::size_t chainStart = m_emittedTailCount + m_held.size();
    while (chainStart > 0) {
        std::size_t lead = chainStart;
        for (std::size_t index = chainStart;
             index-- > chainStart - std::min<std::size_t>(chainStart, 3);) {
            if (KeptByte(index) == kPayloadLeadByte) {
                lead = index;
                break;
            }
        }
        if (lead == chainStart) {
            break;
        }
        std::array<Byte, kPayloadCharBytes> prefix{};
        for (std::size_t index = lead; index < chainStart; ++index) {
            prefix[index - lead] = KeptByte(index);
        }
        if (!IsPayloadCharStart(prefix.data(), prefix.data() + (chainStart - lead))) {
            break;
        }
        chainStart = lead;
    }
    std::size_t safe = chainStart > m_emittedTailCount ? chainStart - m_emittedTailCount : 0;
    if (m_held.size() - safe > kMaxHeldBytes) {
        safe = m_held.size() - kMaxHeldBytes;
    }
    if (safe > 0) {
        Emit(AsBytes(m_held), safe, cleaned);
        m_held.erase(0, safe);
    }
}

void PayloadCleaner::Emit(const unsigned char* bytes, std::size_t count, std::string& cleaned)
{
    if (count == 0) {
        return;
    }
    cleaned.append(reinterpret_cast<const char*>(bytes), count);
    if (count >= m_emittedTail.size()) {
        std::copy(bytes + count - m_emittedTail.size(), bytes + count, m_emittedTail.begin());
        m_emittedTailCount = m_emittedTail.size();
        return;
    }
    std::array<Byte, 6> joined{};
    std::copy_n(m_emittedTail.begin(), m_emittedTailCount, joined.begin());
    std::copy_n(bytes, count, joined.begin() + static_cast<std::ptrdiff_t>(m_emittedTailCount));
    const std::size_t total = m_emittedTailCount + count;
    m_emittedTailCount = std::min(total, m_emittedTail.size());
    std::copy_n(joined.begin() + static_cast<std::ptrdiff_t>(total - m_emittedTailCount),
                m_emittedTailCount, m_emittedTail.begin());
}

} // namespace ombrelis::codec
