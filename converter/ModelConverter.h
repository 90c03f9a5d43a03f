#pragma once
// Converts one model file into the other generation's: legacy (".vkm") to current (".mzq") through the legacy
// model library's copy into a current model, current to legacy through the legacy model built from the current
// one. Files that cannot be loaded or written are reported in the converter's log, "wqconv.log.txt" in the
// folder "\Solvix\" under the machine's common application-data folder, made on the first message; where that
// log cannot be written (a user who may not write there), under the user's own application-data folder; a line
// that the log's lock or the log itself keeps out goes to a file of its own beside it (LogFile.h). Why a
// conversion failed (what was wrong and where, or that the input is a model of the other generation, as the
// model libraries tell it) is kept for the converter's message.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "platform/afx/CString.h"
#include "shared/LogFile.h"

namespace ZQ {

class ModelConverter {
public:
    static constexpr LPCSTR kLogFolder = "\\Solvix\\";
    static constexpr LPCSTR kLogFileName = "wqconv.log.txt";
    static constexpr LPCSTR kCouldNotLoad = "wqconv error: Could not load ";
    static constexpr LPCSTR kCouldNotWrite = "wqconv error: Could not write ";
    static constexpr LPCSTR kCouldNotList = "wqconv error: Could not list ";
    static constexpr LPCSTR kWouldOverwrite = "wqconv error: Output would overwrite its input ";
    static constexpr LPCSTR kWouldOverwriteAnInput = "wqconv error: Output would overwrite an input of the run ";
    static constexpr LPCSTR kWouldOverwriteAResult = "wqconv error: Output would overwrite a result of the run ";
    static constexpr LPCSTR kCouldNotConvert = "wqconv error: Could not convert ";
    // The output's extension names the other generation than the model that would be written into it.
    static constexpr LPCSTR kOtherGenerationName = "wqconv error: Output is named for the other generation ";

    ModelConverter();
    // Deletes the log, when one was made.
    virtual ~ModelConverter();
    ModelConverter(const ModelConverter&) = delete;
    ModelConverter& operator=(const ModelConverter&) = delete;

    // True when the output file was written. Never throws. readPath: where the input is read from, a path that
    // leads to the file the input path named when it was opened (OpenedFile::GetReadPath); the input path names it
    // in the messages. Empty: the input path itself.
    bool ConvertLegacyToCurrent(const CString& inputPath, const CString& outputPath,
                                const CString& readPath = CString());
    bool ConvertCurrentToLegacy(const CString& inputPath, const CString& outputPath,
                                const CString& readPath = CString());
    // Why the last conversion failed, without the input's path ("the file ends early, in entity 3 of 4"); empty
    // after one that succeeded.
    const CString& GetFailure() const { return m_strFailure; }

    // One plain line in the log; nothing for a null text, or while no log can be written in either folder
    // (the next message tries again, and the folders tried are kept).
    void LogMessage(LPCSTR pszText);

    // The log, null until a message was written to it.
    LogFile* GetLog() const { return m_pLog.get(); }
    // The files the messages went to, each once, in the order of their first message; empty while none was
    // written.
    const std::vector<CString>& GetWrittenPaths() const { return m_writtenPaths; }
    // The folders tried, each once, for the messages that no folder could take; empty while every message was
    // written.
    const std::vector<CString>& GetUnloggedFolders() const { return m_unloggedFolders; }
    // Why a log was not written where its name leads (LogFile::GetRefusal), each once.
    const std::vector<CString>& GetLogRefusals() const { return m_logRefusals; }

private:
    // Runs a conversion step; an exception it raises fails the conversion with a log line.
    template <class Step>
    bool Guarded(const CString& inputPath, Step step);
    // Fails the conversion: the output could not be written, for the reason given (what, and in which entity).
    bool CouldNotWrite(const CString& outputPath, const CString& why);
    // True when the line was written, into the log or beside it; the file it went to is kept.
    bool WriteLine(LogFile& log, LPCSTR pszText);

    std::unique_ptr<LogFile> m_pLog;
    std::vector<CString> m_writtenPaths;
    std::vector<CString> m_unloggedFolders;
    std::vector<CString> m_logRefusals;
    CString m_strFailure;
};

}  // namespace ZQ
