#include "process/Memory.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ombrelis::process {

void KeepLargeBlocksReturnable()
{
#if defined(__GLIBC__)
    // Setting the bound turns its raising off.
    constexpr int kMappedFrom = 1 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

} // namespace ombrelis::process
