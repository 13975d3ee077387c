// What the web page calls: the codec and the protection core behind a few C
// functions. Texts cross as UTF-8 in slots: the page writes a text into an
// input slot, calls a function, and reads the results from the output slots.
// Every rule (counting, capacity, the overhead of protection, what a carrier
// hides and how it is read) is the core's; the page only shows the results.

#include "codec/Codec.h"
#include "protection/ProtectedMessage.h"
#include "protection/ProtectedPayload.h"
#include "protection/ReceivedText.h"
#include "protection/SecretBytes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <emscripten/emscripten.h>
#include <new>
#include <string>
#include <string_view>

namespace {

using namespace ombrelis;

// Input slots.
constexpr int kTextSlot = 0;       // the cover, or the received text
constexpr int kMessageSlot = 1;    // the message
constexpr int kPassphraseSlot = 2; // wiped once read
// Output slots.
constexpr int kCarrierOrCoverSlot = 0;
constexpr int kRevealedMessageSlot = 1;

// Outcomes, as the page's script names them (page.js, `Outcome`).
enum class Outcome : int
{
    Done = 0,
    NoMessage = 1,
    Plain = 2,
    PlainLooksTruncated = 3,
    Protected = 4,
    Damaged = 5,
    WrongPassphrase = 6,
    OutOfMemory = 7,
};

std::array<std::string, 3> inputs;
std::array<std::string, 2> outputs;

std::string_view Input(int slot)
{
    return inputs.at(static_cast<std::size_t>(slot));
}

// The passphrase leaves its slot for guarded memory, and the slot is wiped.
protection::SecretBytes TakePassphrase()
{
    std::string& slot = inputs[kPassphraseSlot];
    protection::SecretBytes passphrase = protection::SecretBytes::CopyOf(slot);
    protection::WipeString(slot);
    return passphrase;
}

void ClearOutputs()
{
    for (std::string& output : outputs) {
        std::string().swap(output);
    }
}

int Report(Outcome outcome)
{
    return static_cast<int>(outcome);
}

// Every call catches what the browser's memory refuses: the page says so and
// goes on.
template <typename Work> int Guarded(Work work)
{
    try {
        return Report(work());
    } catch (const std::bad_alloc&) {
        ClearOutputs();
        if (!inputs[kPassphraseSlot].empty()) {
            protection::WipeString(inputs[kPassphraseSlot]);
        }
        return Report(Outcome::OutOfMemory);
    }
}

} // namespace

extern "C" {

// Room for `size` bytes in input `slot`; the page writes the text there.
// Null when the memory cannot be had.
EMSCRIPTEN_KEEPALIVE char* ombrelis_input(int slot, std::size_t size)
{
    try {
        std::string& input = inputs.at(static_cast<std::size_t>(slot));
        if (slot == kPassphraseSlot) {
            protection::WipeString(input);
        }
        input.assign(size, '\0');
        return input.data();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The page wrote `size` bytes of the room it asked for: the rest goes.
EMSCRIPTEN_KEEPALIVE void ombrelis_input_written(int slot, std::size_t size)
{
    std::string& input = inputs.at(static_cast<std::size_t>(slot));
    input.resize(std::min(size, input.size()));
}

EMSCRIPTEN_KEEPALIVE const char* ombrelis_output(int slot)
{
    return outputs.at(static_cast<std::size_t>(slot)).data();
}

EMSCRIPTEN_KEEPALIVE std::size_t ombrelis_output_size(int slot)
{
    return outputs.at(static_cast<std::size_t>(slot)).size();
}

// Length in code points of the text in input `slot`.
EMSCRIPTEN_KEEPALIVE double ombrelis_length(int slot)
{
    return static_cast<double>(codec::CountCodePoints(Input(slot)));
}

// The advisory capacity of a cover of `coverLength` code points.
EMSCRIPTEN_KEEPALIVE double ombrelis_capacity(double coverLength)
{
    return static_cast<double>(codec::MaxHiddenMessageSize(static_cast<std::int64_t>(coverLength)));
}

// What protection adds to a message's length against the capacity.
EMSCRIPTEN_KEEPALIVE int ombrelis_protection_overhead()
{
    return static_cast<int>(protection::kOverheadSize);
}

// Whether the cover already hides something: decoding the new carrier would
// start there and never reach the new message.
EMSCRIPTEN_KEEPALIVE int ombrelis_hides_message()
{
    return codec::HasPayloadChars(Input(kTextSlot)) ? 1 : 0;
}

// The cover without its payload characters, into output 0.
EMSCRIPTEN_KEEPALIVE int ombrelis_remove_hidden()
{
    return Guarded([] {
        ClearOutputs();
        outputs[kCarrierOrCoverSlot] = codec::RemovePayloadChars(Input(kTextSlot));
        return Outcome::Done;
    });
}

// The carrier of the cover and the message, into output 0.
EMSCRIPTEN_KEEPALIVE int ombrelis_hide()
{
    return Guarded([] {
        ClearOutputs();
        outputs[kCarrierOrCoverSlot] = codec::EncodeMessage(Input(kTextSlot), Input(kMessageSlot));
        return Outcome::Done;
    });
}

// The carrier, its message protected by the passphrase at the default costs.
EMSCRIPTEN_KEEPALIVE int ombrelis_hide_protected()
{
    return Guarded([] {
        ClearOutputs();
        const protection::SecretBytes passphrase = TakePassphrase();
        outputs[kCarrierOrCoverSlot] = protection::EncodeProtectedMessage(
            Input(kTextSlot), Input(kMessageSlot), passphrase, protection::kDefaultCosts);
        return Outcome::Done;
    });
}

// Reads the received text: its cover into output 0 and, for a plain carrier,
// its message into output 1. A protected carrier is checked for damage here,
// without a key, so that a damaged one is told before any passphrase is asked.
EMSCRIPTEN_KEEPALIVE int ombrelis_read()
{
    return Guarded([] {
        ClearOutputs();
        protection::ReceivedText received = protection::ReadReceivedText(Input(kTextSlot));
        switch (received.hidden.kind) {
        case protection::HiddenKind::Nothing:
            return Outcome::NoMessage;
        case protection::HiddenKind::DamagedProtected:
            return Outcome::Damaged;
        case protection::HiddenKind::Protected:
            outputs[kCarrierOrCoverSlot] = received.cover;
            return Outcome::Protected;
        case protection::HiddenKind::Plain:
        case protection::HiddenKind::PlainCutShort:
            break;
        }
        outputs[kCarrierOrCoverSlot] = received.cover;
        outputs[kRevealedMessageSlot] = std::move(received.hidden.message);
        return received.hidden.kind == protection::HiddenKind::PlainCutShort
                   ? Outcome::PlainLooksTruncated
                   : Outcome::Plain;
    });
}

// Reveals the protected carrier in input 0 with the passphrase: its cover
// into output 0, its message into output 1.
EMSCRIPTEN_KEEPALIVE int ombrelis_reveal_protected()
{
    return Guarded([] {
        ClearOutputs();
        const protection::SecretBytes passphrase = TakePassphrase();
        const protection::ReceivedText received = protection::ReadReceivedText(Input(kTextSlot));
        protection::RevealedMessage revealed =
            protection::RevealHiddenMessage(received.hidden, &passphrase);
        switch (revealed.outcome) {
        case protection::ReadOutcome::Revealed:
            outputs[kCarrierOrCoverSlot] = received.cover;
            outputs[kRevealedMessageSlot] = std::move(revealed.message);
            return Outcome::Done;
        case protection::ReadOutcome::WrongPassphrase:
            return Outcome::WrongPassphrase;
        default:
            return Outcome::Damaged;
        }
    });
}

} // extern "C"
