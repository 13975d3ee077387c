// Payload bytes that need not be a message's UTF-8, and the message's own
// steps around them (see "Raw payload bytes" in Codec.h).

#include "codec/Codec.h"
#include "codec/LineTokens.h"
#include "codec/PayloadAlphabet.h"
#include "codec/Utf8.h"

namespace ombrelis::codec {

using namespace detail;

// Copies the message and replaces each line break that FindLineBreak reports with kLineToken,
// copying the text between breaks unchanged. A message that ends in a break gets a token at its
// end, and one with no break comes back as it was.
std::string TokeniseLineEndings(std::string_view message)
{
    std::string tokenised;
    // Reserves room up front with TokenisedSize, so the appends below do not have to grow the
    // string piece by piece.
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
        // A CR directly followed by LF counts as a single break, so "a\r\nb" becomes "a", one
        // token, "b" and not two tokens.
        if (*lineBreak == '\r' && at < end && *at == '\n') {
            ++at;
        }
    }
    return tokenised;
}

// Every three bytes become one group of four payload characters. A tail of one or two bytes still
// fills a whole group, padded at the end.
std::string EncodePayloadBytes(std::string_view bytes)
{
    std::string payload;
    // The size is set once from PayloadSizeFor, and the writes below fill it in place rather than
    // appending.
    payload.resize(PayloadSizeFor(bytes.size()));
    char* out = WriteWholeGroups(AsBytes(bytes), bytes.size() / 3, payload.data());
    const std::size_t rest = bytes.size() % 3;
    if (rest > 0) {
        const Byte* const tail = AsBytes(bytes) + bytes.size() - rest;
        // The tail bytes take the top of the 24-bit group and the missing bytes read as zero. For
        // a 1-byte tail of 0x41 the group is 0x410000.
        const std::uint32_t group =
            std::uint32_t{tail[0]} << 16 | (rest == 2 ? std::uint32_t{tail[1]} << 8 : 0);
        WriteGroup(out, group);
        // The fourth character of a partial group is always padding. With a 1-byte tail the third
        // is padding too, so one byte gives two digits and two '=', and two bytes give three
        // digits and one '='.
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
    // Reserves three bytes per whole group of payload bytes, plus three for a partial last group.
    bytes.reserve(static_cast<std::size_t>(end - in) / kPayloadBytesPerGroup * 3 + 3);
    std::uint32_t group = 0;
    int sextets = 0;
    // Stops when fewer bytes remain than one payload character needs, so a cut character at the
    // very end is ignored.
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
    // A partial group keeps only its whole bytes. Two digits hold 12 bits, and the top 8 (group >>
    // 4) make one byte. Three digits hold 18 bits and give two bytes (>> 10 and >> 2). A lone
    // digit gives nothing.
    if (sextets == 2) {
        bytes.push_back(static_cast<char>(group >> 4));
    } else if (sextets == 3) {
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

// Expands the line tokens first, so that RepairUtf8 then checks the finished bytes, which are not
// guaranteed to be UTF-8.
std::string MessageFromBytes(std::string bytes)
{
    ExpandLineTokens(bytes, 0);
    RepairUtf8(bytes, 0);
    return bytes;
}

// Maps a code point to its digit through kValueSextet, indexed from kFirstPayloadCodePoint. The
// padding character gives kPaddingDigitValue, and anything outside the table or not a digit gives
// kNotADigitValue.
int DigitValueOf(char32_t codePoint)
{
    // The lower bound is tested first, so the unsigned subtraction in the second test cannot wrap.
    if (codePoint < kFirstPayloadCodePoint ||
        codePoint - kFirstPayloadCodePoint >= kValueSextet.size()) {
        return kNotADigitValue;
    }
    const Byte sextet = kValueSextet[codePoint - kFirstPayloadCodePoint];
    if (sextet == kPadding) {
        return kPaddingDigitValue;
    }
    return sextet == kNotADigit ? kNotADigitValue : sextet;
}

} // namespace ombrelis::codec
