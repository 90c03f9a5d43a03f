// A stand-in for a library a program needs, planted where the program must not look for libraries: loaded, it
// says so on standard error with the file it was loaded from (PlantedLibrary.h), and does nothing else.
#include "tests/support/PlantedLibrary.h"

#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

namespace {

void Say(const char* text) { (void)!::write(STDERR_FILENO, text, ::strlen(text)); }

__attribute__((constructor)) void Announce()
{
    Dl_info info{};
    Say(ZQ::test::kPlantedLibraryLoaded);
    Say(::dladdr(reinterpret_cast<void*>(&Announce), &info) && info.dli_fname ? info.dli_fname : "?");
    Say("\n");
}

}  // namespace
