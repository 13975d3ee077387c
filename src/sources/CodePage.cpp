/*
 * Turns byte sequences in a given code page into single code points. Callers first use
 * SequenceLength to find how many bytes a character takes, then pass that many bytes to Decode.
 * UTF-8 is assembled directly. Single bytes go through a 256-entry-style table built once per code
 * page and then cached. Two-byte sequences of the double-byte code pages are converted through
 * iconv into UTF-32LE and remembered in a bounded cache. Any failure decodes to U+FFFD.
 */
#include "sources/CodePage.h"

#include "codec/Codec.h"
#include "sources/TextDecoding.h"

#include <array>
#include <cstring>
#include <iconv.h>
#include <string>
#include <utility>

namespace ombrelis::sources {
namespace {

// Searched in a straight line by CodePageOfCharset. The first matching charset wins.
constexpr std::array<std::pair<int, int>, 19> kCharsets{{
    {0, 1252},   {2, kCodePageSymbol}, {77, 10000}, {128, 932},  {129, 949},
    {134, 936},  {136, 950},           {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256},          {186, 1257}, {204, 1251}, {222, 874},
    {238, 1250}, {254, 437},           {255, 850},  {130, 1361},
}};

bool IsDoubleByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
           codePage == 1361;
}

// Maps a code page number to an iconv encoding name. For example, 28595 becomes "ISO-8859-5", and
// any number not handled specially becomes "CP" followed by the number.
std::string IconvName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 10007:
        return "MAC-CYRILLIC";
    case 10029:
        return "MAC-CENTRALEUROPE";
    case 1361:
        return "JOHAB";
    case 20127:
        return "ASCII";
    default:
        break;
    }
    if (codePage >= 28591 && codePage <= 28606) {
        return "ISO-8859-" + std::to_string(codePage - 28590);
    }
    return "CP" + std::to_string(codePage);
}

// Owns one iconv conversion descriptor.
class Converter
{
public:
    // If iconv_open fails, the descriptor stays at (iconv_t)-1. IsOpen reports this, and Convert
    // then returns U+FFFD.
    explicit Converter(int codePage)
        : m_descriptor(iconv_open("UTF-32LE", IconvName(codePage).c_str()))
    {
    }
    ~Converter()
    {
        if (IsOpen()) {
            iconv_close(m_descriptor);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // The single code point `bytes` stand for, or U+FFFD.
    char32_t Convert(std::string_view bytes)
    {
        if (!IsOpen()) {
            return 0xFFFD;
        }
        // Resets the shift state, so each call starts from the same state whatever was converted
        // before.
        iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 8> input{};
        std::memcpy(input.data(), bytes.data(), std::min(bytes.size(), input.size()));
        std::array<unsigned char, 16> output{};
        char* in = input.data();
        // Input longer than 8 bytes is cut to 8, and the remainder counts as unconverted.
        std::size_t inLeft = std::min(bytes.size(), input.size());
        char* out = reinterpret_cast<char*>(output.data());
        std::size_t outLeft = output.size();
        const std::size_t done = iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
        // The result is accepted only when all input was consumed and exactly one 4-byte UTF-32
        // unit came out. Input that yields no character or several characters gives U+FFFD.
        if (done == static_cast<std::size_t>(-1) || inLeft != 0 || output.size() - outLeft != 4) {
            return 0xFFFD;
        }
        return static_cast<char32_t>(output[0] | (output[1] << 8) | (output[2] << 16) |
                                     (output[3] << 24));
    }

private:
    iconv_t m_descriptor;
};

char32_t DecodeUtf8(std::string_view sequence)
{
    // Rejected sequences, such as overlongs or wrong continuation bytes, give U+FFFD before any
    // bits are assembled.
    if (!codec::IsWellFormedUtf8(sequence)) {
        return 0xFFFD;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
    case 1:
        return byte(0);
    case 2:
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3:
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default:
        return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
               (byte(3) & 0x3Fu);
    }
}

} // namespace

int CodePageOfCharset(int charset)
{
    for (const auto& [set, codePage] : kCharsets) {
        if (set == charset) {
            return codePage;
        }
    }
    // 0 for a charset missing from the table.
    return 0;
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

int CodePageDecoder::SequenceLength(int codePage, unsigned char lead) const
{
    if (lead < 0x80) {
        return 1;
    }
    if (codePage == kCodePageUtf8) {
        if (lead >= 0xF0 && lead <= 0xF4) {
            return 4;
        }
        if (lead >= 0xE0 && lead <= 0xEF) {
            return 3;
        }
        // Continuation bytes and bytes that can never start a sequence take a single byte, which
        // then decodes to U+FFFD.
        return lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
    }
    if (!IsDoubleByte(codePage)) {
        return 1;
    }
    if (codePage == 932) {
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    }
    // Double-byte code pages other than 932 treat every byte from 0x81 to 0xFE as a lead byte.
    return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

char32_t CodePageDecoder::Decode(int codePage, std::string_view sequence)
{
    if (sequence.empty()) {
        return 0xFFFD;
    }
    if (codePage == kCodePageUtf8) {
        return DecodeUtf8(sequence);
    }
    if (sequence.size() == 1) {
        const auto byte = static_cast<unsigned char>(sequence[0]);
        // Reusing the last table pointer skips the map lookup when the code page is the same as
        // last time. The pointer stays valid because each table lives on the heap and its slot is
        // never replaced.
        if (codePage != m_lastCodePage) {
            m_lastTable = &SingleByteTable(codePage);
            m_lastCodePage = codePage;
        }
        return (*m_lastTable)[byte];
    }
    // Sequences longer than one byte outside UTF-8 go to DecodeWithIconv, which accepts only pairs
    // in double-byte code pages.
    return DecodeWithIconv(codePage, sequence);
}

const CodePageDecoder::Table& CodePageDecoder::SingleByteTable(int codePage)
{
    auto& slot = m_tables[codePage];
    if (slot) {
        return *slot;
    }
    slot = std::make_unique<Table>();
    Table& table = *slot;
    for (std::size_t byte = 0; byte < 0x80; ++byte) {
        table[byte] = static_cast<char32_t>(byte);
    }
    Converter converter(codePage);
    // A code page that iconv cannot open falls back to the same mapping as kCodePageWindows1252.
    const bool windows1252 = codePage == kCodePageWindows1252 || !converter.IsOpen();
    for (std::size_t byte = 0x80; byte < table.size(); ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        if (windows1252) {
            table[byte] = Windows1252ToUnicode(value);
        } else if (IsDoubleByte(codePage) && SequenceLength(codePage, value) == 2) {
            // A lead byte that arrives alone has no character of its own.
            table[byte] = 0xFFFD; // a lead byte without its trail
        } else {
            const char single = static_cast<char>(value);
            table[byte] = converter.Convert(std::string_view(&single, 1));
        }
    }
    return table;
}

char32_t CodePageDecoder::DecodeWithIconv(int codePage, std::string_view sequence)
{
    if (sequence.size() != 2 || !IsDoubleByte(codePage)) {
        return 0xFFFD;
    }
    // The code page sits above bit 16, with the lead byte and then the trail byte below it, so
    // keys never clash. For example, code page 936 with B0 A1 gives (936 << 16) | 0xB0A1.
    const std::uint64_t key = (static_cast<std::uint64_t>(codePage) << 16) |
                              (static_cast<unsigned char>(sequence[0]) << 8) |
                              static_cast<unsigned char>(sequence[1]);
    if (const auto found = m_pairs.find(key); found != m_pairs.end()) {
        return found->second;
    }
    // Hostile documents could name every pair: the cache stays small.
    if (m_pairs.size() > 65536) {
        // The whole cache is dropped at once, so it never grows much past 65536 entries.
        m_pairs.clear();
    }
    // A new descriptor is opened for each pair that is not cached, and closed on return.
    Converter converter(codePage);
    const char32_t value = converter.Convert(sequence);
    m_pairs.emplace(key, value);
    return value;
}

} // namespace ombrelis::sources
