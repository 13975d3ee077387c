#pragma once

// Destroys one file: overwrites its bytes in place with one of three methods,
// then deletes it, and hands the outcome as a value (EraseReport) to a sink;
// the window and the command line put it into words.
//
// Threading: every entry point runs wholly on the calling thread (a worker
// thread in the window) and keeps no state between calls. The sink and the
// monitor are called on that same thread. CancelRequested() is polled after
// each block written or read (at most 1 MiB) and between renames; a cancelled
// erase stops there, leaves the file in place under its own name, overwritten
// so far (what was written is synced), and returns EraseOutcome::Cancelled.
//
// Reports: each call sends exactly one report to the sink, after all its work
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
#include <sys/types.h>

namespace ombrelis::filetools {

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

// What made an erase end as it did, beyond its outcome.
enum class EraseReason
{
    None,
    // Refused: the file has other names (hard links).
    OtherNames,
    // Refused: its folder would not let it be deleted (errorNumber says why).
    FolderKeepsFile,
    // Interrupted: the name no longer leads to the file overwritten.
    NameChanged,
    // Interrupted: the file's size changed while it was overwritten.
    SizeChanged,
    // Erased, but under `finalName`: another file took the original name.
    OriginalNameTaken,
    // Erased, but under `finalName`: every random name drawn was taken.
    RandomNamesTaken,
};

// The outcome of one erase as a value; no sentence.
struct EraseReport
{
    EraseMethod method = EraseMethod::OnePass;
    EraseOutcome outcome = EraseOutcome::Failed;
    EraseReason reason = EraseReason::None;
    // The errno of a Failed erase or of FolderKeepsFile; 0 otherwise.
    int errorNumber = 0;
    // The file as the caller named it.
    std::string path;
    // NotRegularFile: the type bits (S_IFMT) of what the path leads to.
    mode_t fileType = 0;
    // OriginalNameTaken, RandomNamesTaken: the name the file was deleted under.
    std::string finalName;
};

// Where the outcome goes (a message box in the window, a line in the terminal).
class EraseReportSink
{
public:
    virtual ~EraseReportSink() = default;

    virtual void Receive(const EraseReport& report) = 0;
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
    EraseReportSink* reports = nullptr;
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
// or one with no file behind it is NotFound. Should a file take the original
// name while the file is renamed, the file is deleted under the name it has
// then, and the report says so (OriginalNameTaken).
EraseOutcome SecureEraseFile(const std::filesystem::path& file, const EraseOptions& options = {});

// Calls the entry point of `method`.
EraseOutcome EraseWith(EraseMethod method, const std::filesystem::path& file,
                       const EraseOptions& options = {});

// The name given to the file at each of the thirty renames: 20 bytes as 40
// lower-case hexadecimal digits.
std::string RandomFileName(const std::array<std::uint8_t, 20>& bytes);

} // namespace ombrelis::filetools
