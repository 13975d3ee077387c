/*
 * Checks the passphrase guessability verdict against a table of sample passphrases. Each row is
 * checked twice: once through IsEasyToGuess, and once by comparing PassphraseEntropyBits with
 * kEasyToGuessBelowBits, so the verdict and the threshold cannot disagree. PrintTo and RowName
 * make each row show up by its name.
 */
#include "protection/PassphraseStrength.h"

#include "RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace ombrelis::protection {
namespace {

// One table row: a display name, the passphrase text, and whether it is expected to count as easy
// to guess.
struct StrengthRow
{
    std::string name;
    std::string passphrase;
    bool easy;

    friend void PrintTo(const StrengthRow& row, std::ostream* out) { *out << row.name; }
};

class PassphraseStrength : public ::testing::TestWithParam<StrengthRow>
{
};

TEST_P(PassphraseStrength, EasyBelowTheThreshold)
{
    const StrengthRow& row = GetParam();
    // The text is copied into SecretBytes because both functions under test take the passphrase in
    // that form.
    const SecretBytes passphrase = SecretBytes::CopyOf(row.passphrase);
    // On failure the entropy estimate is streamed, so the number that decided the verdict shows in
    // the output.
    EXPECT_EQ(IsEasyToGuess(passphrase), row.easy) << PassphraseEntropyBits(passphrase);
    // Repeats the verdict as a plain comparison with the threshold: a passphrase is easy exactly
    // when its estimate falls strictly below kEasyToGuessBelowBits.
    EXPECT_EQ(PassphraseEntropyBits(passphrase) < kEasyToGuessBelowBits, row.easy);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PassphraseStrength,
    ::testing::Values(StrengthRow{"Empty", "", true}, StrengthRow{"OneLetter", "a", true},
                      StrengthRow{"CommonWord", "password", true},
                      StrengthRow{"KeyboardRun", "azertyuiop", true},
                      StrengthRow{"WordAndYear", "motdepasse123", true},
                      // The application's own name is among the first words tried.
                      StrengthRow{"OwnName", "ombrelis", true},
                      StrengthRow{"OwnNameCapitalised", "Ombrelis", true},
                      StrengthRow{"Sentence", "rendez-vous sous l'horloge \xC3\xA0 midi", false},
                      StrengthRow{"RandomCharacters", "x7#Kq9!vLm2p", false},
                      StrengthRow{"FourWords", "correct horse battery staple", false}),
    RowName{});

} // namespace
} // namespace ombrelis::protection
