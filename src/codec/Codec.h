#pragma once

// The carrier-text format: a cover text followed by a run of invisible
// characters of the Variation Selectors Supplement (U+E0100..U+E01EF) that
// spell the base64 form of a secret message, one character per base64 digit.
//
// Every text here is UTF-8 and every length counts code points. The functions
// keep no state and never throw for any input (allocation failure aside).
//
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

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombrelis::codec {

inline constexpr char32_t kFirstPayloadCodePoint = 0xE0100;
inline constexpr char32_t kLastPayloadCodePoint = 0xE01EF;

// The cover unchanged, followed by the payload of `message`. Every CR LF, lone
// CR and lone LF of the message travels as the token "<LF>".
std::string EncodeMessage(std::string_view cover, std::string_view message);

// The hidden message of `text`, or the empty text when it holds no payload
// character. Tokens "<LF>" come back as '\n'.
std::string DecodeMessage(std::string_view text);

// The advisory capacity of a cover of `coverLength` code points: floor(3n / 4).
std::int64_t MaxHiddenMessageSize(std::int64_t coverLength);

// Whether `text` holds at least one payload character.
bool HasPayloadChars(std::string_view text);

// `text` without any payload character.
std::string RemovePayloadChars(std::string_view text);

// Byte offset of the first payload character of `text`, or text.size() when
// there is none. The text before it is the cover of a carrier.
std::size_t PayloadStart(std::string_view text);

// Whether `text` is well-formed UTF-8 (no overlong form, surrogate or code
// point past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

// Number of code points in `utf8`; each invalid byte counts as one.
std::int64_t CountCodePoints(std::string_view utf8);

// Whether DecodeMessage(text) is not empty: the text reveals a message, not
// only a stray payload character or digits that spell no byte.
bool RevealsMessage(std::string_view text);

// The block size in which the streaming callers read large texts.
inline constexpr std::size_t kTextBlockSize = std::size_t{1} << 20;

// The payload of a message fed piece by piece, for messages too large to hold
// twice in memory. Appending the pieces of a message in order, then calling
// Finish(), appends exactly the payload that EncodeMessage puts after the cover.
class PayloadEncoder
{
public:
    void Append(std::string_view messagePiece, std::string& payload);
    void Finish(std::string& payload);

private:
    void AppendBytes(std::string_view bytes, std::string& payload);

    // Message bytes that do not fill a base64 group yet.
    std::array<unsigned char, 2> m_held{};
    std::size_t m_heldCount = 0;
    // The previous piece ended with CR: an LF opening the next one is its pair.
    bool m_afterCarriageReturn = false;
};

// DecodeMessage for a text fed piece by piece: appending the pieces of a text in
// order, then calling Finish(), appends exactly what DecodeMessage returns.
// Bytes are held back only while a character, a base64 group or a "<LF>"
// token is cut by the end of a piece.
class MessageDecoder
{
public:
    // What the decoder gives: the message's text, or the bytes its payload
    // carries, before any "<LF>" expansion or UTF-8 repair, exactly as
    // DecodePayloadBytes gives them (for a protected payload).
    enum class Output
    {
        MessageText,
        PayloadBytes,
    };

    MessageDecoder() = default;
    explicit MessageDecoder(Output output) : m_output(output) {}

    void Append(std::string_view textPiece, std::string& message);
    void Finish(std::string& message);

private:
    std::size_t DecodeSeam(std::string_view textPiece, std::string& message);
    void DecodePiece(std::string_view textPiece, std::string& message);
    char* DecodeRun(const unsigned char* in, const unsigned char* end, char* out);
    char* DecodeCharacter(const unsigned char* character, char* out);
    void KeepCutCharacter(const unsigned char* from, const unsigned char* end);
    char* FlushPartialGroup(char* out);
    void CompleteText(std::string& message, std::size_t from, bool final);

    Output m_output = Output::MessageText;
    // A padding digit was met: the rest of the text carries nothing.
    bool m_ended = false;
    // The start of a payload character cut by the end of the previous piece.
    std::array<unsigned char, 3> m_cut{};
    std::size_t m_cutCount = 0;
    // Sextets of the base64 group being gathered.
    std::uint32_t m_group = 0;
    int m_sextets = 0;
    // Decoded bytes ending in a cut UTF-8 sequence or "<LF>" token.
    std::string m_heldText;
};

// CountCodePoints for a text fed piece by piece: a character cut by the end of
// a piece is held back until the next piece completes it or Finish() is called.
class CodePointCounter
{
public:
    void Append(std::string_view textPiece);
    // The count of the whole text; the counter then starts a new text.
    std::int64_t Finish();

private:
    std::size_t CountSeam(std::string_view textPiece);

    std::int64_t m_count = 0;
    std::array<unsigned char, 3> m_cut{};
    std::size_t m_cutCount = 0;
};

// RevealsMessage for a text fed piece by piece. Append() answers as soon as a
// message shows (the rest of the text cannot take it back); Finish() gives the
// answer for the whole text.
class MessageDetector
{
public:
    bool Append(std::string_view textPiece);
    bool Finish();

private:
    MessageDecoder m_decoder;
    std::string m_scratch;
    bool m_revealed = false;
};

// RemovePayloadChars for a text fed piece by piece, in constant memory:
// appending the pieces of a text in order, then calling Finish(), appends
// exactly what RemovePayloadChars returns. At most kMaxHeldBytes bytes are
// held back between calls.
class PayloadCleaner
{
public:
    static constexpr std::size_t kMaxHeldBytes = 48;

    void Append(std::string_view textPiece, std::string& cleaned);
    void Finish(std::string& cleaned);

    // Whether a payload character was removed since the cleaner was created.
    bool RemovedAny() const { return m_removedAny; }

private:
    const unsigned char* Clean(const unsigned char* at, const unsigned char* stop,
                               const unsigned char* end, std::string& cleaned);
    void Push(unsigned char byte, std::string& cleaned);
    void ReleaseSafeBytes(std::string& cleaned);
    void Emit(const unsigned char* bytes, std::size_t count, std::string& cleaned);
    bool CanSkipAhead() const;
    // Byte `index` of the emitted tail followed by the held bytes.
    unsigned char KeptByte(std::size_t index) const;

    // The last bytes already given to the caller, which later bytes may still
    // complete into a payload character.
    std::array<unsigned char, 3> m_emittedTail{};
    std::size_t m_emittedTailCount = 0;
    // Bytes that a later payload character may still remove.
    std::string m_held;
    // The start of a payload character cut by the end of the previous piece.
    std::string m_pending;
    bool m_removedAny = false;
};

// ---- Raw payload bytes ------------------------------------------------------------
//
// A carrier may hold bytes that are not a message's UTF-8 (a protected
// message). These functions carry such bytes under the same base64 and
// payload characters, and split the message's own steps out, so that
// EncodeMessage(cover, m) == cover + EncodePayloadBytes(TokeniseLineEndings(m))
// and DecodeMessage(t) == MessageFromBytes(DecodePayloadBytes(t)).

// The message with every CR LF, lone CR and lone LF turned into "<LF>".
std::string TokeniseLineEndings(std::string_view message);

// The payload characters of `bytes`, taken as they are.
std::string EncodePayloadBytes(std::string_view bytes);

// The bytes that the payload of `text` carries, by DecodeMessage's reading
// rules, before any "<LF>" expansion or UTF-8 repair; empty without payload.
std::string DecodePayloadBytes(std::string_view text);

// The message that decoded bytes stand for: "<LF>" back to '\n', ill-formed
// UTF-8 repaired.
std::string MessageFromBytes(std::string bytes);

// What one code point spells in a payload, for readers that take a text
// character by character: the value (0..63) of the base64 digit that a
// payload character stands for, kPaddingDigitValue for the padding digit '=',
// kNotADigitValue for anything else.
inline constexpr int kPaddingDigitValue = -1;
inline constexpr int kNotADigitValue = -2;
int DigitValueOf(char32_t codePoint);

} // namespace ombrelis::codec
