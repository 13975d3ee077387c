#include "errors/SystemErrorText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>

namespace ombrelis::errors {

namespace {

// Lower-case first letters: every text follows a prefix ending in " : ".
constexpr std::array kRows{
    SystemErrorRow{EACCES, "permission refusée", "permission refusée pour « @ »"},
    SystemErrorRow{EPERM, "opération non permise", "opération non permise sur « @ »"},
    SystemErrorRow{ENOENT, "le fichier ou le dossier n'existe pas", "« @ » n'existe pas"},
    SystemErrorRow{ENOTDIR, "un élément du chemin n'est pas un dossier",
                   "un élément du chemin de « @ » n'est pas un dossier"},
    SystemErrorRow{EISDIR, "c'est un dossier", "« @ » est un dossier"},
    SystemErrorRow{EROFS, "le système de fichiers est en lecture seule",
                   "« @ » est sur un système de fichiers en lecture seule"},
    SystemErrorRow{ENOSPC, "il n'y a plus de place sur le disque",
                   "il n'y a plus de place sur le disque de « @ »"},
    SystemErrorRow{EDQUOT, "le quota d'espace disque est dépassé",
                   "le quota d'espace disque est dépassé pour « @ »"},
    SystemErrorRow{EFBIG, "le fichier dépasse la taille permise",
                   "« @ » dépasse la taille de fichier permise"},
    SystemErrorRow{EOVERFLOW, "le fichier est trop volumineux",
                   "« @ » est trop volumineux pour être lu"},
    SystemErrorRow{EIO, "erreur d'entrée-sortie sur le disque",
                   "erreur d'entrée-sortie sur le disque de « @ »"},
    SystemErrorRow{EEXIST, "un fichier porte déjà ce nom", "« @ » existe déjà"},
    SystemErrorRow{EBUSY, "le fichier est en cours d'utilisation",
                   "« @ » est en cours d'utilisation"},
    SystemErrorRow{ETXTBSY, "le fichier est en cours d'utilisation",
                   "« @ » est en cours d'utilisation"},
    SystemErrorRow{ELOOP, "trop de liens symboliques", "trop de liens symboliques vers « @ »"},
    SystemErrorRow{ENAMETOOLONG, "le nom est trop long", "le nom « @ » est trop long"},
    SystemErrorRow{EMFILE, "trop de fichiers sont ouverts",
                   "trop de fichiers sont ouverts pour ouvrir « @ »"},
    SystemErrorRow{ENFILE, "trop de fichiers sont ouverts",
                   "trop de fichiers sont ouverts pour ouvrir « @ »"},
    SystemErrorRow{ENOMEM, "la mémoire manque", "la mémoire manque pour traiter « @ »"},
    SystemErrorRow{ENXIO, "le périphérique n'est pas disponible",
                   "le périphérique de « @ » n'est pas disponible"},
    SystemErrorRow{ENODEV, "le périphérique n'est pas disponible",
                   "le périphérique de « @ » n'est pas disponible"},
    SystemErrorRow{EXDEV, "le déplacement entre deux systèmes de fichiers est impossible",
                   "le déplacement de « @ » entre deux systèmes de fichiers est impossible"},
    SystemErrorRow{EINVAL, "opération refusée par le système de fichiers",
                   "opération refusée par le système de fichiers sur « @ »"},
    SystemErrorRow{EBADF, "le fichier n'est plus ouvert", "« @ » n'est plus ouvert"},
    SystemErrorRow{EINTR, "l'opération a été interrompue",
                   "l'opération sur « @ » a été interrompue"},
};

std::string Named(std::string_view pattern, std::string_view name)
{
    std::string text;
    text.reserve(pattern.size() + name.size());
    for (const char character : pattern) {
        if (character == kNamePlaceholder) {
            text.append(name);
        } else {
            text.push_back(character);
        }
    }
    return text;
}

} // namespace

std::span<const SystemErrorRow> SystemErrorTable()
{
    return kRows;
}

std::string DescribeSystemError(int errorNumber, std::string_view name)
{
    const auto* row = std::find_if(kRows.begin(), kRows.end(), [errorNumber](const auto& entry) {
        return entry.errorNumber == errorNumber;
    });
    if (row == kRows.end()) {
        const std::string number = std::to_string(errorNumber);
        if (name.empty()) {
            return "erreur du système n° " + number + ".";
        }
        return "erreur du système n° " + number + " sur « " + std::string(name) + " ».";
    }
    return (name.empty() ? std::string(row->brief) : Named(row->named, name)) + ".";
}

std::string DescribeFileKind(mode_t mode)
{
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "un dossier.";
    }
    if (S_ISBLK(mode) || S_ISCHR(mode)) {
        return "un périphérique.";
    }
    if (S_ISFIFO(mode)) {
        return "un tube nommé.";
    }
    if (S_ISSOCK(mode)) {
        return "une socket.";
    }
    return "un élément spécial.";
}

} // namespace ombrelis::errors
