/*
 * Extracts the visible body text of an RTF document as UTF-8 in one forward pass. ReadRtfText
 * checks for a leading "{\rtf" and hands the bytes from its brace to a Parser, whose Run loop
 * sends each byte to group, control-sequence or text handling. Per-group state (destination,
 * hidden flag, font, fallback count) is pushed on a heap stack when a brace opens and restored
 * when it closes. The font table, document code page, half-read multi-byte character, waiting high
 * surrogate and fallback skip count live in the Parser for the whole pass. Text reaches the output
 * only through EmitCodePoint or EmitBreak, which keep surrogates paired and close half-read
 * characters.
 */
#include "sources/RtfReader.h"

#include "sources/CodePage.h"
#include "sources/RtfControlWords.h"
#include "sources/RtfSymbolFont.h"
#include "sources/TextDecoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ombrelis::sources {
namespace {

using detail::Action;
using detail::IsDestination;
using detail::LookUpControlWord;
using detail::SymbolGlyph;
using detail::WordInfo;

// Word nests a few dozen groups at most; deeper groups share the state of the
// deepest one kept, so a million nested braces cost a counter, not memory.
constexpr std::size_t kMaxKeptDepth = 4096;
// Font numbers a document may define; more are ignored.
constexpr std::size_t kMaxFonts = 4096;
// Longer font names are cut to this many bytes; only the "Symbol" prefix of a name is ever tested.
constexpr std::size_t kMaxFontName = 32;
// Upper bound for the fallback count a UnicodeSkip word sets; the count also ends at the next
// brace.
constexpr int kMaxUnicodeSkip = 0xFFFF;

// Where the characters of the current group go: only Body reaches the output, and FontTable feeds
// font names.
enum class Destination : std::uint8_t
{
    Body,
    Skip,
    FontTable,
    // Skipped, except for a \result or \ud group inside (objects, \upr).
    Container,
    // A field instruction: skipped, except for a \fldrslt group inside (when
    // the instruction is not a group of its own).
    FieldInstruction,
};

// The state a brace saves and its matching brace restores.
struct GroupState
{
    Destination destination = Destination::Body;
    bool hidden = false;
    // -1: the document's default font.
    int font = -1;
    int unicodeSkip = 1;
};

// One entry of the font table, kept in m_fonts under its font number.
struct Font
{
    // 0 means not given; CurrentCodePage prefers charsetCodePage over codePage.
    int charsetCodePage = 0;
    int codePage = 0;
    std::string name;
};

// Control words are lower case by the book, but Word writes some with
// capitals inside (\trftsWidth, \clwWidth).
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Bytes that can be copied straight to the output: printable ASCII apart from the three RTF
// special characters. Bytes from 0x80 up need the code page.
bool IsPlainText(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}';
}

// Single use: Run is called on an rvalue and moves the text out, so each Parser reads one
// document.
class Parser
{
public:
    explicit Parser(std::string_view document)
        : m_next(document.data()), m_end(document.data() + document.size())
    {
        // A reservation only; the string grows past it when needed.
        m_text.reserve(document.size() / 4);
    }

    RtfText Run() &&
    {
        // Every branch advances m_next by at least one byte, so the loop always ends.
        while (m_next < m_end) {
            const char c = *m_next;
            if (c == '{') {
                ++m_next;
                OpenGroup();
            } else if (c == '}') {
                ++m_next;
                // The outer group's closing brace ends reading; anything after it is ignored.
                if (CloseGroup()) {
                    return Finish(RtfProblem::None);
                }
            } else if (c == '\\') {
                ControlSequence();
            } else if (c == '\r' || c == '\n') {
                ++m_next;
            } else {
                Text();
            }
        }
        // The input ran out with groups still open; the text read so far is kept.
        return Finish(RtfProblem::Truncated);
    }

private:
    RtfText Finish(RtfProblem problem)
    {
        // Closes a half-read multi-byte character and a lone high surrogate, each as U+FFFD, so
        // the output stays valid UTF-8.
        EndCharacter();
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            AppendUtf8(m_text, 0xFFFD);
        }
        return {std::move(m_text), problem};
    }

    // ---- Groups ------------------------------------------------------------

    void OpenGroup()
    {
        EndCharacter();
        m_skip = 0;
        m_starred = false;
        // Past kMaxKeptDepth nothing is pushed, and the matching close below pops nothing, so
        // pushes and pops stay paired: with 4097 groups open, the 4097th close restores nothing
        // and the 4096th pops the state saved when depth was 4095.
        if (m_depth < kMaxKeptDepth) {
            m_stack.push_back(m_state);
        }
        ++m_depth;
    }

    // True when the group that closes is the document's outer group.
    bool CloseGroup()
    {
        EndCharacter();
        m_skip = 0;
        m_starred = false;
        // A close with no group open counts as the end of the document.
        if (m_depth == 0) {
            return true;
        }
        if (m_depth <= kMaxKeptDepth) {
            m_state = m_stack.back();
            m_stack.pop_back();
        }
        --m_depth;
        // Depth back at 0 means the outer "{\rtf" group just closed.
        return m_depth == 0;
    }

    // ---- Text --------------------------------------------------------------

    bool Visible() const { return m_state.destination == Destination::Body && !m_state.hidden; }

    void Text()
    {
        // Fast path: a run of plain ASCII is appended in one go. It is bypassed while fallback
        // bytes are being skipped, a multi-byte character is pending, the group is not shown, or a
        // symbol font needs each byte mapped.
        if (m_skip == 0 && m_pendingLength == 0 && Visible() && !SymbolFont()) {
            const char* start = m_next;
            while (m_next < m_end && IsPlainText(static_cast<unsigned char>(*m_next))) {
                ++m_next;
            }
            if (m_next != start) {
                FlushSurrogate();
                m_text.append(start, m_next);
                m_afterCell = false;
                return;
            }
        }
        const auto byte = static_cast<unsigned char>(*m_next++);
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // Control bytes other than tab are dropped; CR and LF never get here because Run consumes
        // them first.
        if (byte < 0x20 && byte != '\t') {
            return;
        }
        Byte(byte);
    }

    // One byte of text, raw or written \'hh.
    void Byte(unsigned char byte)
    {
        // Inside the font table every byte builds the name of the font being defined, whatever the
        // hidden flag.
        if (m_state.destination == Destination::FontTable) {
            NameFont(byte);
            return;
        }
        if (!Visible()) {
            return;
        }
        const int codePage = CurrentCodePage();
        // Bytes in a symbol font are glyph numbers, not characters of a code page.
        if (codePage == kCodePageSymbol) {
            EmitCodePoint(SymbolGlyph(byte, AdobeSymbolFont()));
            return;
        }
        // Starting a character: the decoder gives its length in this code page; a one-byte
        // character is emitted at once, ASCII without decoding.
        if (m_pendingLength == 0) {
            const int length = m_decoder.SequenceLength(codePage, byte);
            if (length == 1) {
                const char single = static_cast<char>(byte);
                EmitCodePoint(byte < 0x80
                                  ? char32_t{byte}
                                  : m_decoder.Decode(codePage, std::string_view(&single, 1)));
                return;
            }
            // The lead byte waits in m_pending with its code page until the remaining bytes of the
            // sequence arrive.
            m_pending[0] = static_cast<char>(byte);
            m_pendingCount = 1;
            m_pendingLength = length;
            m_pendingCodePage = codePage;
            return;
        }
        m_pending[static_cast<std::size_t>(m_pendingCount++)] = static_cast<char>(byte);
        // With the last byte in, the pending state is cleared before the whole sequence is decoded
        // and emitted.
        if (m_pendingCount == m_pendingLength) {
            const std::string_view sequence(m_pending.data(),
                                            static_cast<std::size_t>(m_pendingCount));
            m_pendingLength = 0;
            m_pendingCount = 0;
            EmitCodePoint(m_decoder.Decode(m_pendingCodePage, sequence));
        }
    }

    // Anything but a byte of text ends a double-byte character left without
    // its trail byte.
    void EndCharacter()
    {
        // A lead byte followed by a brace, for example, yields U+FFFD before whatever the brace
        // causes.
        if (m_pendingLength != 0) {
            m_pendingLength = 0;
            m_pendingCount = 0;
            EmitCodePoint(0xFFFD);
        }
    }

    // A high surrogate still waiting when anything else is written has no partner; it becomes
    // U+FFFD.
    void FlushSurrogate()
    {
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            AppendUtf8(m_text, 0xFFFD);
        }
    }

    void EmitCodePoint(char32_t codePoint)
    {
        // A NUL (\u0, \'00) is no text: it would cut the cover short
        // wherever it is pasted.
        if (codePoint == 0) {
            return;
        }
        m_afterCell = false;
        // Pairs with the waiting high surrogate: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = U+1F600.
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF && m_highSurrogate != 0) {
            codePoint = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (codePoint - 0xDC00);
            m_highSurrogate = 0;
        } else {
            FlushSurrogate();
            // A high surrogate waits for its partner; a lone low surrogate falls through to
            // AppendUtf8, which writes U+FFFD.
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                m_highSurrogate = codePoint;
                return;
            }
        }
        AppendUtf8(m_text, codePoint);
    }

    // Breaks are pushed as raw bytes, so a pending character or surrogate is closed first instead
    // of being split by the break.
    void EmitBreak(char c)
    {
        EndCharacter();
        FlushSurrogate();
        m_text.push_back(c);
        m_afterCell = false;
    }

    // ---- Fonts and code pages ----------------------------------------------

    const Font* CurrentFont() const
    {
        // A group font of -1, the initial value or the one Plain sets, means the document's
        // default font.
        const int number = m_state.font < 0 ? m_defaultFont : m_state.font;
        const auto found = m_fonts.find(number);
        return found == m_fonts.end() ? nullptr : &found->second;
    }

    int CurrentCodePage() const
    {
        const Font* font = CurrentFont();
        if (font != nullptr) {
            // With neither code page given, or a font number missing from the table, the document
            // code page applies.
            if (font->charsetCodePage != 0) {
                return font->charsetCodePage;
            }
            if (font->codePage != 0) {
                return font->codePage;
            }
        }
        return m_documentCodePage;
    }

    // False until a font entry exists, even when the document code page alone is the symbol one.
    bool SymbolFont() const { return m_fontsDefined && CurrentCodePage() == kCodePageSymbol; }

    bool AdobeSymbolFont() const
    {
        const Font* font = CurrentFont();
        // Only a font whose name starts with "Symbol" gets that font's own characters from
        // SymbolGlyph.
        return font != nullptr && font->name.starts_with("Symbol");
    }

    Font* FontBeingDefined()
    {
        // -1 before the first font word or after a ';': bytes and charset words have no entry to
        // go to.
        if (m_fontBeingDefined < 0) {
            return nullptr;
        }
        const auto found = m_fonts.find(m_fontBeingDefined);
        if (found != m_fonts.end()) {
            return &found->second;
        }
        // New entries stop at kMaxFonts; entries already made can still be filled.
        if (m_fonts.size() >= kMaxFonts) {
            return nullptr;
        }
        // Entries are created on first use, by a name byte or a charset or code-page word.
        m_fontsDefined = true;
        return &m_fonts[m_fontBeingDefined];
    }

    void NameFont(unsigned char byte)
    {
        Font* font = FontBeingDefined();
        if (font == nullptr) {
            return;
        }
        // ';' closes the entry, so bytes up to the next font word are dropped.
        if (byte == ';') {
            m_fontBeingDefined = -1;
        } else if (font->name.size() < kMaxFontName && byte >= 0x20) {
            font->name.push_back(static_cast<char>(byte));
        }
    }

    // ---- Control words and symbols -----------------------------------------

    void ControlSequence()
    {
        // A backslash as the last byte is dropped.
        ++m_next; // the backslash
        if (m_next == m_end) {
            return;
        }
        if (IsLetter(*m_next)) {
            ControlWord();
            return;
        }
        // "\'" goes to EscapedByte before EndCharacter, so a double-byte character written as two
        // \'hh stays pending between them.
        const char symbol = *m_next++;
        if (symbol == '\'') {
            EscapedByte();
            return;
        }
        EndCharacter();
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        ControlSymbol(symbol);
    }

    void EscapedByte()
    {
        int value = 0;
        int digits = 0;
        // At most two hex digits: "\'4g" reads one digit, writes nothing, and still uses up a
        // fallback slot.
        while (digits < 2 && m_next < m_end && HexValue(*m_next) >= 0) {
            value = value * 16 + HexValue(*m_next);
            ++m_next;
            ++digits;
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (digits == 2) {
            Byte(static_cast<unsigned char>(value));
        }
    }

    void ControlSymbol(char symbol)
    {
        switch (symbol) {
        case '\r':
        case '\n':
            if (Visible()) {
                EmitBreak('\n');
            }
            return;
        case '*':
            // Only marks the next control word; ControlWord decides whether the group is skipped.
            m_starred = true;
            return;
        case '~':
            Character(0x00A0);
            return;
        case '_':
            Character(0x2011);
            return;
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslash are text.
            Character(static_cast<unsigned char>(symbol));
            return;
        default:
            // \- (optional hyphen), \| and \: (index and formula marks) show nothing.
            return;
        }
    }

    void Character(char32_t codePoint)
    {
        if (Visible()) {
            EmitCodePoint(codePoint);
        }
    }

    void ControlWord()
    {
        const char* start = m_next;
        while (m_next < m_end && IsLetter(*m_next)) {
            ++m_next;
        }
        const std::string_view word(start, static_cast<std::size_t>(m_next - start));
        bool hasParameter = false;
        bool negative = false;
        // A minus counts only when a digit follows, so in "\word-x" the '-' stays text.
        if (m_next + 1 < m_end && *m_next == '-' && IsDigit(m_next[1])) {
            negative = true;
            ++m_next;
        }
        std::int64_t magnitude = 0;
        while (m_next < m_end && IsDigit(*m_next)) {
            hasParameter = true;
            // The magnitude stops growing at INT_MAX + 1, so a parameter of 99999999999 cannot
            // overflow and -2147483648 still fits; the clamp below turns them into INT_MAX and
            // INT_MIN.
            magnitude =
                std::min<std::int64_t>(magnitude * 10 + (*m_next - '0'), std::int64_t{INT_MAX} + 1);
            ++m_next;
        }
        // One space after a word is its delimiter, not text.
        if (m_next < m_end && *m_next == ' ') {
            ++m_next;
        }
        const auto parameter = static_cast<int>(
            std::clamp<std::int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));

        const WordInfo info = LookUpControlWord(word);
        // Every control word closes a pending character, even one skipped as fallback.
        EndCharacter();
        if (m_skip > 0) {
            --m_skip;
            // A skipped Binary word still swallows its data, so the binary bytes are not parsed as
            // RTF.
            if (info.action == Action::Binary) {
                SkipBinary(hasParameter ? parameter : 0);
            }
            return;
        }
        if (m_starred) {
            m_starred = false;
            // A word after "\*" that does not set a known destination skips its whole group.
            if (!IsDestination(info.action)) {
                m_state.destination = Destination::Skip;
                return;
            }
        }
        Execute(info, hasParameter, parameter);
    }

    void SkipBinary(int length)
    {
        // The length is clamped to 0 and to the bytes left, so a negative or oversized count
        // cannot move past m_end.
        const auto left = static_cast<std::size_t>(m_end - m_next);
        m_next += std::min(static_cast<std::size_t>(std::max(length, 0)), left);
    }

    void Execute(const WordInfo& info, bool hasParameter, int parameter)
    {
        Destination& destination = m_state.destination;
        switch (info.action) {
        case Action::Ignore:
        case Action::KeepDestination:
            return;
        case Action::SkipDestination:
            destination = Destination::Skip;
            return;
        case Action::FontTable:
            // The font table is not read inside a group already skipped.
            if (destination != Destination::Skip) {
                destination = Destination::FontTable;
            }
            return;
        case Action::Container:
            // Containers start only from the body, so a result inside a skipped or font-table
            // group stays out of the text.
            if (destination == Destination::Body) {
                destination = Destination::Container;
            }
            return;
        case Action::ContainerResult:
            if (destination == Destination::Container) {
                destination = Destination::Body;
            }
            return;
        case Action::Field:
            // A field inside an instruction belongs to the instruction.
            if (destination == Destination::FieldInstruction) {
                // Skips the nested field entirely, result included.
                destination = Destination::Skip;
            }
            return;
        case Action::FieldInstruction:
            if (destination == Destination::Body) {
                destination = Destination::FieldInstruction;
            }
            return;
        case Action::FieldResult:
            if (destination == Destination::FieldInstruction) {
                destination = Destination::Body;
            }
            return;
        case Action::Newline:
            if (Visible()) {
                EmitBreak('\n');
            }
            return;
        case Action::RowEnd:
            if (Visible()) {
                // A row's last cell leaves a tab; it gives way to the row's line break, so cells
                // "a" and "b" give "a\tb\n". m_afterCell guarantees that tab came from a cell end
                // with nothing written since.
                if (m_afterCell && !m_text.empty() && m_text.back() == '\t') {
                    m_text.pop_back();
                }
                EmitBreak('\n');
            }
            return;
        case Action::Tab:
            if (Visible()) {
                EmitBreak('\t');
            }
            return;
        case Action::CellEnd:
            if (Visible()) {
                EmitBreak('\t');
                m_afterCell = true;
            }
            return;
        case Action::Character:
            Character(static_cast<char32_t>(info.value));
            return;
        case Action::Unicode:
            Unicode(hasParameter, parameter);
            return;
        case Action::UnicodeSkip:
            m_state.unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
            return;
        case Action::Binary:
            SkipBinary(hasParameter ? parameter : 0);
            return;
        case Action::Font:
            if (destination == Destination::FontTable) {
                // Inside the font table the number picks the entry to fill; elsewhere it sets the
                // group's font.
                m_fontBeingDefined = parameter;
            } else {
                m_state.font = parameter;
            }
            return;
        case Action::FontCharset:
            if (destination == Destination::FontTable) {
                if (Font* font = FontBeingDefined()) {
                    font->charsetCodePage = CodePageOfCharset(parameter);
                }
            }
            return;
        case Action::FontCodePage:
            if (destination == Destination::FontTable && parameter > 0) {
                if (Font* font = FontBeingDefined()) {
                    font->codePage = parameter;
                }
            }
            return;
        case Action::DefaultFont:
            m_defaultFont = parameter;
            return;
        case Action::DocumentCodePage:
            // The code page comes with the word from the lookup table; any parameter is ignored.
            m_documentCodePage = info.value;
            return;
        case Action::AnsiCodePage:
            // Some writers store 65001 in a signed 16-bit number.
            if (parameter == 65001 - 65536) {
                parameter = kCodePageUtf8;
            }
            if (parameter > 0) {
                m_documentCodePage = parameter;
            }
            return;
        case Action::Hidden:
            // Without a parameter or with a nonzero one the text is hidden; a parameter of 0 shows
            // it again.
            m_state.hidden = !hasParameter || parameter != 0;
            return;
        case Action::Plain:
            m_state.hidden = false;
            // Destination and fallback count are left as they are.
            m_state.font = -1;
            return;
        }
    }

    // \uN: a UTF-16 code unit written as a signed 16-bit number (some writers
    // write it unsigned), followed by its fallback for older readers.
    void Unicode(bool hasParameter, int parameter)
    {
        // Without a parameter nothing is written, but the fallback is still skipped.
        if (hasParameter) {
            std::int64_t value = parameter;
            if (value < 0) {
                // Negative values are the signed form of a code unit: -10179 + 65536 = 55357, the
                // high surrogate 0xD83D.
                value += 0x10000;
            }
            char32_t codePoint =
                value >= 0 && value <= 0xFFFF ? static_cast<char32_t>(value) : char32_t{0xFFFD};
            // A private-use code point from U+F020 to U+F0FF in a Symbol-named symbol font is
            // mapped by its low byte like a raw glyph byte.
            if (codePoint >= 0xF020 && codePoint <= 0xF0FF && SymbolFont() && AdobeSymbolFont()) {
                codePoint = SymbolGlyph(static_cast<unsigned char>(codePoint & 0xFF), true);
            }
            Character(codePoint);
        }
        // The next unicodeSkip characters are the fallback and are dropped.
        m_skip = m_state.unicodeSkip;
    }

    const char* m_next;
    const char* m_end;
    std::string m_text;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    // Counts every open group; m_stack holds at most kMaxKeptDepth states.
    std::size_t m_depth = 0;
    // The next control word names the group's destination; skip the group
    // unless the word is one this reader knows.
    bool m_starred = false;
    // Fallback characters of a \uN still to skip.
    int m_skip = 0;
    // A high surrogate waiting for its low half; 0 when none is waiting.
    char32_t m_highSurrogate = 0;
    // The last output was a table cell's end.
    bool m_afterCell = false;

    std::unordered_map<int, Font> m_fonts;
    // Set when the first font entry is created; gates symbol-font handling.
    bool m_fontsDefined = false;
    int m_fontBeingDefined = -1;
    // The document default font until a DefaultFont word sets another.
    int m_defaultFont = 0;
    // Used whenever the current font gives no code page.
    int m_documentCodePage = kCodePageWindows1252;

    // A multi-byte character being read.
    CodePageDecoder m_decoder;
    std::array<char, 4> m_pending{};
    int m_pendingCount = 0;
    int m_pendingLength = 0;
    int m_pendingCodePage = 0;
};

// A UTF-8 byte-order mark and leading whitespace may come before "{\rtf"; an empty or blank input
// is not RTF.
bool StartsLikeRtf(std::string_view document)
{
    if (document.starts_with(kUtf8ByteOrderMark)) {
        document.remove_prefix(kUtf8ByteOrderMark.size());
    }
    const std::size_t start = document.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && document.substr(start).starts_with("{\\rtf");
}

} // namespace

RtfText ReadRtfText(std::string_view document)
{
    if (!StartsLikeRtf(document)) {
        return {{}, RtfProblem::NotRtf};
    }
    // The find cannot fail once StartsLikeRtf has seen "{\rtf"; parsing starts at that brace.
    document.remove_prefix(document.find('{'));
    return Parser(document).Run();
}

} // namespace ombrelis::sources
