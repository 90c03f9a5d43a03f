// A small program that exercises what the suite has so far; `make run` starts it until the converter and
// the control's 2D view exist.
#include <cstdio>

#include "platform/afx/CException.h"
#include "platform/win/HostPath.h"

int main()
{
    std::printf("System path C:\\models\\box.mzq lives at %s on this host.\n",
                platform::ToHostPath("C:\\models\\box.mzq").c_str());
    try {
        AfxThrowInvalidArgException();
    } catch (CException* e) {
        char msg[128];
        e->GetErrorMessage(msg, sizeof msg);
        std::printf("A bad argument reports: %s\n", msg);
        e->Delete();
    }
    return 0;
}
