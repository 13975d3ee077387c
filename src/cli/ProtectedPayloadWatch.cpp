/*
 * Blocks go to the payload-bytes decoder only while the state is undecided or protected. After
 * each block, and after the finish, the state is settled and bytes that are no longer needed are
 * freed.
 */
#include "cli/ProtectedPayloadWatch.h"

#include "protection/ProtectedPayload.h"

namespace ombrelis::cli {

void ProtectedPayloadWatch::Append(std::string_view block)
{
    if (Reading()) {
        m_decoder.Append(block, m_bytes);
        Decide();
    }
}

void ProtectedPayloadWatch::Finish()
{
    if (Reading()) {
        m_decoder.Finish(m_bytes);
        Decide();
    }
}

void ProtectedPayloadWatch::Decide()
{
    if (m_state == State::Undecided && !m_bytes.empty()) {
        m_state = protection::IsProtectedPayload(m_bytes) ? State::Protected : State::Plain;
    }
    if (m_state == State::Protected && m_bytes.size() > m_limit) {
        m_state = State::TooLarge;
    }
    if (m_state == State::Plain || m_state == State::TooLarge) {
        // Swapping with an empty string releases the capacity, which clear() need not do.
        std::string().swap(m_bytes);
    }
}

} // namespace ombrelis::cli
