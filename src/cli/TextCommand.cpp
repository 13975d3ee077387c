/*
 * Prints the text a cover import would produce. RunText streams plain-text files piece by piece to
 * standard output and imports every other kind whole. ImportFailed turns any import failure into a
 * complaint and an exit status.
 */
#include "cli/Commands.h"
#include "sources/CoverFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ombrelis::cli {
namespace {

// Returns kExitSuccess only for None. Every listed failure is complained about with the input's
// description and gives kExitFileError, as does a value outside the listed cases.
int ImportFailed(std::string_view input, const sources::ImportedCover& imported,
                 CommandContext& context)
{
    switch (imported.failure) {
    case sources::ImportFailure::None:
        return kExitSuccess;
    case sources::ImportFailure::UnsupportedType:
        context.Complain("cannot import " + Describe(input) +
                         ": the name does not end in .txt or .rtf");
        break;
    case sources::ImportFailure::NotFound:
    // A missing file and a read error share one message, completed by the system's reason.
    case sources::ImportFailure::ReadError:
        context.Complain("cannot read " + Describe(input) + ": " + imported.systemReason);
        break;
    case sources::ImportFailure::NotRtf:
        context.Complain("cannot import " + Describe(input) + ": not an RTF document");
        break;
    case sources::ImportFailure::NotRegularFile:
        context.Complain("cannot import " + Describe(input) +
                         ": not a regular file (a device, a FIFO or a socket)");
        break;
    case sources::ImportFailure::TooLarge:
        context.Complain("cannot import " + Describe(input) + ": the file is too large");
        break;
    case sources::ImportFailure::NotText:
        context.Complain("cannot import " + Describe(input) +
                         ": not a text file (it holds NUL bytes)");
        break;
    }
    return kExitFileError;
}

} // namespace

// What the import would put in the cover area, as it is: no line ending added.
int RunText(const Invocation& invocation, CommandContext& context)
{
    const std::filesystem::path path(invocation.input);
    // Only a file classified as plain text is streamed; every other kind goes through the
    // whole-file import below.
    if (sources::ClassifyCoverFile(path) == sources::CoverFileKind::PlainText) {
        // A carrier's cover, streamed: memory stays within a block or
        // two, whatever the size of the file.
        Output output(std::nullopt, context.StreamsUsed().out);
        bool written = true;
        const sources::ImportedCover imported =
            sources::StreamTextCover(path, [&](std::string_view piece) {
                written = output.Write(piece);
                return written;
            });
        // An import failure is reported before any write failure, even if some text already went
        // out.
        if (!imported.Succeeded()) {
            return ImportFailed(invocation.input, imported, context);
        }
        // Commit follows all the pieces; a failed write or a failed commit is reported through
        // WriteFailure.
        if (!written || !output.Commit()) {
            return context.WriteFailure(std::nullopt, output);
        }
        return kExitSuccess;
    }
    const sources::ImportedCover imported = sources::ImportCoverFile(path);
    if (!imported.Succeeded()) {
        return ImportFailed(invocation.input, imported, context);
    }
    // A cut-short RTF still has its text printed up to the cut, after the warning.
    if (imported.rtfProblem == sources::RtfProblem::Truncated) {
        context.Complain("warning: " + Describe(invocation.input) +
                         " is cut short; its text is printed up to the cut");
    }
    return context.Print(imported.text);
}

} // namespace ombrelis::cli
