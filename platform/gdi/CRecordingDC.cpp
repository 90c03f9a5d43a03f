#include "platform/gdi/CRecordingDC.h"

#include "platform/gdi/GdiCanvas.h"

CRecordingDC::CRecordingDC(int cx, int cy) : CDC(cx, cy, nullptr, true) {}

std::vector<std::string> CRecordingDC::GetCalls(std::string_view name) const
{
    std::vector<std::string> aCalls;
    for (const std::string& call : GetLoggedCalls()) {
        if (call.size() > name.size() && call.compare(0, name.size(), name) == 0 && call[name.size()] == '(')
            aCalls.push_back(call);
    }
    return aCalls;
}
