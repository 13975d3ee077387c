#pragma once

// Internal to the sources: the RTF control words the reader knows, each with
// what the parser does when it meets one.

#include <cstdint>
#include <string_view>

namespace ombrelis::sources::detail {

enum class Action : std::uint8_t
{
    Ignore,
    // Destinations.
    SkipDestination,
    FontTable,
    Container,
    ContainerResult,
    Field,
    FieldInstruction,
    FieldResult,
    KeepDestination,
    // Output.
    Newline,
    RowEnd,
    Tab,
    CellEnd,
    Character,
    // State.
    Unicode,
    UnicodeSkip,
    Binary,
    Font,
    FontCharset,
    FontCodePage,
    DefaultFont,
    DocumentCodePage,
    AnsiCodePage,
    Hidden,
    Plain,
};

struct WordInfo
{
    Action action = Action::Ignore;
    int value = 0;
};

// Whether `action` sets the destination of its group. After "\*" the group of
// any other word is skipped: the reader does not know that destination.
bool IsDestination(Action action);

// What the reader does with the control word `word` (letters only, without
// its parameter); Ignore for a word it does not know.
WordInfo LookUpControlWord(std::string_view word);

} // namespace ombrelis::sources::detail
