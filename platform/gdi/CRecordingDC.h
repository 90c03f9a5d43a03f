#pragma once
// A device context for tests: it draws nothing and logs every call it receives, in order, one line each, as the
// call with its arguments: "MoveTo(10,20)", "LineTo(30,20)", "SelectObject(CPen(1,1,RGB(160,160,255)))",
// "TextOut(5,5,\"12.5\")", "FillRect(RECT(0,0,100,50),CBrush(RGB(255,255,255)))", "SetBkMode(TRANSPARENT)",
// "Polyline((0,0),(10,0))", "LPtoDP(SIZE(10,13))", "GetTextExtentPoint32A(\"abc\")" (GdiLog.h tells the forms).
// Queries are logged as well and answer as on any context: text is measured with Pango in the selected font.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/CDC.h"

class CRecordingDC : public CDC {
public:
    // The size only answers GetDeviceCaps.
    explicit CRecordingDC(int cx = 800, int cy = 600);

    const std::vector<std::string>& GetCalls() const { return GetLoggedCalls(); }
    // The calls to one function, by its name ("LineTo").
    std::vector<std::string> GetCalls(std::string_view name) const;
    void ClearCalls() { ClearLoggedCalls(); }
};
