/*
 * Reopens, without loading anything new, each already loaded shared object whose path contains one
 * of a few driver substrings, which keeps it mapped until the process ends.
 */
#include "driver_pins.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace krimble {

void PinDriverLibrariesForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            static const char* const kDrivers[] = {"/dri/", "mesa", "libgallium", "libLLVM", "libglapi",
                                                   "libGLdispatch", "libdbus"};
            const char* name = info->dlpi_name;
            // The main program is listed with an empty name; returning 0 moves on to the next
            // object, while a nonzero value would end the walk.
            if (!name || !*name) return 0;
            for (const char* d : kDrivers)
                if (std::strstr(name, d)) {
                    // The handle is deliberately kept: RTLD_NODELETE already pins the library.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace krimble
