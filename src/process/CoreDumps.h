#pragma once

namespace ombrelis::process {

// A crash must not write the texts in memory (messages, passphrases) to disk.
// Makes the process undumpable, which also keeps other processes of the same
// user from reading its memory, and sets its core size to zero for good.
// Called first thing in main, before any secret is read. False when the
// system refused either; the process then runs as before.
bool DisableCoreDumps();

} // namespace ombrelis::process
