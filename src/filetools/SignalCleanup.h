#pragma once

// The named temporary files of the live writers, for the handlers that
// RemoveTemporaryFilesOnSignals() (AtomicFile.h) installs: a signal that ends
// the process removes them first.

#include <string>

namespace ombrelis::filetools::detail {

// Registers `name` in `folder` (a descriptor that stays open while it is
// registered). Returns the slot, or -1 when the file cannot be registered (it
// then only goes on normal exits).
int RegisterForSignals(int folder, const std::string& name);

// Forgets the slot RegisterForSignals returned; -1 is ignored.
void UnregisterForSignals(int slot);

} // namespace ombrelis::filetools::detail
