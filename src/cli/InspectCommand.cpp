/*
 * Feeds the input to an inspector block by block, then prints its report as one JSON line or as
 * readable text; a read error ends the command before anything is printed.
 */
#include "cli/Commands.h"
#include "cli/InspectReport.h"
#include "inspector/Inspector.h"

#include <string>

namespace ombrelis::cli {

int RunInspect(const Invocation& invocation, CommandContext& context)
{
    Input input(invocation.input, context.StreamsUsed().in);
    inspector::Inspector inspector;
    std::string block;
    while (input.ReadBlock(block, kTextBlock)) {
        inspector.Append(block);
    }
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    const inspector::Report report = inspector.Finish();
    const int printed =
        context.Print(invocation.json ? ReportAsJson(report) + "\n" : ReportAsText(report));
    if (printed != kExitSuccess) {
        return printed;
    }
    // The exit status alone tells a script whether any hidden character was found.
    return report.HiddenCount() > 0 ? kExitSuccess : kExitNothingHidden;
}

} // namespace ombrelis::cli
