#pragma once
// The data-exchange manager: reads and writes a model in the file types the exchange library knows, named by
// a persistence record (PC). The stand-in knows the model files of both generations: the current one (".mzq")
// through the model library, the legacy one (".vkm") through the legacy model library and its conversion. Other
// types are refused. Each exchange is recorded (siblings/CallRecord.h).
//
// A load reads the whole file before it replaces the model's content: a file that cannot be read leaves the
// model as it was.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/afx/CDynLinkLibrary.h"
#include "siblings/wqcore32/PC.h"

namespace ZQ {

class Model;
class ViewAdaptor;

class AFX_EXT_CLASS DataExchangeManager {
public:
    // File types (PC::nType) are the type library's file formats; the stand-in reads and writes two of them.
    static constexpr int kTypeUnknown = eCADFormatUnknown;
    static constexpr int kTypeModel = eCADFormatMZQ;
    static constexpr int kTypeLegacyModel = eCADFormatVKM;
    static constexpr LPCSTR kExtensionModel = "mzq";
    static constexpr LPCSTR kExtensionLegacyModel = "vkm";
    // Why a file of another type is refused.
    static constexpr LPCSTR kNoModelFormat =
        "the file's extension names no model file: a model file is named .mzq or .vkm";
    // The result byte of an exchange that went through.
    static constexpr BYTE kResultDone = 1;

    // The type of a file from its extension (without regard to case); kTypeUnknown for any other.
    static int DetectType(const CString& path);
    // The format of a number a module message carries; kTypeUnknown for a number that names none.
    static int IntToCADFormat(int nFormat);
    // The extension (without its dot) of the files of a format the manager reads; empty for the others.
    static CString GetDefaultExtension(int nFormat, int nFlags);

    // On the record, whose type is detected when it asks for it.
    explicit DataExchangeManager(PC& pc);

    // The host view the exchange reports to (null: none); the stand-in reports nothing and only records it.
    void Attach3DView(ViewAdaptor* pAdaptor);

    // Loads the file into the model (bSave false) or writes the model to it; the record's type decides the
    // format. True, and the result byte set, when the exchange went through; otherwise the reason is the last
    // error on the model library's error stack (StateGeom), "<path>: <what was wrong>".
    bool SerializeModel(const CString& path, Model* pModel, bool bSave);
    BYTE GetResult() const { return m_nResult; }

private:
    int m_nType;
    BYTE m_nResult = 0;
};

}  // namespace ZQ
