#pragma once

// How hard a passphrase is to guess, as zxcvbn estimates it: the bits of
// entropy of the cheapest way to build it from dictionary words, keyboard
// runs, repeats, sequences, dates and brute force.

#include "protection/SecretBytes.h"

namespace ombrelis::protection {

// zxcvbn's top band starts at 10^10 guesses, about 33.2 bits. Each guess
// costs an attacker one Argon2id derivation at our default costs (about a
// quarter of a second and 64 MiB on one core), so 10^10 guesses are some 80
// core-years, while 10^8 (zxcvbn's next band down) would fall to a hundred
// cores within a week.
inline constexpr double kEasyToGuessBelowBits = 33.2;

// The estimate for `passphrase` (UTF-8), in bits. The words of this
// application count as common ones.
double PassphraseEntropyBits(const SecretBytes& passphrase);

bool IsEasyToGuess(const SecretBytes& passphrase);

} // namespace ombrelis::protection
