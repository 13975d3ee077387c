#include "codec/Codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

// Choices for what the carrier format leaves open:
//
// - Decoding never fails and never throws, whatever the bytes (invalid UTF-8
//   included); a text without a usable payload gives the empty text.
// - Decoding starts at the first payload character (U+E0100..U+E01EF). From
//   there on, characters outside the block are skipped, and so are payload
//   characters whose value (code point - U+E0100) is not a base64 digit or
//   '='. A line break added by an editor or a mail program, or a signature
//   pasted after the payload, therefore leaves the message intact.
// - Padding is optional: a trailing group of two or three digits still yields
//   its one or two bytes, and a lone digit is dropped. The first '=' ends the
//   data; whatever follows it is ignored. The encoder only puts '=' at the very
//   end, so its carriers always decode exactly.
// - The decoded bytes are repaired into valid UTF-8: every maximal ill-formed
//   subpart becomes one U+FFFD, as recommended by the Unicode standard.
// - Only the upper-case token "<LF>" becomes a line break, so that a sender
//   who types "<lf>" gets exactly that back.
// - The message is encoded byte for byte; only its line endings change. Bytes
//   that are not valid UTF-8 travel as they are and come back as U+FFFD.
// - Stripping works on bytes. When the bytes around a removed payload
//   character (necessarily invalid UTF-8) would join into a new one, that one
//   is removed too, so a stripped text never holds a payload character.
//
// Speed: every loop works on bytes with small tables, output buffers are
// sized once per call, and the streaming classes let callers keep large
// texts out of memory.

namespace ombrelis::codec {
namespace {

using Byte = unsigned char;

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPaddingDigit = '=';
constexpr std::string_view kLineToken = "<LF>";

// Every payload character takes four bytes in UTF-8: F3 A0 84..87 80..BF.
constexpr std::size_t kPayloadCharBytes = 4;
constexpr std::size_t kPayloadBytesPerGroup = 4 * kPayloadCharBytes;
constexpr Byte kPayloadLeadByte = 0xF3;

const Byte* AsBytes(std::string_view text)
{
    return reinterpret_cast<const Byte*>(text.data());
}

constexpr std::array<char, kPayloadCharBytes> PayloadUtf8(Byte asciiCode)
{
    const char32_t codePoint = kFirstPayloadCodePoint + asciiCode;
    return {static_cast<char>(0xF0 | (codePoint >> 18)),
            static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
            static_cast<char>(0x80 | (codePoint & 0x3F))};
}

// The UTF-8 payload character of each sextet value, and of the padding digit.
constexpr auto kSextetPayload = [] {
    std::array<std::array<char, kPayloadCharBytes>, 64> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        table[value] = PayloadUtf8(static_cast<Byte>(kBase64Alphabet[value]));
    }
    return table;
}();
constexpr auto kPaddingPayload = PayloadUtf8(kPaddingDigit);

// Sextet of each value 0..127 that a payload character can carry as its low
// seven bits; the upper half of the block never holds a base64 digit.
constexpr Byte kNotADigit = 0xFF;
constexpr Byte kPadding = 0xFE;
constexpr auto kValueSextet = [] {
    std::array<Byte, 128> table{};
    table.fill(kNotADigit);
    for (std::size_t value = 0; value < kBase64Alphabet.size(); ++value) {
        table[static_cast<Byte>(kBase64Alphabet[value])] = static_cast<Byte>(value);
    }
    table[static_cast<Byte>(kPaddingDigit)] = kPadding;
    return table;
}();

template <typename Word> Word LoadLittleEndian(const Byte* bytes)
{
    Word word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        for (std::size_t i = 0; i < sizeof word; ++i) {
            word |= static_cast<Word>(bytes[i]) << (8 * i);
        }
    }
    return word;
}

// Requires four readable bytes.
bool IsPayloadCharAt(const Byte* bytes)
{
    if (bytes[0] != kPayloadLeadByte || bytes[1] != 0xA0) {
        return false;
    }
    if (bytes[2] < 0x84 || bytes[2] > 0x87 || (bytes[3] & 0xC0) != 0x80) {
        return false;
    }
    return bytes[2] != 0x87 || bytes[3] <= 0xAF;
}

// Whether the one to three bytes up to `end` can still grow into a payload character.
bool IsPayloadCharStart(const Byte* bytes, const Byte* end)
{
    const auto count = end - bytes;
    return bytes[0] == kPayloadLeadByte && (count < 2 || bytes[1] == 0xA0) &&
           (count < 3 || (bytes[2] >= 0x84 && bytes[2] <= 0x87));
}

// The sextet, kPadding or kNotADigit for the four bytes at `bytes`. Only
// F3 A0 84|85 80..BF (U+E0100..U+E017F) can carry a digit. Branch-free so that
// the decoding loop runs at memory speed.
Byte SextetAt(const Byte* bytes)
{
    const std::uint32_t word = LoadLittleEndian<std::uint32_t>(bytes);
    const bool carriesDigit = (word & 0xC0FEFFFFu) == 0x8084A0F3u;
    const std::uint32_t value = ((word >> 10) & 0x40u) | ((word >> 24) & 0x3Fu);
    return carriesDigit ? kValueSextet[value] : kNotADigit;
}

// The 24 bits of four payload characters that all carry base64 digits, the
// common case, checked two characters at a time.
std::optional<std::uint32_t> WholeGroupAt(const Byte* bytes)
{
    constexpr std::uint64_t kDigitMask = 0xC0FEFFFFC0FEFFFFu;
    constexpr std::uint64_t kDigitPattern = 0x8084A0F38084A0F3u;
    const std::uint64_t first = LoadLittleEndian<std::uint64_t>(bytes);
    const std::uint64_t second = LoadLittleEndian<std::uint64_t>(bytes + 8);
    if ((first & kDigitMask) != kDigitPattern || (second & kDigitMask) != kDigitPattern) {
        return std::nullopt;
    }
    const auto sextet = [](std::uint64_t word, int shift) -> std::uint32_t {
        const auto value = static_cast<std::uint32_t>(((word >> (shift + 10)) & 0x40u) |
                                                      ((word >> (shift + 24)) & 0x3Fu));
        return kValueSextet[value];
    };
    const std::uint32_t s0 = sextet(first, 0);
    const std::uint32_t s1 = sextet(first, 32);
    const std::uint32_t s2 = sextet(second, 0);
    const std::uint32_t s3 = sextet(second, 32);
    if ((s0 | s1 | s2 | s3) >= 64) {
        return std::nullopt;
    }
    return s0 << 18 | s1 << 12 | s2 << 6 | s3;
}

const Byte* NextLeadByte(const Byte* from, const Byte* end)
{
    if (from >= end) {
        return end;
    }
    const void* found = std::memchr(from, kPayloadLeadByte, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<const Byte*>(found) : end;
}

std::size_t PayloadSizeFor(std::size_t messageBytes)
{
    return (messageBytes + 2) / 3 * kPayloadBytesPerGroup;
}

// ---- Encoding -----------------------------------------------------------------

char* WriteGroup(char* out, std::uint32_t group)
{
    std::memcpy(out, kSextetPayload[group >> 18].data(), kPayloadCharBytes);
    std::memcpy(out + 4, kSextetPayload[(group >> 12) & 0x3F].data(), kPayloadCharBytes);
    std::memcpy(out + 8, kSextetPayload[(group >> 6) & 0x3F].data(), kPayloadCharBytes);
    std::memcpy(out + 12, kSextetPayload[group & 0x3F].data(), kPayloadCharBytes);
    return out + kPayloadBytesPerGroup;
}

char* WriteWholeGroups(const Byte* in, std::size_t groups, char* out)
{
    for (std::size_t group = 0; group < groups; ++group, in += 3) {
        out = WriteGroup(out, std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2]);
    }
    return out;
}

constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether any byte of `word` equals `value` (exact, with no false positives).
bool HasByte(std::uint64_t word, Byte value)
{
    const std::uint64_t difference = word ^ (kLowBits * value);
    return ((difference - kLowBits) & ~difference & kHighBits) != 0;
}

// The first CR or LF at or after `from`, or `end`.
const char* FindLineBreak(const char* from, const char* end)
{
    for (; end - from >= 8; from += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        if (HasByte(word, '\n') || HasByte(word, '\r')) {
            break;
        }
    }
    while (from < end && *from != '\n' && *from != '\r') {
        ++from;
    }
    return from;
}

// Size of the message once its line endings have become tokens.
std::size_t TokenisedSize(std::string_view message)
{
    std::size_t size = message.size();
    const char* const end = message.data() + message.size();
    for (const char* at = FindLineBreak(message.data(), end); at < end;
         at = FindLineBreak(at + 1, end)) {
        if (*at == '\r' && at + 1 < end && at[1] == '\n') {
            ++at;
            size += kLineToken.size() - 2;
        } else {
            size += kLineToken.size() - 1;
        }
    }
    return size;
}

// ---- Decoding helpers -------------------------------------------------------------

// Turns every "<LF>" from `from` on into '\n', in place.
void ExpandLineTokens(std::string& text, std::size_t from)
{
    std::size_t read = text.find(kLineToken, from);
    if (read == std::string::npos) {
        return;
    }
    std::size_t write = read;
    while (read != std::string::npos) {
        text[write++] = '\n';
        read += kLineToken.size();
        const std::size_t next = text.find(kLineToken, read);
        const std::size_t runEnd = next == std::string::npos ? text.size() : next;
        std::memmove(text.data() + write, text.data() + read, runEnd - read);
        write += runEnd - read;
        read = next;
    }
    text.resize(write);
}

struct Utf8Sequence
{
    std::size_t length = 1; // for an ill-formed one, its maximal subpart
    bool wellFormed = false;
};

// The well-formed sequence at `bytes`, or its maximal ill-formed subpart
// (Unicode Table 3-7 gives the allowed second bytes).
Utf8Sequence SequenceAt(const Byte* bytes, const Byte* end)
{
    const Byte lead = bytes[0];
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t continuations = 0;
    Byte low = 0x80;
    Byte high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t length = 1; length <= continuations; ++length) {
        if (bytes + length >= end) {
            return {length, false};
        }
        const Byte next = bytes[length];
        const bool allowed = length == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!allowed) {
            return {length, false};
        }
    }
    return {continuations + 1, true};
}

bool AllAscii8(const Byte* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (word & kHighBits) == 0;
}

// Offset of the first ill-formed sequence, or text.size().
std::size_t FirstIllFormed(std::string_view text)
{
    const Byte* const begin = AsBytes(text);
    const Byte* const end = begin + text.size();
    const Byte* at = begin;
    while (at < end) {
        if (end - at >= 8 && AllAscii8(at)) {
            at += 8;
            continue;
        }
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (!sequence.wellFormed) {
            return static_cast<std::size_t>(at - begin);
        }
        at += sequence.length;
    }
    return text.size();
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Replaces the ill-formed sequences of `text` from `from` on by U+FFFD.
void RepairUtf8(std::string& text, std::size_t from)
{
    const std::size_t firstBad = from + FirstIllFormed(std::string_view(text).substr(from));
    if (firstBad == text.size()) {
        return;
    }
    const std::string rest = text.substr(firstBad);
    text.resize(firstBad);
    const Byte* const end = AsBytes(rest) + rest.size();
    for (const Byte* at = AsBytes(rest); at < end;) {
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (sequence.wellFormed) {
            text.append(reinterpret_cast<const char*>(at), sequence.length);
        } else {
            text.append(kReplacementCharacter);
        }
        at += sequence.length;
    }
}

// Where the tail of `text` that the next piece may still complete begins: a
// UTF-8 sequence cut short, or the start of a "<LF>" token.
std::size_t UnfinishedTailStart(std::string_view text)
{
    const Byte* const end = AsBytes(text) + text.size();
    const std::size_t reach = std::min<std::size_t>(text.size(), 3);
    for (std::size_t back = 1; back <= reach; ++back) {
        const Byte* const lead = end - back;
        if ((*lead & 0xC0) == 0x80) {
            continue;
        }
        if (*lead >= 0xC0 && lead + SequenceAt(lead, end).length == end &&
            !SequenceAt(lead, end).wellFormed) {
            return text.size() - back;
        }
        break;
    }
    for (std::size_t length = std::min(text.size(), kLineToken.size() - 1); length > 0; --length) {
        if (text.ends_with(kLineToken.substr(0, length))) {
            return text.size() - length;
        }
    }
    return text.size();
}

// ---- Counting ------------------------------------------------------------------------

// Counts the code points of [at, end) as CountCodePoints does, stopping before
// a sequence that the end cuts short (a following piece may complete it).
const Byte* CountWholeCharacters(const Byte* at, const Byte* end, std::int64_t& count)
{
    while (at < end) {
        if (end - at >= 8 && AllAscii8(at)) {
            at += 8;
            count += 8;
            continue;
        }
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (!sequence.wellFormed && *at >= 0xC2 && *at <= 0xF4 && at + sequence.length == end) {
            return at;
        }
        at += sequence.wellFormed ? sequence.length : 1;
        ++count;
    }
    return at;
}

} // namespace

// ---- PayloadEncoder -----------------------------------------------------------------

void PayloadEncoder::AppendBytes(std::string_view bytes, std::string& payload)
{
    if (m_heldCount + bytes.size() < 3) {
        bytes.copy(reinterpret_cast<char*>(m_held.data()) + m_heldCount, bytes.size());
        m_heldCount += bytes.size();
        return;
    }
    const std::size_t start = payload.size();
    payload.resize(start + PayloadSizeFor(m_heldCount + bytes.size()));
    char* out = payload.data() + start;
    if (m_heldCount > 0) {
        std::array<Byte, 3> first{m_held[0], m_held[1], 0};
        const std::size_t taken = 3 - m_heldCount;
        bytes.copy(reinterpret_cast<char*>(first.data()) + m_heldCount, taken);
        bytes.remove_prefix(taken);
        out = WriteWholeGroups(first.data(), 1, out);
    }
    out = WriteWholeGroups(AsBytes(bytes), bytes.size() / 3, out);
    m_heldCount = bytes.size() % 3;
    bytes.substr(bytes.size() - m_heldCount)
        .copy(reinterpret_cast<char*>(m_held.data()), m_heldCount);
    payload.resize(static_cast<std::size_t>(out - payload.data()));
}

void PayloadEncoder::Append(std::string_view messagePiece, std::string& payload)
{
    if (m_afterCarriageReturn && !messagePiece.empty()) {
        if (messagePiece.front() == '\n') {
            messagePiece.remove_prefix(1);
        }
        m_afterCarriageReturn = false;
    }
    const char* at = messagePiece.data();
    const char* const end = at + messagePiece.size();
    while (at < end) {
        const char* const lineBreak = FindLineBreak(at, end);
        AppendBytes(std::string_view(at, static_cast<std::size_t>(lineBreak - at)), payload);
        if (lineBreak == end) {
            break;
        }
        AppendBytes(kLineToken, payload);
        at = lineBreak + 1;
        if (*lineBreak == '\r') {
            if (at == end) {
                m_afterCarriageReturn = true;
            } else if (*at == '\n') {
                ++at;
            }
        }
    }
}

void PayloadEncoder::Finish(std::string& payload)
{
    if (m_heldCount > 0) {
        const std::uint32_t group =
            std::uint32_t{m_held[0]} << 16 | (m_heldCount == 2 ? std::uint32_t{m_held[1]} << 8 : 0);
        const std::size_t start = payload.size();
        payload.resize(start + kPayloadBytesPerGroup);
        char* const out = payload.data() + start;
        WriteGroup(out, group);
        std::memcpy(out + 12, kPaddingPayload.data(), kPayloadCharBytes);
        if (m_heldCount == 1) {
            std::memcpy(out + 8, kPaddingPayload.data(), kPayloadCharBytes);
        }
    }
    *this = PayloadEncoder();
}

// ---- MessageDecoder -----------------------------------------------------------------

char* MessageDecoder::DecodeCharacter(const unsigned char* character, char* out)
{
    const Byte sextet = SextetAt(character);
    if (sextet == kPadding) {
        m_ended = true;
        return FlushPartialGroup(out);
    }
    if (sextet == kNotADigit) {
        return out;
    }
    m_group = m_group << 6 | sextet;
    if (++m_sextets < 4) {
        return out;
    }
    out[0] = static_cast<char>(m_group >> 16);
    out[1] = static_cast<char>(m_group >> 8);
    out[2] = static_cast<char>(m_group);
    m_group = 0;
    m_sextets = 0;
    return out + 3;
}

char* MessageDecoder::FlushPartialGroup(char* out)
{
    if (m_sextets == 2) {
        *out++ = static_cast<char>(m_group >> 4);
    } else if (m_sextets == 3) {
        *out++ = static_cast<char>(m_group >> 10);
        *out++ = static_cast<char>(m_group >> 2);
    }
    m_group = 0;
    m_sextets = 0;
    return out;
}

void MessageDecoder::KeepCutCharacter(const unsigned char* from, const unsigned char* end)
{
    for (const Byte* lead = NextLeadByte(from, end); lead < end;
         lead = NextLeadByte(lead + 1, end)) {
        if (IsPayloadCharStart(lead, end)) {
            m_cutCount = static_cast<std::size_t>(end - lead);
            std::copy(lead, end, m_cut.begin());
            return;
        }
    }
}

// Decodes the payload characters of [in, end), the only part of a text that
// carries the message: the cover before them and anything else among or after
// them is skipped.
char* MessageDecoder::DecodeRun(const unsigned char* in, const unsigned char* end, char* out)
{
    while (in < end && !m_ended) {
        if (m_sextets == 0 && end - in >= std::ptrdiff_t{kPayloadBytesPerGroup}) {
            if (const std::optional<std::uint32_t> group = WholeGroupAt(in)) {
                out[0] = static_cast<char>(*group >> 16);
                out[1] = static_cast<char>(*group >> 8);
                out[2] = static_cast<char>(*group);
                out += 3;
                in += kPayloadBytesPerGroup;
                continue;
            }
        }
        if (end - in < std::ptrdiff_t{kPayloadCharBytes}) {
            KeepCutCharacter(in, end);
            break;
        }
        if (!IsPayloadCharAt(in)) {
            in = NextLeadByte(in + 1, end);
            continue;
        }
        out = DecodeCharacter(in, out);
        in += kPayloadCharBytes;
    }
    return out;
}

void MessageDecoder::Append(std::string_view textPiece, std::string& message)
{
    const std::size_t textStart = message.size();
    message.append(m_heldText);
    m_heldText.clear();
    if (!m_ended) {
        const std::size_t seamBytes = DecodeSeam(textPiece, message);
        DecodePiece(textPiece.substr(seamBytes), message);
    }
    CompleteText(message, textStart, false);
}

// Completes a payload character cut by the end of the previous piece with the
// first bytes of this one; returns how many of them it took.
std::size_t MessageDecoder::DecodeSeam(std::string_view textPiece, std::string& message)
{
    if (m_cutCount == 0) {
        return 0;
    }
    std::array<Byte, kPayloadCharBytes> seam{};
    std::copy_n(m_cut.begin(), m_cutCount, seam.begin());
    const std::size_t taken = std::min(kPayloadCharBytes - m_cutCount, textPiece.size());
    std::copy_n(AsBytes(textPiece), taken, seam.begin() + static_cast<std::ptrdiff_t>(m_cutCount));
    const std::size_t seamSize = m_cutCount + taken;
    m_cutCount = 0;
    if (seamSize == kPayloadCharBytes && IsPayloadCharAt(seam.data())) {
        std::array<char, 3> decoded{};
        const char* const decodedEnd = DecodeCharacter(seam.data(), decoded.data());
        message.append(decoded.data(), static_cast<std::size_t>(decodedEnd - decoded.data()));
        return taken;
    }
    if (seamSize < kPayloadCharBytes && IsPayloadCharStart(seam.data(), seam.data() + seamSize)) {
        m_cutCount = seamSize;
        std::copy_n(seam.begin(), seamSize, m_cut.begin());
        return taken;
    }
    // Not a payload character after all: its bytes are scanned like any other.
    return 0;
}

void MessageDecoder::DecodePiece(std::string_view textPiece, std::string& message)
{
    const std::size_t first = PayloadStart(textPiece);
    const Byte* const end = AsBytes(textPiece) + textPiece.size();
    if (first == textPiece.size()) {
        KeepCutCharacter(end - std::min<std::size_t>(textPiece.size(), kPayloadCharBytes - 1), end);
        return;
    }
    // Four bytes give at most one sextet (six bits), plus the pending group;
    // sized from the first payload character so that a long cover costs nothing.
    const std::size_t decodedStart = message.size();
    const std::size_t payloadBytes = textPiece.size() - first;
    message.resize(decodedStart + (payloadBytes / kPayloadCharBytes + 4) * 3 / 4 + 3);
    const char* const out =
        DecodeRun(AsBytes(textPiece) + first, end, message.data() + decodedStart);
    message.resize(static_cast<std::size_t>(out - message.data()));
}

void MessageDecoder::Finish(std::string& message)
{
    const std::size_t textStart = message.size();
    message.append(m_heldText);
    if (!m_ended) {
        std::array<char, 2> last{};
        const char* const lastEnd = FlushPartialGroup(last.data());
        message.append(last.data(), static_cast<std::size_t>(lastEnd - last.data()));
    }
    CompleteText(message, textStart, true);
    *this = MessageDecoder();
}

// Turns the decoded bytes from `from` on into message text, holding back an
// unfinished tail unless this is the end.
void MessageDecoder::CompleteText(std::string& message, std::size_t from, bool final)
{
    m_heldText.clear();
    if (!final) {
        const std::size_t tail = from + UnfinishedTailStart(std::string_view(message).substr(from));
        m_heldText.assign(message, tail);
        message.resize(tail);
    }
    ExpandLineTokens(message, from);
    RepairUtf8(message, from);
}

// ---- The five functions -------------------------------------------------------------

bool IsWellFormedUtf8(std::string_view text)
{
    return FirstIllFormed(text) == text.size();
}

std::string EncodeMessage(std::string_view cover, std::string_view message)
{
    std::string carrier;
    carrier.reserve(cover.size() + PayloadSizeFor(TokenisedSize(message)));
    carrier.append(cover);
    PayloadEncoder encoder;
    encoder.Append(message, carrier);
    encoder.Finish(carrier);
    return carrier;
}

std::string DecodeMessage(std::string_view text)
{
    std::string message;
    MessageDecoder decoder;
    decoder.Append(text, message);
    decoder.Finish(message);
    return message;
}

std::int64_t MaxHiddenMessageSize(std::int64_t coverLength)
{
    if (coverLength <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>((static_cast<double>(coverLength) / 4.0) * 3.0);
}

bool HasInvisibleChars(std::string_view text)
{
    return PayloadStart(text) != text.size();
}

std::string RemoveInvisibleUnicode(std::string_view text)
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

bool RevealsMessage(std::string_view text)
{
    MessageDetector detector;
    detector.Append(text);
    return detector.Finish();
}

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

std::int64_t CountCodePoints(std::string_view utf8)
{
    CodePointCounter counter;
    counter.Append(utf8);
    return counter.Finish();
}

// ---- CodePointCounter ---------------------------------------------------------------

void CodePointCounter::Append(std::string_view textPiece)
{
    const std::size_t seamBytes = CountSeam(textPiece);
    if (m_cutCount > 0) {
        return; // the whole piece completed nothing yet
    }
    const Byte* const begin = AsBytes(textPiece) + seamBytes;
    const Byte* const end = AsBytes(textPiece) + textPiece.size();
    const Byte* const stop = CountWholeCharacters(begin, end, m_count);
    m_cutCount = static_cast<std::size_t>(end - stop);
    std::copy(stop, end, m_cut.begin());
}

// Counts the characters that begin in the bytes held from the previous piece;
// returns how many bytes of this piece they took.
std::size_t CodePointCounter::CountSeam(std::string_view textPiece)
{
    if (m_cutCount == 0) {
        return 0;
    }
    std::array<Byte, 6> seam{};
    std::copy_n(m_cut.begin(), m_cutCount, seam.begin());
    const std::size_t taken = std::min<std::size_t>(3, textPiece.size());
    std::copy_n(AsBytes(textPiece), taken, seam.begin() + static_cast<std::ptrdiff_t>(m_cutCount));
    const Byte* const held = seam.data() + m_cutCount;
    const Byte* const end = held + taken;
    const Byte* at = seam.data();
    m_cutCount = 0;
    while (at < held) {
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (!sequence.wellFormed && *at >= 0xC2 && *at <= 0xF4 && at + sequence.length == end &&
            taken == textPiece.size()) {
            m_cutCount = static_cast<std::size_t>(end - at);
            std::copy(at, end, m_cut.begin());
            return taken;
        }
        at += sequence.wellFormed ? sequence.length : 1;
        ++m_count;
    }
    return static_cast<std::size_t>(at - held);
}

std::int64_t CodePointCounter::Finish()
{
    // Each byte of a sequence cut by the end of the text counts as one.
    const std::int64_t count = m_count + static_cast<std::int64_t>(m_cutCount);
    *this = CodePointCounter();
    return count;
}

// ---- MessageDetector ------------------------------------------------------------------

bool MessageDetector::Append(std::string_view textPiece)
{
    if (!m_revealed) {
        m_decoder.Append(textPiece, m_scratch);
        m_revealed = !m_scratch.empty();
        m_scratch.clear();
    }
    return m_revealed;
}

bool MessageDetector::Finish()
{
    if (!m_revealed) {
        m_decoder.Finish(m_scratch);
        m_revealed = !m_scratch.empty();
        m_scratch.clear();
    }
    return m_revealed;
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

// ---- Raw payload bytes -----------------------------------------------------------

std::string TokeniseLineEndings(std::string_view message)
{
    std::string tokenised;
    tokenised.reserve(TokenisedSize(message));
    const char* at = message.data();
    const char* const end = at + message.size();
    while (at < end) {
        const char* const lineBreak = FindLineBreak(at, end);
        tokenised.append(at, static_cast<std::size_t>(lineBreak - at));
        if (lineBreak == end) {
            break;
        }
        tokenised.append(kLineToken);
        at = lineBreak + 1;
        if (*lineBreak == '\r' && at < end && *at == '\n') {
            ++at;
        }
    }
    return tokenised;
}

std::string EncodePayloadBytes(std::string_view bytes)
{
    std::string payload;
    payload.resize(PayloadSizeFor(bytes.size()));
    char* out = WriteWholeGroups(AsBytes(bytes), bytes.size() / 3, payload.data());
    const std::size_t rest = bytes.size() % 3;
    if (rest > 0) {
        const Byte* const tail = AsBytes(bytes) + bytes.size() - rest;
        const std::uint32_t group =
            std::uint32_t{tail[0]} << 16 | (rest == 2 ? std::uint32_t{tail[1]} << 8 : 0);
        WriteGroup(out, group);
        std::memcpy(out + 12, kPaddingPayload.data(), kPayloadCharBytes);
        if (rest == 1) {
            std::memcpy(out + 8, kPaddingPayload.data(), kPayloadCharBytes);
        }
    }
    return payload;
}

std::string DecodePayloadBytes(std::string_view text)
{
    // The same reading as MessageDecoder over one piece: skip what carries no
    // digit, stop at the first '=', keep a partial last group's whole bytes.
    std::string bytes;
    const Byte* in = AsBytes(text) + PayloadStart(text);
    const Byte* const end = AsBytes(text) + text.size();
    bytes.reserve(static_cast<std::size_t>(end - in) / kPayloadBytesPerGroup * 3 + 3);
    std::uint32_t group = 0;
    int sextets = 0;
    while (end - in >= std::ptrdiff_t{kPayloadCharBytes}) {
        if (!IsPayloadCharAt(in)) {
            in = NextLeadByte(in + 1, end);
            continue;
        }
        const Byte sextet = SextetAt(in);
        in += kPayloadCharBytes;
        if (sextet == kPadding) {
            break;
        }
        if (sextet == kNotADigit) {
            continue;
        }
        group = group << 6 | sextet;
        if (++sextets == 4) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
            sextets = 0;
        }
    }
    if (sextets == 2) {
        bytes.push_back(static_cast<char>(group >> 4));
    } else if (sextets == 3) {
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

std::string MessageFromBytes(std::string bytes)
{
    ExpandLineTokens(bytes, 0);
    RepairUtf8(bytes, 0);
    return bytes;
}

} // namespace ombrelis::codec
