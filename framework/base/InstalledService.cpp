/*
 * Names a service nobody installed on the error output, flushing it because abort flushes no
 * streams, then stops.
 */
#include "framework/base/InstalledService.h"

#include <cstdio>
#include <cstdlib>

namespace NSHarrowen {

void StopWithoutService(const char* what, const char* installer)
{
    std::fprintf(stderr, "No %s installed (%s)\n", what, installer);
    std::fflush(stderr);
    std::abort();
}

} // namespace NSHarrowen
