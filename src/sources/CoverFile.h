#pragma once

// Reading a cover file (.txt or .rtf) into the text the import puts in the
// cover area. This layer says what happened as a value (ImportFailure, the
// errno); the window's sentences for it live in errors/FailureText.h.

#include "sources/RtfReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace ombrelis::sources {

enum class CoverFileKind
{
    PlainText,
    Rtf,
    Unsupported,
};

// By the name's last four characters, lower-cased: ".txt" or ".rtf". A name
// shorter than that is compared whole, so "txt" is refused.
CoverFileKind ClassifyCoverFile(std::string_view fileName);
CoverFileKind ClassifyCoverFile(const std::filesystem::path& path);

// The kind the first bytes of a file show, as the desktop's MIME database
// tells them: an RTF document starts with "{\rtf"; a plain text has no
// control character but tab, line feed and carriage return among its first
// kSniffedBytes bytes (the shared MIME-info rule, which Qt's database
// applies to a file that nothing else matches), an empty file included.
inline constexpr std::size_t kSniffedBytes = 128;
CoverFileKind SniffCoverFile(std::string_view firstBytes);

// By the name when it ends in .txt or .rtf, else by the file's first bytes.
// A file that cannot be read, or is not a regular file, is Unsupported.
CoverFileKind ClassifyCoverFileByContent(const std::filesystem::path& path);

enum class ImportFailure
{
    None,
    // Neither .txt nor .rtf.
    UnsupportedType,
    // The file does not exist.
    NotFound,
    // It exists but could not be opened or read: `systemError` says why.
    ReadError,
    // An .rtf file whose bytes are not an RTF document.
    NotRtf,
    // A .txt file that holds a NUL byte: an image, an archive or a program
    // under a text file's name, whose bytes would only fill the area with
    // garbage.
    NotText,
    // A device, FIFO or socket (also behind a link): never opened for reading.
    NotRegularFile,
    // Larger than the limit the caller gave.
    TooLarge,
};

struct ImportedCover
{
    CoverFileKind kind = CoverFileKind::Unsupported;
    ImportFailure failure = ImportFailure::None;
    // UTF-8. For a .txt file the whole decoded content, hidden payload
    // included (the caller splits a carrier); for an .rtf file its plain text,
    // possibly only the part read before the document was cut short.
    std::string text;
    // The errno of a read error (ReadError, NotFound); 0 otherwise.
    int systemError = 0;
    // NotRegularFile: the type bits (S_IFMT) of what the path leads to.
    mode_t otherType = 0;
    // What the RTF reader met; Truncated still comes with a usable text.
    RtfProblem rtfProblem = RtfProblem::None;

    bool Succeeded() const { return failure == ImportFailure::None; }
};

// The window's limit on the size of an imported file.
inline constexpr std::uint64_t kCoverFileLimit = std::uint64_t{100} << 20;

// Reads `path` as the import would: the kind by its name, the bytes in one
// read, then the text decoding or the RTF reader. Only a regular file is read
// (a link is followed to one): the type is checked before opening, the open
// never waits (a FIFO), and the type is checked again on the opened file. A
// file above `limit` bytes is refused, also one that grows past it.
ImportedCover ImportCoverFile(const std::filesystem::path& path, std::uint64_t limit = UINT64_MAX);
// The same, read as a file of `kind`, whatever its name.
ImportedCover ImportCoverFile(const std::filesystem::path& path, CoverFileKind kind,
                              std::uint64_t limit = UINT64_MAX);

// The cover a .txt file gives (its text, decoded as ImportCoverFile does, up
// to the first payload character), handed to `write` piece by piece: memory
// stays within a block or two whatever the file's size. The same refusals as
// ImportCoverFile without a limit; `text` stays empty. Stops early when
// `write` returns false.
ImportedCover StreamTextCover(const std::filesystem::path& path,
                              const std::function<bool(std::string_view)>& write);

} // namespace ombrelis::sources
