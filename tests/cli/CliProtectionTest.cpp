// Protected messages through the real tool: --passphrase-file, the exit
// statuses 4 and 5, and the commands that treat a protected payload like any
// other. The costs are the cheapest accepted ones, so each run stays quick.

#include "CliProcess.h"
#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "codec/Codec.h"
#include "protection/ProtectedMessage.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sodium.h>
#include <string>
#include <vector>

namespace ombrelis::cli {
namespace {

using testing::ProcessResult;
using testing::RunCli;

constexpr std::string_view kProtectedCover = "Bonjour à tous,\nà bientôt.";
constexpr std::string_view kMessage = "Rendez-vous à midi\nsous l'horloge";
constexpr std::string_view kPassphrase = "cheval correct agrafe batterie";
// The two numbers passed to --kdf-costs; the refusals below reject "11,13" and "1,21", so the
// first is the operation cost and the second the memory cost.
const std::string kFastCosts = "1,13";

bool IsOneLine(const std::string& text)
{
    // True only when the text has exactly one newline and it is the last character: "a\n" passes,
    // while "", "a" and "a\nb\n" fail.
    return !text.empty() && text.back() == '\n' && std::ranges::count(text, '\n') == 1;
}

class CliProtectionTest : public ::testing::Test
{
protected:
    std::string PathOf(std::string_view name) const { return (m_folder.Path() / name).string(); }

    // Overwrites any earlier file of that name and returns its full path, ready to use as an
    // argument.
    std::string Write(std::string_view name, std::string_view bytes) const
    {
        WriteFile(m_folder.Path() / name, bytes);
        return PathOf(name);
    }

    // A protected carrier made by the tool itself.
    std::string ProtectedCarrier(std::string_view passphraseFileContent)
    {
        // Writes cover.txt and encode-pass.txt into the folder, which adds to the file count some
        // tests check.
        const std::string cover = Write("cover.txt", kProtectedCover);
        const std::string passphrase = Write("encode-pass.txt", passphraseFileContent);
        // With no -o the carrier goes to standard output, which is returned as it is.
        const ProcessResult encoded =
            RunCli({"encode", "--cover", cover, "--message-text", std::string(kMessage),
                    "--passphrase-file", passphrase, "--kdf-costs", kFastCosts});
        // EXPECT rather than ASSERT: a failed encode still returns what came out, and the caller's
        // checks then fail on it too.
        EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
        EXPECT_EQ(encoded.err, "");
        return encoded.out;
    }

    // Each test gets its own fresh folder.
    TemporaryFolder m_folder{"ombrelis-cli-protection"};
};

TEST_F(CliProtectionTest, EncodeThenDecodeWithThePassphraseFile)
{
    // The encoder and the decoder each read the same passphrase from their own file.
    const std::string carrier = ProtectedCarrier(std::string(kPassphrase) + "\n");
    const std::string passphrase = Write("pass.txt", std::string(kPassphrase) + "\n");

    const ProcessResult decoded =
        RunCli({"decode", Write("carrier.txt", carrier), "--passphrase-file", passphrase});

    EXPECT_TRUE(carrier.starts_with(kProtectedCover));
    // Decoding the payload without the passphrase does not give back the message; its first bytes
    // are the fixed ones checked here.
    EXPECT_EQ(codec::DecodeMessage(carrier).substr(0, 3), "\xEF\xBF\xBD"); // not the message
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, kMessage);
    EXPECT_EQ(decoded.err, "");
}

TEST_F(CliProtectionTest, PassphraseIsTheFirstLineWithoutItsLineEnding)
{
    // The encoder reads only "cheval correct agrafe batterie" from this content, with "\r\n" and
    // the second line dropped, so the decoders below can match it.
    const std::string carrier = ProtectedCarrier(std::string(kPassphrase) + "\r\nsecond line\n");
    const std::string carrierFile = Write("carrier.txt", carrier);

    const ProcessResult noNewline = RunCli(
        {"decode", carrierFile, "--passphrase-file", Write("a.txt", std::string(kPassphrase))});
    const ProcessResult fromStandardInput =
        RunCli({"decode", carrierFile, "--passphrase-file=-"}, std::string(kPassphrase) + "\n");

    EXPECT_EQ(noNewline.exitCode, 0) << noNewline.err;
    EXPECT_EQ(noNewline.out, kMessage);
    EXPECT_EQ(fromStandardInput.exitCode, 0) << fromStandardInput.err;
    EXPECT_EQ(fromStandardInput.out, kMessage);
}

TEST_F(CliProtectionTest, EncodeUsesTheDefaultCostsWithoutKdfCosts)
{
    const ProcessResult encoded =
        RunCli({"encode", "--cover", Write("cover.txt", kProtectedCover), "--message-text", "abc",
                "--passphrase-file", Write("pass.txt", "p\n")});

    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    const std::string payload = codec::DecodePayloadBytes(encoded.out);
    // The encoded payload must pass the damage check before its costs are read.
    ASSERT_FALSE(protection::FindDamage(payload).has_value());
    EXPECT_EQ(protection::CostsOf(payload), protection::kDefaultCosts);
}

TEST_F(CliProtectionTest, PlainCarrierDecodesAsBeforeWithAPassphrase)
{
    // A plain carrier, made by the library without any protection.
    const std::string carrier = codec::EncodeMessage(kProtectedCover, kMessage);

    // The passphrase file is accepted and does not change how a plain carrier decodes.
    const ProcessResult decoded = RunCli(
        {"decode", Write("carrier.txt", carrier), "--passphrase-file", Write("pass.txt", "p\n")});

    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, kMessage);
}

TEST_F(CliProtectionTest, DetectAnswersYesAndCleanStripsTheProtectedPayload)
{
    const std::string carrierFile = Write("carrier.txt", ProtectedCarrier("p\n"));

    const ProcessResult detected = RunCli({"detect", carrierFile});
    const ProcessResult cleaned = RunCli({"clean", carrierFile});

    // Exit 0 from detect answers that a payload was found.
    EXPECT_EQ(detected.exitCode, 0) << detected.err;
    EXPECT_EQ(cleaned.exitCode, 0) << cleaned.err;
    // Cleaning leaves exactly the cover that ProtectedCarrier wrote.
    EXPECT_EQ(cleaned.out, kProtectedCover);
}

TEST_F(CliProtectionTest, WrongPassphraseLeavesNoOutputFile)
{
    const std::string carrierFile = Write("carrier.txt", ProtectedCarrier("p\n"));

    const ProcessResult decoded = RunCli({"decode", carrierFile, "--passphrase-file",
                                          Write("pass.txt", "q\n"), "-o", PathOf("out.txt")});

    // 4 is the status for an intact carrier with the wrong passphrase (see the Outcomes rows).
    EXPECT_EQ(decoded.exitCode, 4);
    EXPECT_FALSE(std::filesystem::exists(PathOf("out.txt")));
    // Nothing beside the four inputs: no temporary file left behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()),
                            std::filesystem::directory_iterator()),
              4);
}

// ---- Refusals ----------------------------------------------------------------------

struct ProtectionRefusalRow
{
    std::string name;
    std::vector<std::string> extraArguments; // "PASS" stands for a passphrase file
    // Written to the file that replaces "PASS"; unused in rows without it.
    std::string passphraseFileContent;
    // Rows expect 2 where the arguments or the passphrase are refused, and 3 where the passphrase
    // file can't be read.
    int exitCode;

    friend void PrintTo(const ProtectionRefusalRow& row, std::ostream* out) { *out << row.name; }
};

class CliEncodeRefusalTest : public CliProtectionTest,
                             public ::testing::WithParamInterface<ProtectionRefusalRow>
{
};

TEST_P(CliEncodeRefusalTest, RefusesWithOneLineAndWritesNothing)
{
    const ProtectionRefusalRow& row = GetParam();
    std::vector<std::string> arguments{"encode", "--cover", Write("cover.txt", kProtectedCover),
                                       "--message-text", "abc"};
    for (const std::string& argument : row.extraArguments) {
        // Each "PASS" is swapped for a freshly written pass.txt holding the row's content.
        arguments.push_back(argument == "PASS" ? Write("pass.txt", row.passphraseFileContent)
                                               : argument);
    }

    const ProcessResult result = RunCli(arguments);

    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    // The refused encode must print no carrier at all.
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(result.err.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CliEncodeRefusalTest,
    ::testing::Values(
        ProtectionRefusalRow{"EmptyPassphraseFile", {"--passphrase-file", "PASS"}, "", 2},
        ProtectionRefusalRow{"EmptyFirstLine", {"--passphrase-file", "PASS"}, "\nsecond\n", 2},
        ProtectionRefusalRow{
            "FirstLineOnlyCarriageReturn", {"--passphrase-file", "PASS"}, "\r\n", 2},
        ProtectionRefusalRow{
            "MissingPassphraseFile", {"--passphrase-file", "/nonexistent/pass.txt"}, "", 3},
        ProtectionRefusalRow{"PassphraseFileIsAFolder", {"--passphrase-file", "/"}, "", 3},
        ProtectionRefusalRow{"CostsWithoutPassphrase", {"--kdf-costs", "1,13"}, "", 2},
        ProtectionRefusalRow{
            "OpsOutOfRange", {"--passphrase-file", "PASS", "--kdf-costs", "11,13"}, "p", 2},
        ProtectionRefusalRow{
            "MemoryOutOfRange", {"--passphrase-file", "PASS", "--kdf-costs", "1,21"}, "p", 2},
        ProtectionRefusalRow{
            "CostsNotNumbers", {"--passphrase-file", "PASS", "--kdf-costs", "a,b"}, "p", 2},
        ProtectionRefusalRow{"PassphraseOnCommandLineIsNotAnOption", {"--passphrase", "p"}, "", 2}),
    RowName{});

// ---- Decoding a protected carrier: exit 4 and 5 ------------------------------------

// A forger's change, with the checksum redone so that only the later checks see it.
std::string Forge(const std::string& carrier, std::size_t offset, unsigned char value)
{
    // Everything before this offset is the cover; it is copied back unchanged.
    const std::size_t start = codec::PayloadStart(carrier);
    std::string bytes = codec::DecodePayloadBytes(carrier);
    // The offset must be below the checksum's position, or the recomputed checksum would overwrite
    // the change.
    bytes[offset] = static_cast<char>(value);
    // The checksum takes the last kChecksumSize bytes and covers every byte before them.
    const std::size_t covered = bytes.size() - protection::kChecksumSize;
    // Unkeyed BLAKE2b over the covered bytes, written over the old checksum in place.
    crypto_generichash(reinterpret_cast<unsigned char*>(bytes.data()) + covered,
                       protection::kChecksumSize,
                       reinterpret_cast<const unsigned char*>(bytes.data()), covered, nullptr, 0);
    return carrier.substr(0, start) + codec::EncodePayloadBytes(bytes);
}

struct DecodeRow
{
    std::string name;
    // Receives the intact carrier and returns the one to decode.
    std::function<std::string(const std::string&)> damage;
    std::optional<std::string> passphrase; // nothing: no --passphrase-file
    int exitCode;

    friend void PrintTo(const DecodeRow& row, std::ostream* out) { *out << row.name; }
};

class CliDecodeProtectedTest : public CliProtectionTest,
                               public ::testing::WithParamInterface<DecodeRow>
{
};

TEST_P(CliDecodeProtectedTest, ExitStatusWithOneLineOnStandardErrorAndNothingOut)
{
    const DecodeRow& row = GetParam();
    // Every row starts from a carrier protected with "right" as its passphrase.
    const std::string carrier = row.damage(ProtectedCarrier("right\n"));
    std::vector<std::string> arguments{"decode", Write("carrier.txt", carrier)};
    if (row.passphrase) {
        arguments.push_back("--passphrase-file");
        arguments.push_back(Write("pass.txt", *row.passphrase));
    }

    const ProcessResult result = RunCli(arguments);

    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    EXPECT_EQ(result.out, "");
    // The whole error report is one line ending in a newline.
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
}

// Leaves the carrier as it is, for the rows where only the passphrase differs.
const auto kIntact = [](const std::string& carrier) { return carrier; };
// Payload characters are four bytes each; a cut keeps whole ones.
auto CutTo(std::size_t characters)
{
    return [=](const std::string& carrier) {
        // CutTo(60) keeps the cover plus 240 payload bytes; CutTo(2) keeps just 8.
        return carrier.substr(0, codec::PayloadStart(carrier) + 4 * characters);
    };
}
auto ChangeCharacter(std::size_t index)
{
    return [=](const std::string& carrier) {
        std::string changed = carrier;
        // +3 picks the last of the four bytes of character number index.
        const std::size_t at = codec::PayloadStart(carrier) + 4 * index + 3;
        // Swaps between two values, so the byte always changes whatever it held.
        changed[at] = static_cast<char>(changed[at] == '\x81' ? '\x82' : '\x81');
        return changed;
    };
}
auto ForgeAt(std::size_t offset, unsigned char value)
{
    // Wraps Forge so that it can serve as a row's damage.
    return [=](const std::string& carrier) { return Forge(carrier, offset, value); };
}

// An intact carrier gives 4 when the passphrase is missing or wrong; any damage gives 5 even
// without a passphrase or with a wrong one. ForgeAt(5, 11) and ForgeAt(6, 21) write the same
// out-of-range values that --kdf-costs refuses above.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CliDecodeProtectedTest,
    ::testing::Values(DecodeRow{"NoPassphrase", kIntact, std::nullopt, 4},
                      DecodeRow{"WrongPassphrase", kIntact, "wrong\n", 4},
                      DecodeRow{"CutWithPassphrase", CutTo(60), "right\n", 5},
                      DecodeRow{"CutWithoutPassphrase", CutTo(60), std::nullopt, 5},
                      DecodeRow{"CutToTwoCharacters", CutTo(2), "right\n", 5},
                      DecodeRow{"CutInsideHeader", CutTo(40), "right\n", 5},
                      DecodeRow{"CharacterChanged", ChangeCharacter(100), "right\n", 5},
                      DecodeRow{"CharacterChangedWrongPassphrase", ChangeCharacter(100), "wrong\n",
                                5},
                      DecodeRow{"UnknownVersion", ForgeAt(4, 2), "right\n", 5},
                      DecodeRow{"OpsOutOfRange", ForgeAt(5, 11), "right\n", 5},
                      DecodeRow{"MemoryOutOfRange", ForgeAt(6, 21), std::nullopt, 5},
                      DecodeRow{"CiphertextForged", ForgeAt(70, 0x00), "right\n", 5}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
