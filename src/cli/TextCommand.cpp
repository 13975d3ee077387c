#include "cli/Commands.h"
#include "cli/Messages.h"
#include "sources/CoverFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ombrelis::cli {
namespace {

int ImportFailed(std::string_view input, const sources::ImportedCover& imported,
                 CommandContext& context)
{
    if (imported.failure == sources::ImportFailure::None) {
        return kExitSuccess;
    }
    const bool unread = imported.failure == sources::ImportFailure::NotFound ||
                        imported.failure == sources::ImportFailure::ReadError;
    context.Complain(Say(unread ? Message::CannotRead : Message::CannotImport,
                         {Describe(input), ImportFailureText(imported)}));
    return kExitFileError;
}

} // namespace

// What the import would put in the cover area, as it is: no line ending added.
int RunText(const Invocation& invocation, CommandContext& context)
{
    const std::filesystem::path path(invocation.input);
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
        if (!imported.Succeeded()) {
            return ImportFailed(invocation.input, imported, context);
        }
        if (!written || !output.Commit()) {
            return context.WriteFailure(std::nullopt, output);
        }
        return kExitSuccess;
    }
    const sources::ImportedCover imported = sources::ImportCoverFile(path);
    if (!imported.Succeeded()) {
        return ImportFailed(invocation.input, imported, context);
    }
    if (imported.rtfProblem == sources::RtfProblem::Truncated) {
        context.Complain(Say(Message::RtfCutShort, {Describe(invocation.input)}));
    }
    return context.Print(imported.text);
}

} // namespace ombrelis::cli
