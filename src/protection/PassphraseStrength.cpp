#include "protection/PassphraseStrength.h"

#include <cstring>
#include <zxcvbn.h>

namespace ombrelis::protection {

double PassphraseEntropyBits(const SecretBytes& passphrase)
{
    // zxcvbn reads a NUL-terminated string: the copy stays in guarded memory.
    SecretBytes terminated(passphrase.Size() + 1);
    if (!passphrase.IsEmpty()) {
        std::memcpy(terminated.Data(), passphrase.Data(), passphrase.Size());
    }
    // Words anyone would try first against a message of ours.
    static const char* kOwnWords[] = {"ombrelis", "message", "secret",     "secrete",
                                      "phrase",   "cache",   "motdepasse", nullptr};
    return ZxcvbnMatch(reinterpret_cast<const char*>(terminated.Data()), kOwnWords, nullptr);
}

bool IsEasyToGuess(const SecretBytes& passphrase)
{
    return PassphraseEntropyBits(passphrase) < kEasyToGuessBelowBits;
}

} // namespace ombrelis::protection
