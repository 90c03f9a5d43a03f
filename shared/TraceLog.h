#pragma once
// The control's diagnostic log: short numbered messages, every one an encoded line. The first error report of
// a log is followed by one line describing the system ("383 EOS=<code> [Server]").
#include "generation/Generation.h"

#include "shared/LogFile.h"

namespace ZQ {
class TraceLog : public LogFile {
public:
    static constexpr UINT kTraceLimit = 500000;
    static constexpr LPCSTR kNoCodePrefix = "149";
    static constexpr LPCSTR kSystemLinePrefix = "383 ";

    TraceLog() = default;
    ~TraceLog() override = default;

    // Writes the code (or "149"), a blank and the system's text for the last error; always false. The flag is
    // not used.
    bool LogError(LPCSTR lpszCode, bool bFlag = false);
    void WriteText(const CString& text) { Write(text, true); }
    // The base name (no folder, no extension) of the file of MFC's current module.
    static CString GetModuleBaseName();
    void NameAfterModule() { SetName(GetModuleBaseName()); }

private:
    bool m_bSystemLineWritten = false;
};
}  // namespace ZQ
