// A process of the log stress tests. "<log> <writer> <count> <limit>" appends the lines "w<writer> n<number>"
// numbered from 0; "--hold" takes the log mutex, says "held" and keeps it until the process is killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/LogFile.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--hold") == 0) {
        CMutex mutex(FALSE, ZQ::LogFile::kMutexName);
        if (!mutex.Lock(INFINITE))
            return 1;
        std::puts("held");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (argc != 5)
        return 2;
    ZQ::LogFile log(static_cast<UINT>(std::atoi(argv[4])));
    log.SetPath(argv[1]);
    const int writer = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        CString line;
        line.Format("w%d n%05d", writer, i);
        if (!log.Write(line).IsEmpty())
            return 1;
    }
    return 0;
}
