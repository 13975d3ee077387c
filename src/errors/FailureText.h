#pragma once

// The window's sentences for the failures the core libraries report as values:
// one table, in French, each sentence marked for translation (Translatable.h).
// The libraries' headers give the values' types only; nothing here calls them.

#include "errors/Translatable.h"
#include "filetools/AtomicFile.h"
#include "filetools/SecureErase.h"
#include "sources/CoverFile.h"
#include "sources/RtfReader.h"

#include <string>
#include <string_view>

namespace ombrelis::errors {

// ---- The writer's refusals (WriteRefusal) -------------------------------------------

inline constexpr char kOtherNamesRefusal[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Ce fichier porte d'autres noms (liens physiques) : le modifier sous un "
                        "seul nom laisserait les autres inchangés. Il n'a pas été modifié.");
inline constexpr char kReadOnlyRefusal[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Ce fichier est en lecture seule : il n'a pas été modifié.");
inline constexpr char kAccessNotKeptRefusal[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Le propriétaire, le groupe, les droits d'accès ou les attributs étendus "
                        "de ce fichier ne peuvent pas être conservés : il n'a pas été modifié.");
inline constexpr char kNotRegularFileRefusal[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Ce n'est pas un fichier ordinaire (périphérique, tube nommé ou socket) : "
                        "il n'a pas été modifié.");
inline constexpr char kChangedMeanwhileRefusal[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Un autre programme a modifié ce fichier pendant l'opération : il n'a pas "
                        "été remplacé et reste tel que cet autre programme l'a laissé.");

// What the window says for a refusal; empty for None.
std::string DescribeWriteRefusal(filetools::WriteRefusal refusal);

// ---- The shredder (EraseReport) ------------------------------------------------------

inline constexpr char kOnePassNotFoundMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Fichier non trouvé.");
inline constexpr char kDoDNotFoundMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Fichier introuvable.");
inline constexpr char kMissingFileMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Le fichier spécifié n'existe pas.");
inline constexpr char kErasedMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Fichier effacé avec succès.");
inline constexpr char kVerificationFailedMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Échec de la vérification après l'écrasement.");
// %1: the system error, naming the file (DescribeSystemError).
inline constexpr char kEraseErrorMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Une erreur est survenue : %1");
inline constexpr char kEraseCancelledMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Effacement annulé : le fichier est resté en place sous son nom, écrasé "
                        "en partie seulement.");
inline constexpr char kEraseFolderMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Seul un fichier ordinaire peut être effacé ; cet élément est un dossier.");
inline constexpr char kEraseDeviceMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors",
    "Seul un fichier ordinaire peut être effacé ; cet élément est un périphérique.");
inline constexpr char kEraseFifoMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors",
    "Seul un fichier ordinaire peut être effacé ; cet élément est un tube nommé.");
inline constexpr char kEraseSocketMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Seul un fichier ordinaire peut être effacé ; cet élément est une socket.");
inline constexpr char kEraseSpecialMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Seul un fichier ordinaire peut être effacé ; cet élément est un élément "
                        "spécial.");
inline constexpr char kOtherNamesMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Effacement refusé, rien n'a été écrit : ce fichier porte d'autres noms "
                        "(liens physiques) ; l'effacer sous un seul nom laisserait son contenu "
                        "lisible sous les autres.");
// %1: why, without naming the file ("permission refusée.").
inline constexpr char kFolderRefusalMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Effacement refusé, rien n'a été écrit : le fichier ne pourrait pas être "
                        "supprimé de son dossier. %1");
inline constexpr char kNameChangedMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Effacement arrêté : le nom du fichier ne mène plus au fichier écrasé. "
                        "Rien n'a été supprimé.");
inline constexpr char kSizeChangedMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Effacement incomplet : la taille du fichier a changé pendant "
                        "l'écrasement. Le fichier est resté en place.");
// %1: the name the file was deleted under.
inline constexpr char kOriginalNameTakenMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Fichier effacé avec succès sous le nom %1 : un autre fichier a pris son "
                        "nom d'origine pendant l'effacement et n'a pas été touché.");
inline constexpr char kRandomNamesTakenMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Fichier effacé avec succès sous le nom %1 : les renommages ont été "
                        "arrêtés, les noms tirés au hasard étant déjà pris.");

// What the shredder window says for an erase's report.
std::string DescribeErase(const filetools::EraseReport& report);

// ---- The cover import (ImportFailure, RtfProblem) ---------------------------------

inline constexpr char kMessageNothingChosen[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Aucun fichier n'a été sélectionné.");
// %1: the file's name.
inline constexpr char kMenuUnsupportedMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors",
    "Type de fichier non supporté pour « %1 ». Veuillez sélectionner un fichier .txt ou .rtf.");
inline constexpr char kMessageDropUnsupported[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Seuls les fichiers texte (.txt) et RTF (.rtf) sont acceptés.");
inline constexpr char kMessageInvalidFile[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Fichier non valide ou non sélectionné.");
inline constexpr char kMessageTextNotFound[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Fichier introuvable.");
// %1: the system error, naming the file (DescribeSystemError).
inline constexpr char kMessageReadError[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Erreur lors de la lecture du fichier : %1");
inline constexpr char kMessageNotText[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Ce fichier ne contient pas de texte.");
inline constexpr char kImportDeviceMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors",
    "Seul un fichier ordinaire peut être importé ; cet élément est un périphérique.");
inline constexpr char kImportFifoMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors",
    "Seul un fichier ordinaire peut être importé ; cet élément est un tube nommé.");
inline constexpr char kImportSocketMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors",
                      "Seul un fichier ordinaire peut être importé ; cet élément est une socket.");
inline constexpr char kImportSpecialMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors",
    "Seul un fichier ordinaire peut être importé ; cet élément est un élément spécial.");
inline constexpr char kMessageTooLarge[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Ce fichier est trop volumineux : l'import accepte au plus 100 Mo.");
inline constexpr char kNotRtfMessage[] =
    QT_TRANSLATE_NOOP("ombrelis::errors", "Ce fichier n’est pas un document RTF.");
inline constexpr char kTruncatedRtfMessage[] = QT_TRANSLATE_NOOP(
    "ombrelis::errors", "Le document RTF est incomplet : seul son début a pu être lu.");

// The open command's refusal, naming the file (UTF-8): "Type de fichier non
// supporté pour « photo.png ». Veuillez sélectionner un fichier .txt ou .rtf."
std::string DescribeMenuUnsupported(std::string_view fileName);

// What the RTF reader met, in a sentence; empty for None.
std::string DescribeRtfProblem(sources::RtfProblem problem);

// The message a failed import shows, for the reader its kind selects (the
// drop and the menu word a refused type differently and say it themselves):
// .txt missing -> "Fichier introuvable.", .rtf missing -> "Fichier non valide
// ou non sélectionné.", a read error -> the system error naming `fileName`
// (UTF-8), not RTF -> a sentence saying so, not text -> kMessageNotText.
// Empty on success.
std::string DescribeImportFailure(const sources::ImportedCover& result,
                                  std::string_view fileName = {});

} // namespace ombrelis::errors
