#pragma once

// Names the tool prints come from the user's files and arguments: a control
// character in one (ESC, BEL, a line break) would act on the terminal that
// shows the message, retitling or rewriting it. They are printed escaped.

#include <string>
#include <string_view>

namespace ombrelis::cli {

// `text` with its control characters escaped as a shell's $'...' would write
// them: \n, \t, \r, \a, \b, \f, \v, \\ for the backslash, and \xHH for every
// other C0 control, DEL, the bytes of a C1 control (U+0080..U+009F) and each
// byte that is not part of well-formed UTF-8. Other characters, non-ASCII
// ones included, are kept as they are.
std::string EscapeForTerminal(std::string_view text);

} // namespace ombrelis::cli
