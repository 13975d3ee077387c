#include "process/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace ombrelis::process {

bool DisableCoreDumps()
{
    const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    // The hard limit too: nothing later in the process may raise it again.
    const rlimit none{0, 0};
    const bool noCore = ::setrlimit(RLIMIT_CORE, &none) == 0;
    return undumpable && noCore;
}

} // namespace ombrelis::process
