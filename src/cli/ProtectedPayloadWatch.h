#pragma once

// decode streams a plain message out as it is read, but reads a protected
// payload whole before opening it. The watch tells one from the other and
// keeps only what a protected payload needs.

#include "codec/Codec.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrelis::cli {

// The payload bytes carried by the payload characters of a 100 MiB carrier,
// the largest file the window imports: a larger protected payload is refused
// before it is held.
inline constexpr std::size_t kProtectedPayloadLimit = (std::size_t{100} << 20) / 16 * 3;

// Tells a protected payload from a plain message by the first byte the payload
// carries (FF, which no UTF-8 message holds), and keeps a protected payload's
// bytes up to `limit`. Until that first byte nothing is kept, whatever follows
// a payload character that spells nothing; once the message is known to be
// plain, the rest is not looked at.
class ProtectedPayloadWatch
{
public:
    explicit ProtectedPayloadWatch(std::size_t limit = kProtectedPayloadLimit) : m_limit(limit) {}

    void Append(std::string_view block);
    void Finish();

    bool IsProtected() const { return m_state == State::Protected; }
    // A protected payload above the limit; its bytes are dropped.
    bool IsTooLarge() const { return m_state == State::TooLarge; }
    // The protected payload's bytes read so far; empty otherwise.
    const std::string& PayloadBytes() const { return m_bytes; }

private:
    enum class State
    {
        Undecided,
        Plain,
        Protected,
        TooLarge,
    };

    bool Reading() const { return m_state == State::Undecided || m_state == State::Protected; }
    void Decide();

    std::size_t m_limit;
    codec::MessageDecoder m_decoder{codec::MessageDecoder::Output::PayloadBytes};
    std::string m_bytes;
    State m_state = State::Undecided;
};

} // namespace ombrelis::cli
