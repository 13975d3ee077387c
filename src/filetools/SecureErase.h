#pragma once

// Destroys one file: overwrites its bytes in place with one of three methods,
// then deletes it, and tells the user the outcome through a message sink.
//
// Threading: every entry point runs wholly on the calling thread (a worker
// thread in the window) and keeps no state between calls. The sink and the
// monitor are called on that same thread. CancelRequested() is polled after
// each block written or read (at most 1 MiB) and between renames; a cancelled
// erase stops there, leaves the file in place under its own name, overwritten
// so far (what was written is synced), sends kEraseCancelledMessage and returns
// EraseOutcome::Cancelled.
//
// Messages: each call sends exactly one message to the sink, after all its work
// on the file. No exception leaves an entry point.
//
// The file is opened once and every step acts on that open file. Before each
// rename and before the deletion the engine checks that the name still leads
// to the file it overwrote (device and inode); a file with other names (hard
// links) or in a folder that would not let it be deleted is refused before the
// first byte is written.

#include "filetools/ByteGenerator.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ombrelis::filetools {

inline constexpr std::string_view kOnePassNotFoundMessage = "Fichier non trouvé.";
inline constexpr std::string_view kDoDNotFoundMessage = "Fichier introuvable.";
inline constexpr std::string_view kErasedMessage = "Fichier effacé avec succès.";
inline constexpr std::string_view kVerificationFailedMessage =
    "Échec de la vérification après l'écrasement.";
// Followed by the system's description of the error.
inline constexpr std::string_view kErrorMessagePrefix = "Une erreur est survenue : ";
// SecureEraseFile's word for a missing file.
inline constexpr std::string_view kMissingFileMessage = "Le fichier spécifié n'existe pas.";
inline constexpr std::string_view kEraseCancelledMessage =
    "Effacement annulé : le fichier est resté en place sous son nom, écrasé en partie "
    "seulement.";
// Followed by what the path designates ("un dossier.", "un tube nommé."...).
inline constexpr std::string_view kNotRegularFilePrefix =
    "Seul un fichier ordinaire peut être effacé ; cet élément est ";
inline constexpr std::string_view kOtherNamesMessage =
    "Effacement refusé, rien n'a été écrit : ce fichier porte d'autres noms (liens physiques) ; "
    "l'effacer sous un seul nom laisserait son contenu lisible sous les autres.";
// Followed by the reason (DescribeError).
inline constexpr std::string_view kFolderRefusalPrefix =
    "Effacement refusé, rien n'a été écrit : le fichier ne pourrait pas être supprimé de son "
    "dossier. ";
inline constexpr std::string_view kNameChangedMessage =
    "Effacement arrêté : le nom du fichier ne mène plus au fichier écrasé. Rien n'a été "
    "supprimé.";
inline constexpr std::string_view kSizeChangedMessage =
    "Effacement incomplet : la taille du fichier a changé pendant l'écrasement. Le fichier est "
    "resté en place.";
// A Schneier erase whose renames were stopped by a name clash: the prefix, the
// name the file had when it was deleted, " : " and one of the two reasons.
inline constexpr std::string_view kErasedUnderNamePrefix =
    "Fichier effacé avec succès sous le nom ";
inline constexpr std::string_view kOriginalNameTakenReason =
    "un autre fichier a pris son nom d'origine pendant l'effacement et n'a pas été touché.";
inline constexpr std::string_view kRandomNamesTakenReason =
    "les renommages ont été arrêtés, les noms tirés au hasard étant déjà pris.";

enum class EraseMethod
{
    OnePass,  // SecureDeleteSSD
    DoD,      // DoDSecureDelete7Passes
    Schneier, // SecureEraseFile
};

enum class EraseOutcome
{
    Erased,
    NotFound,
    // DoD only: the file stays, overwritten.
    VerificationFailed,
    // A directory, device, FIFO or socket: left alone.
    NotRegularFile,
    // A file with other names, or one its folder would not let go: untouched.
    Refused,
    // The name stopped leading to the file, or its size changed: the erase
    // stopped there and nothing was deleted.
    Interrupted,
    // An I/O error: the file stays as far as the method got.
    Failed,
    Cancelled,
};

enum class EraseStage
{
    Overwriting,
    Verifying,
    Renaming,
};

struct EraseProgress
{
    EraseMethod method = EraseMethod::OnePass;
    EraseStage stage = EraseStage::Overwriting;
    // Overwriting: the pass, 1..passCount. Renaming: the rename, 1..31 (the
    // 31st gives the file its name back). Verifying: 0.
    int step = 0;
    // 1 for the one-pass method, 7 for the others.
    int passCount = 1;
    // How much of this stage is done, 0 to 1.
    double fraction = 0.0;
};

// Where the user is told the outcome (a message box in the window).
class EraseMessageSink
{
public:
    virtual ~EraseMessageSink() = default;

    // `text` is UTF-8 French, ready to show.
    virtual void ShowMessage(std::string_view text) = 0;
};

// Progress and cancellation, for a caller that watches the erase.
class EraseMonitor
{
public:
    virtual ~EraseMonitor() = default;

    virtual void ReportProgress(const EraseProgress& progress) = 0;
    // Must be cheap and safe to call from the erasing thread (an atomic flag).
    virtual bool CancelRequested() = 0;
};

// Observation and fault points for tests; the application passes none.
class EraseProbe
{
public:
    virtual ~EraseProbe() = default;

    // Before each write to the file; a non-zero errno makes that write fail.
    virtual int WriteFault(int /*pass*/, std::int64_t /*offset*/) { return 0; }
    // After pass `pass` reached the device, before the next one starts.
    virtual void PassDone(int /*pass*/, const std::filesystem::path& /*file*/) {}
    // After each rename of the Schneier method.
    virtual void Renamed(const std::filesystem::path& /*from*/, const std::filesystem::path& /*to*/)
    {
    }
    // Just before the file is deleted.
    virtual void BeforeDelete(const std::filesystem::path& /*file*/) {}
};

struct EraseOptions
{
    EraseMessageSink* messages = nullptr;
    EraseMonitor* monitor = nullptr;
    // The overwrite bytes; a fresh ChaCha20 keystream keyed from the kernel
    // when null. Every random pass of a call continues the same stream.
    ByteGenerator* generator = nullptr;
    // The 20 bytes behind each random name; the kernel's random source when empty.
    std::function<std::array<std::uint8_t, 20>()> nameBytes;
    EraseProbe* probe = nullptr;
};

// One random pass, then deletion. Symbolic links in `path` are followed
// by the kernel, with the protections it applies (FolderEntry.h).
EraseOutcome SecureDeleteSSD(const std::filesystem::path& path, const EraseOptions& options = {});

// Passes 00, FF, random, 00, 00, FF, random, a read-back of the last random
// pass from the device, then deletion if it matched.
EraseOutcome DoDSecureDelete7Passes(const std::filesystem::path& path,
                                    const EraseOptions& options = {});

// Passes 55, AA, random, AA, 55, random, random in blocks of 1024 bytes, thirty
// renames to random 40-hex-digit names and back, then deletion. An empty path
// or one with no file behind it is NotFound (kMissingFileMessage). Should a
// file take the original name while the file is renamed, the file is deleted
// under the name it has then, and the message says so.
EraseOutcome SecureEraseFile(const std::filesystem::path& file, const EraseOptions& options = {});

// Calls the entry point of `method`.
EraseOutcome EraseWith(EraseMethod method, const std::filesystem::path& file,
                       const EraseOptions& options = {});

// The name given to the file at each of the thirty renames: 20 bytes as 40
// lower-case hexadecimal digits.
std::string RandomFileName(const std::array<std::uint8_t, 20>& bytes);

// A French description of an errno without naming a file, for the messages
// after kErrorMessagePrefix (the engine itself names the file).
std::string DescribeError(int errorNumber);

} // namespace ombrelis::filetools
