// The converter's log read back, for the tests that run the converter: built for the legacy generation, as the
// converter's log is.
#include "generation/Generation.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/win/HostPath.h"
#include "shared/LogFile.h"
#include "tests/converter/LogReadBack.h"

namespace convtest {

LogReadBack ReadLogBack(const std::string& hostPath)
{
    LogReadBack back;
    std::ostringstream bytes;
    WQ::LogFile log;
    if (!log.OpenForReading(platform::FromHostPath(hostPath).c_str()))
        return back;
    for (CString line; log.ReadLine(line);) {
        const std::string text = line.GetString();
        if (text.find("wqconv error: ") != WQ::LogFile::kStampLength &&
            text.find(WQ::LogFile::kEncodedMark) != WQ::LogFile::kStampLength)
            back.noMessages.push_back(text);
    }
    log.OpenForReading(platform::FromHostPath(hostPath).c_str());
    for (CString line; log.ReadDisplayLine(line);)
        back.strText += line.GetString();
    return back;
}

}  // namespace convtest
