// The message of a text: its payload characters read back into base64
// digits, bytes, line breaks and repaired UTF-8, piece by piece.

#include "codec/Codec.h"
#include "codec/LineTokens.h"
#include "codec/PayloadAlphabet.h"
#include "codec/Utf8.h"

#include <algorithm>
#include <optional>

namespace ombrelis::codec {

using namespace detail;

namespace {

// Where the tail of `text` that the next piece may still complete begins: a
// UTF-8 sequence cut short, or the start of a "<LF>" token.
std::size_t UnfinishedTailStart(std::string_view text)
{
    const std::size_t cutSequence = CutSequenceStart(text);
    return cutSequence != text.size() ? cutSequence : CutTokenStart(text);
}

} // namespace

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
    *this = MessageDecoder(m_output);
}

// Turns the decoded bytes from `from` on into message text, holding back an
// unfinished tail unless this is the end.
void MessageDecoder::CompleteText(std::string& message, std::size_t from, bool final)
{
    m_heldText.clear();
    if (m_output == Output::PayloadBytes) {
        return;
    }
    if (!final) {
        const std::size_t tail = from + UnfinishedTailStart(std::string_view(message).substr(from));
        m_heldText.assign(message, tail);
        message.resize(tail);
    }
    ExpandLineTokens(message, from);
    RepairUtf8(message, from);
}

std::string DecodeMessage(std::string_view text)
{
    std::string message;
    MessageDecoder decoder;
    decoder.Append(text, message);
    decoder.Finish(message);
    return message;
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

bool RevealsMessage(std::string_view text)
{
    MessageDetector detector;
    detector.Append(text);
    return detector.Finish();
}

} // namespace ombrelis::codec
