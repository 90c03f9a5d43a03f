// wqconv: converts model files between the legacy and the current generation (see ConverterApp.h).
#include "generation/Generation.h"

#include <cstdio>

#include "converter/ConverterApp.h"
#include "converter/SignalCleanup.h"
#include "platform/win/Module.h"

int main(int argc, char* argv[])
{
    if (!GetModuleHandle(nullptr)) {
        std::fputs("Fatal Error: GetModuleHandle failed\n", stdout);
        return ZQ::eConverterFailed;
    }
    // The platform's libraries start as they load: there is no framework start-up left that could fail here.
    ZQ::RemoveTemporaryFilesOnSignals();
    return ZQ::run(argc, argv);
}
