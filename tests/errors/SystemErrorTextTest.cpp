/*
 * Checks that DescribeSystemError turns errno values into French sentences. Each sentence names
 * the file when a path is given and uses a brief form without one. It must never contain the
 * English strerror text. The parameter rows fix the named sentence for common errors. The table
 * test walks every row of SystemErrorTable and checks that each errno appears once and that the
 * two forms agree. Errors missing from the table fall back to a sentence that gives the errno
 * value.
 */
#include "errors/SystemErrorText.h"

#include "RowName.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace ombrelis::errors {
namespace {

struct ErrorRow
{
    const char* name;
    int errorNumber;
    // For the file "/home/moi/message.txt".
    std::string expected;

    friend void PrintTo(const ErrorRow& row, std::ostream* out) { *out << row.name; }
};

// The path every parameter row expects to see in its sentence.
const std::string kFile = "/home/moi/message.txt";

class SystemErrorText : public ::testing::TestWithParam<ErrorRow>
{
};

TEST_P(SystemErrorText, NamesTheFileInFrench)
{
    const ErrorRow& row = GetParam();
    const std::string text = DescribeSystemError(row.errorNumber, kFile);
    EXPECT_EQ(text, row.expected);
    // The English text from strerror for the same errno must not appear anywhere in the French
    // sentence.
    EXPECT_EQ(text.find(std::strerror(row.errorNumber)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Errno, SystemErrorText,
    ::testing::Values(
        ErrorRow{"Permission", EACCES, "permission refusée pour « /home/moi/message.txt »."},
        ErrorRow{"NotPermitted", EPERM, "opération non permise sur « /home/moi/message.txt »."},
        ErrorRow{"Missing", ENOENT, "« /home/moi/message.txt » n'existe pas."},
        ErrorRow{"NotAFolder", ENOTDIR,
                 "un élément du chemin de « /home/moi/message.txt » n'est pas un dossier."},
        ErrorRow{"IsAFolder", EISDIR, "« /home/moi/message.txt » est un dossier."},
        ErrorRow{"ReadOnly", EROFS,
                 "« /home/moi/message.txt » est sur un système de fichiers en lecture seule."},
        ErrorRow{"DiskFull", ENOSPC,
                 "il n'y a plus de place sur le disque de « /home/moi/message.txt »."},
        ErrorRow{"Quota", EDQUOT,
                 "le quota d'espace disque est dépassé pour « /home/moi/message.txt »."},
        ErrorRow{"SizeLimit", EFBIG,
                 "« /home/moi/message.txt » dépasse la taille de fichier permise."},
        ErrorRow{"TooLarge", EOVERFLOW,
                 "« /home/moi/message.txt » est trop volumineux pour être lu."},
        ErrorRow{"InputOutput", EIO,
                 "erreur d'entrée-sortie sur le disque de « /home/moi/message.txt »."},
        ErrorRow{"Busy", ETXTBSY, "« /home/moi/message.txt » est en cours d'utilisation."},
        ErrorRow{"NameTooLong", ENAMETOOLONG, "le nom « /home/moi/message.txt » est trop long."},
        ErrorRow{"NoMemory", ENOMEM, "la mémoire manque pour traiter « /home/moi/message.txt »."},
        ErrorRow{"Unknown", EHOSTDOWN,
                 "erreur du système n° " + std::to_string(EHOSTDOWN) +
                     " sur « /home/moi/message.txt »."}),
    RowName{});

// Checks each row: its errno is new to the set, only the named form holds kNamePlaceholder, and
// the brief form plus "." is exactly the sentence given without a file name.
TEST(SystemErrorTable, EveryRowIsFrenchNamesItsSubjectAndAppearsOnce)
{
    std::set<int> seen;
    for (const SystemErrorRow& row : SystemErrorTable()) {
        SCOPED_TRACE(row.errorNumber);
        EXPECT_TRUE(seen.insert(row.errorNumber).second);
        EXPECT_NE(row.named.find(kNamePlaceholder), std::string_view::npos);
        EXPECT_EQ(row.brief.find(kNamePlaceholder), std::string_view::npos);
        const std::string english = std::strerror(row.errorNumber);
        EXPECT_EQ(DescribeSystemError(row.errorNumber, "x").find(english), std::string::npos);
        // Calling without a file name selects the brief form.
        EXPECT_EQ(DescribeSystemError(row.errorNumber), std::string(row.brief) + ".");
    }
}

TEST(SystemErrorTable, WithoutANameTheBriefFormIsUsed)
{
    EXPECT_EQ(DescribeSystemError(EROFS), "le système de fichiers est en lecture seule.");
    // EHOSTDOWN is not in the table, so the fallback gives the number even without a name.
    EXPECT_EQ(DescribeSystemError(EHOSTDOWN),
              "erreur du système n° " + std::to_string(EHOSTDOWN) + ".");
}

} // namespace
} // namespace ombrelis::errors
