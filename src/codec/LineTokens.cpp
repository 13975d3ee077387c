/*
 * Sizes, expands and finds the "<LF>" token that stands for a message's line endings. The encoder
 * sizes its output with TokenisedSize, and the decoder expands tokens and holds back a token cut
 * at the end of a piece.
 */
#include "codec/LineTokens.h"

#include <algorithm>

namespace ombrelis::codec::detail {

// Each CR LF adds 2 bytes and each lone CR or LF adds 3. For example, "a\r\nb\n" (5 bytes) becomes
// "a<LF>b<LF>" (10 bytes).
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

// Each four-byte token shrinks to one byte, so write never passes read and the compaction can work
// in place.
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

// Longer prefixes are tried first: "x<L" returns 1, not 2.
std::size_t CutTokenStart(std::string_view text)
{
    for (std::size_t length = std::min(text.size(), kLineToken.size() - 1); length > 0; --length) {
        if (text.ends_with(kLineToken.substr(0, length))) {
            return text.size() - length;
        }
    }
    return text.size();
}

} // namespace ombrelis::codec::detail
