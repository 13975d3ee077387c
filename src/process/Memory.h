#pragma once

namespace ombrelis::process {

// glibc serves a large block (128 KiB and up) from its own mapping, given
// back to the system when freed, but raises that bound to the size of each
// such block freed, up to 32 MiB, and then keeps what is freed for reuse. A
// text of a few MiB opened in the window frees blocks of its size, so the
// next ones, the document's growing buffer among them, stay in the process
// once freed: 15 MB of text then peaked at 4.4 times its size, against 3.1
// with the bound held. Holds it at 1 MiB, smaller blocks being the many
// short-lived ones. Called first thing in main; nothing on another C library.
void KeepLargeBlocksReturnable();

} // namespace ombrelis::process
