#pragma once

// System errors (errno) in the interface's language (French in the sources,
// translated through `Fill` as the other sentences of the tables), for the
// messages the user reads after a fixed prefix such as "Erreur lors de
// l'enregistrement du fichier : ". One table for the whole program, so that no
// message ever carries the locale's wording. A new error gets one row in
// SystemErrorText.cpp.

#include <span>
#include <string>
#include <string_view>

namespace ombrelis::errors {

struct SystemErrorRow
{
    int errorNumber = 0;
    // Without naming anything: "permission refusée".
    std::string_view brief;
    // Naming the file or folder concerned where the name stands in for
    // kNamePlaceholder: "permission refusée pour « %1 »".
    std::string_view named;
};

inline constexpr std::string_view kNamePlaceholder = "%1";

// Every error the table knows, for the tests and for anyone extending it.
std::span<const SystemErrorRow> SystemErrorTable();

// "permission refusée pour « /home/moi/message.txt »." : the row of
// `errorNumber` naming `name` (UTF-8, as the user knows the file or folder),
// or its brief form when `name` is empty. An errno the table lacks still reads
// in the interface's language, with its number.
std::string DescribeSystemError(int errorNumber, std::string_view name = {});

} // namespace ombrelis::errors
