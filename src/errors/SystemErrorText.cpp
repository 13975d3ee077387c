/*
 * Maps errno values to French sentences that follow a prefix ending in " : ", each row holding a
 * brief form and a form naming the file. DescribeSystemError searches the table, picks the named
 * form when a name is given, fills it through Fill so the active translator applies, and adds the
 * final full stop. An errno absent from the table gets a numbered fallback sentence instead.
 * SystemErrorTable exposes the same rows read-only. Several errors share wording: EBUSY and
 * ETXTBSY, EMFILE and ENFILE, ENXIO and ENODEV.
 */
#include "errors/SystemErrorText.h"

#include "errors/Translatable.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace ombrelis::errors {

namespace {

// An errno the table lacks.
constexpr char kUnknownError[] = QT_TRANSLATE_NOOP("ombrelis::errors", "erreur du système n° %1.");
// Both fallbacks carry their own full stop, so DescribeSystemError returns them as filled, without
// adding one as it does for the rows.
constexpr char kUnknownErrorNamed[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "erreur du système n° %1 sur « %2 ».");

// Lower-case first letters: every text follows a prefix ending in " : ".
// The rows go without their final full stop, which DescribeSystemError adds.
constexpr std::array kRows{
    SystemErrorRow{EACCES, QT_TRANSLATE_NOOP("ombrelis::errors", "permission refusée"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "permission refusée pour « %1 »")},
    SystemErrorRow{EPERM, QT_TRANSLATE_NOOP("ombrelis::errors", "opération non permise"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "opération non permise sur « %1 »")},
    SystemErrorRow{ENOENT,
                   QT_TRANSLATE_NOOP("ombrelis::errors", "le fichier ou le dossier n'existe pas"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » n'existe pas")},
    SystemErrorRow{
        ENOTDIR, QT_TRANSLATE_NOOP("ombrelis::errors", "un élément du chemin n'est pas un dossier"),
        QT_TRANSLATE_NOOP("ombrelis::errors",
                          "un élément du chemin de « %1 » n'est pas un dossier")},
    SystemErrorRow{EISDIR, QT_TRANSLATE_NOOP("ombrelis::errors", "c'est un dossier"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » est un dossier")},
    SystemErrorRow{
        EROFS, QT_TRANSLATE_NOOP("ombrelis::errors", "le système de fichiers est en lecture seule"),
        QT_TRANSLATE_NOOP("ombrelis::errors",
                          "« %1 » est sur un système de fichiers en lecture seule")},
    SystemErrorRow{
        ENOSPC, QT_TRANSLATE_NOOP("ombrelis::errors", "il n'y a plus de place sur le disque"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "il n'y a plus de place sur le disque de « %1 »")},
    SystemErrorRow{
        EDQUOT, QT_TRANSLATE_NOOP("ombrelis::errors", "le quota d'espace disque est dépassé"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "le quota d'espace disque est dépassé pour « %1 »")},
    SystemErrorRow{
        EFBIG, QT_TRANSLATE_NOOP("ombrelis::errors", "le fichier dépasse la taille permise"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » dépasse la taille de fichier permise")},
    SystemErrorRow{
        EOVERFLOW, QT_TRANSLATE_NOOP("ombrelis::errors", "le fichier est trop volumineux"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » est trop volumineux pour être lu")},
    SystemErrorRow{
        EIO, QT_TRANSLATE_NOOP("ombrelis::errors", "erreur d'entrée-sortie sur le disque"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "erreur d'entrée-sortie sur le disque de « %1 »")},
    SystemErrorRow{EEXIST, QT_TRANSLATE_NOOP("ombrelis::errors", "un fichier porte déjà ce nom"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » existe déjà")},
    SystemErrorRow{EBUSY,
                   QT_TRANSLATE_NOOP("ombrelis::errors", "le fichier est en cours d'utilisation"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » est en cours d'utilisation")},
    SystemErrorRow{ETXTBSY,
                   QT_TRANSLATE_NOOP("ombrelis::errors", "le fichier est en cours d'utilisation"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » est en cours d'utilisation")},
    SystemErrorRow{ELOOP, QT_TRANSLATE_NOOP("ombrelis::errors", "trop de liens symboliques"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "trop de liens symboliques vers « %1 »")},
    SystemErrorRow{ENAMETOOLONG, QT_TRANSLATE_NOOP("ombrelis::errors", "le nom est trop long"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "le nom « %1 » est trop long")},
    SystemErrorRow{
        EMFILE, QT_TRANSLATE_NOOP("ombrelis::errors", "trop de fichiers sont ouverts"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "trop de fichiers sont ouverts pour ouvrir « %1 »")},
    SystemErrorRow{
        ENFILE, QT_TRANSLATE_NOOP("ombrelis::errors", "trop de fichiers sont ouverts"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "trop de fichiers sont ouverts pour ouvrir « %1 »")},
    SystemErrorRow{ENOMEM, QT_TRANSLATE_NOOP("ombrelis::errors", "la mémoire manque"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "la mémoire manque pour traiter « %1 »")},
    SystemErrorRow{
        ENXIO, QT_TRANSLATE_NOOP("ombrelis::errors", "le périphérique n'est pas disponible"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "le périphérique de « %1 » n'est pas disponible")},
    SystemErrorRow{
        ENODEV, QT_TRANSLATE_NOOP("ombrelis::errors", "le périphérique n'est pas disponible"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "le périphérique de « %1 » n'est pas disponible")},
    SystemErrorRow{
        EXDEV,
        QT_TRANSLATE_NOOP("ombrelis::errors",
                          "le déplacement entre deux systèmes de fichiers est impossible"),
        QT_TRANSLATE_NOOP(
            "ombrelis::errors",
            "le déplacement de « %1 » entre deux systèmes de fichiers est impossible")},
    SystemErrorRow{
        EINVAL,
        QT_TRANSLATE_NOOP("ombrelis::errors", "opération refusée par le système de fichiers"),
        QT_TRANSLATE_NOOP("ombrelis::errors",
                          "opération refusée par le système de fichiers sur « %1 »")},
    SystemErrorRow{EBADF, QT_TRANSLATE_NOOP("ombrelis::errors", "le fichier n'est plus ouvert"),
                   QT_TRANSLATE_NOOP("ombrelis::errors", "« %1 » n'est plus ouvert")},
    SystemErrorRow{
        EINTR, QT_TRANSLATE_NOOP("ombrelis::errors", "l'opération a été interrompue"),
        QT_TRANSLATE_NOOP("ombrelis::errors", "l'opération sur « %1 » a été interrompue")},
};

} // namespace

// The span views the static table, so it stays valid for the whole run and lists every row in
// table order.
std::span<const SystemErrorRow> SystemErrorTable()
{
    // The std::array converts to the span implicitly, without copying the rows.
    return kRows;
}

// Every errorNumber, known or not, yields a sentence; the name is inserted as given, and only the
// pattern goes through the translator.
std::string DescribeSystemError(int errorNumber, std::string_view name)
{
    // A linear search over the table's 25 rows: the first row whose errorNumber matches wins, so a
    // row added later for an errno already present would never be reached.
    const auto* row = std::find_if(kRows.begin(), kRows.end(), [errorNumber](const auto& entry) {
        return entry.errorNumber == errorNumber;
    });
    // When a row is found, the brief form is used for an empty name and has no placeholder to
    // fill, while the named form takes the name as %1; e.g. ENOENT with "notes.rtf" gives "«
    // notes.rtf » n'existe pas.".
    if (row == kRows.end()) {
        // to_string keeps the sign, so a negative number reads with its minus in the fallback
        // sentence.
        const std::string number = std::to_string(errorNumber);
        // An empty name selects the brief fallback: a number the table lacks, say 9999, gives
        // "erreur du système n° 9999.".
        if (name.empty()) {
            return Fill(kUnknownError, {number});
        }
        // The number fills %1 and the name %2, in that order: 9999 and "a.txt" give "erreur du
        // système n° 9999 sur « a.txt ».".
        return Fill(kUnknownErrorNamed, {number, name});
    }
    // The rows' texts are literals, so their views end with a null character.
    return Fill(name.empty() ? row->brief.data() : row->named.data(), {name}) + ".";
}

} // namespace ombrelis::errors
