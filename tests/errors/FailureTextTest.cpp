/*
 * Checks the French sentences that the errors module builds from erase reports, write refusals and
 * import failures, and its Fill placeholder substitution. Small builders (Report, WithError,
 * WithType, UnderName, Failed) each fill only the fields a case needs. Every report carries the
 * same fixed path, so sentences that name the file can be compared literally. The last test
 * installs a translator and removes it again, which shows that the sentences pass through a
 * settable global hook.
 */
#include "errors/FailureText.h"

#include "RowName.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace ombrelis::errors {
namespace {

using filetools::EraseMethod;
using filetools::EraseOutcome;
using filetools::EraseReason;
using filetools::EraseReport;
using filetools::WriteRefusal;

// One parameter row: the expected sentence for one report; name only labels the row.
struct EraseRow
{
    const char* name;
    EraseReport report;
    std::string expected;

    // Prints the row by name so a failing case shows its label rather than the whole report.
    friend void PrintTo(const EraseRow& row, std::ostream* out) { *out << row.name; }
};

// Reason defaults to None and method to OnePass. The path is fixed so that cases which name the
// file can expect it literally.
EraseReport Report(EraseOutcome outcome, EraseReason reason = EraseReason::None,
                   EraseMethod method = EraseMethod::OnePass)
{
    EraseReport report;
    report.method = method;
    report.outcome = outcome;
    report.reason = reason;
    report.path = "/home/moi/lettre.txt";
    return report;
}

// Takes the report by value and returns the changed copy, so it can wrap a Report(...) call
// inline.
EraseReport WithError(EraseReport report, int errorNumber)
{
    report.errorNumber = errorNumber;
    return report;
}

// fileType takes st_mode type bits such as S_IFDIR; each value picks the noun that ends the
// NotRegularFile sentence.
EraseReport WithType(mode_t type)
{
    EraseReport report = Report(EraseOutcome::NotRegularFile);
    report.fileType = type;
    return report;
}

// An Erased report whose file ended under a different final name; both reasons that use it expect
// that name in the sentence.
EraseReport UnderName(EraseReason reason)
{
    EraseReport report = Report(EraseOutcome::Erased, reason, EraseMethod::Schneier);
    report.finalName = "0a1b";
    return report;
}

class EraseText : public ::testing::TestWithParam<EraseRow>
{
};

TEST_P(EraseText, IsTheShreddersSentence)
{
    EXPECT_EQ(DescribeErase(GetParam().report), GetParam().expected);
}

// The three NotFound rows show that this sentence depends on the erase method, while the other
// outcomes use OnePass. "Failed" with EACCES ends with the system error sentence that names the
// path. "FolderKeepsFile" with EROFS ends with the brief form, which has no path.
INSTANTIATE_TEST_SUITE_P(
    Reports, EraseText,
    ::testing::Values(
        EraseRow{"Erased", Report(EraseOutcome::Erased), "Fichier effacé avec succès."},
        EraseRow{"OnePassNotFound", Report(EraseOutcome::NotFound), "Fichier non trouvé."},
        EraseRow{"DoDNotFound", Report(EraseOutcome::NotFound, {}, EraseMethod::DoD),
                 "Fichier introuvable."},
        EraseRow{"SchneierNotFound", Report(EraseOutcome::NotFound, {}, EraseMethod::Schneier),
                 "Le fichier spécifié n'existe pas."},
        EraseRow{"VerificationFailed", Report(EraseOutcome::VerificationFailed),
                 "Échec de la vérification après l'écrasement."},
        EraseRow{"Failed", WithError(Report(EraseOutcome::Failed), EACCES),
                 "Une erreur est survenue : permission refusée pour « /home/moi/lettre.txt »."},
        EraseRow{"Cancelled", Report(EraseOutcome::Cancelled),
                 "Effacement annulé : le fichier est resté en place sous son nom, écrasé en "
                 "partie seulement."},
        EraseRow{"Folder", WithType(S_IFDIR),
                 "Seul un fichier ordinaire peut être effacé ; cet élément est un dossier."},
        EraseRow{"Device", WithType(S_IFCHR),
                 "Seul un fichier ordinaire peut être effacé ; cet élément est un périphérique."},
        EraseRow{"Fifo", WithType(S_IFIFO),
                 "Seul un fichier ordinaire peut être effacé ; cet élément est un tube nommé."},
        EraseRow{"Socket", WithType(S_IFSOCK),
                 "Seul un fichier ordinaire peut être effacé ; cet élément est une socket."},
        EraseRow{"OtherNames", Report(EraseOutcome::Refused, EraseReason::OtherNames),
                 "Effacement refusé, rien n'a été écrit : ce fichier porte d'autres noms (liens "
                 "physiques) ; l'effacer sous un seul nom laisserait son contenu lisible sous "
                 "les autres."},
        EraseRow{"FolderKeepsFile",
                 WithError(Report(EraseOutcome::Refused, EraseReason::FolderKeepsFile), EROFS),
                 "Effacement refusé, rien n'a été écrit : le fichier ne pourrait pas être "
                 "supprimé de son dossier. le système de fichiers est en lecture seule."},
        EraseRow{"NameChanged", Report(EraseOutcome::Interrupted, EraseReason::NameChanged),
                 "Effacement arrêté : le nom du fichier ne mène plus au fichier écrasé. Rien n'a "
                 "été supprimé."},
        EraseRow{"SizeChanged", Report(EraseOutcome::Interrupted, EraseReason::SizeChanged),
                 "Effacement incomplet : la taille du fichier a changé pendant l'écrasement. Le "
                 "fichier est resté en place."},
        EraseRow{"OriginalNameTaken", UnderName(EraseReason::OriginalNameTaken),
                 "Fichier effacé avec succès sous le nom 0a1b : un autre fichier a pris son nom "
                 "d'origine pendant l'effacement et n'a pas été touché."},
        EraseRow{"RandomNamesTaken", UnderName(EraseReason::RandomNamesTaken),
                 "Fichier effacé avec succès sous le nom 0a1b : les renommages ont été arrêtés, "
                 "les noms tirés au hasard étant déjà pris."}),
    RowName());

// None yields an empty string. For the three refusals in the loop, only the shared ending is
// checked.
TEST(WriteRefusalText, EveryRefusalHasItsSentenceAndNoneHasNone)
{
    EXPECT_EQ(DescribeWriteRefusal(WriteRefusal::None), "");
    EXPECT_EQ(DescribeWriteRefusal(WriteRefusal::ReadOnly),
              "Ce fichier est en lecture seule : il n'a pas été modifié.");
    EXPECT_EQ(DescribeWriteRefusal(WriteRefusal::ChangedMeanwhile),
              "Un autre programme a modifié ce fichier pendant l'opération : il n'a pas été "
              "remplacé et reste tel que cet autre programme l'a laissé.");
    for (const WriteRefusal refusal :
         {WriteRefusal::OtherNames, WriteRefusal::AccessNotKept, WriteRefusal::NotRegularFile}) {
        const std::string text = DescribeWriteRefusal(refusal);
        EXPECT_TRUE(text.ends_with("n'a pas été modifié.")) << text;
    }
}

// Builds a PlainText import result carrying only the failure, the system error number and, for
// NotRegularFile, the st_mode type bits of the other item.
sources::ImportedCover Failed(sources::ImportFailure failure, int errorNumber = 0,
                              mode_t otherType = 0)
{
    sources::ImportedCover imported;
    imported.kind = sources::CoverFileKind::PlainText;
    imported.failure = failure;
    imported.systemError = errorNumber;
    imported.otherType = otherType;
    return imported;
}

TEST(ImportText, EachFailureHasTheImportsSentence)
{
    using sources::ImportFailure;
    EXPECT_EQ(DescribeImportFailure(Failed(ImportFailure::None)), "");
    // Only the read error is given the path; it comes back inside the system error sentence.
    EXPECT_EQ(DescribeImportFailure(Failed(ImportFailure::ReadError, EACCES), "/tmp/a.txt"),
              "Erreur lors de la lecture du fichier : permission refusée pour « /tmp/a.txt ».");
    EXPECT_EQ(DescribeImportFailure(Failed(ImportFailure::NotRegularFile, 0, S_IFIFO)),
              "Seul un fichier ordinaire peut être importé ; cet élément est un tube nommé.");
    EXPECT_EQ(DescribeImportFailure(Failed(ImportFailure::NotRegularFile, 0, S_IFCHR)),
              "Seul un fichier ordinaire peut être importé ; cet élément est un périphérique.");
    EXPECT_EQ(DescribeImportFailure(Failed(ImportFailure::TooLarge)),
              "Ce fichier est trop volumineux : l'import accepte au plus 100 Mo.");
    // The argument holds "%1" yet comes out unchanged, so text put in for a placeholder is not
    // expanded again.
    EXPECT_EQ(DescribeMenuUnsupported("%1.png"),
              "Type de fichier non supporté pour « %1.png ». Veuillez sélectionner un fichier "
              ".txt ou .rtf.");
}

TEST(Fill, ReplacesNumberedPlaceholdersOnceAndLeavesOthers)
{
    // The number after % picks the argument: %2 takes the second ("deux"), whatever order the
    // placeholders appear in.
    EXPECT_EQ(Fill("« %2 » puis « %1 »", {"un", "deux"}), "« deux » puis « un »");
    // An argument's own placeholder is not replaced again; a missing one stays.
    EXPECT_EQ(Fill("%1 et %3", {"%2", "b"}), "%2 et %3");
    // A % with no digit after it is left as it is.
    EXPECT_EQ(Fill("100 %", {"x"}), "100 %");
}

// Ignores the context and appends " !", so the test can see that text went through the translator.
std::string Shouting(const char* /*context*/, const char* text)
{
    return std::string(text) + " !";
}

TEST(Fill, GoesThroughTheTranslatorTheWindowSets)
{
    // The translator is reset before any expectation runs, so a failed check cannot leave it
    // installed for later tests.
    SetTranslator(&Shouting);
    const std::string translated = DescribeErase(Report(EraseOutcome::Erased));
    SetTranslator(nullptr);

    EXPECT_EQ(translated, "Fichier effacé avec succès. !");
    // With the translator removed, the same report gives the untranslated sentence again.
    EXPECT_EQ(DescribeErase(Report(EraseOutcome::Erased)), "Fichier effacé avec succès.");
}

} // namespace
} // namespace ombrelis::errors
