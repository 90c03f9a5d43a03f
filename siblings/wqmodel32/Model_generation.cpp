// Whether a file that did not load is the other generation's model file, told by its content, not its name: a
// user who named a model for the wrong generation is told what it is, by every program that loads models.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <cstring>

#if ZQ_LEGACY
#include "platform/xml/XmlDocument.h"
#else
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"
#endif

namespace ZQ {

bool Model::IsOtherGenerationFile(LPCSTR pszPath)
{
#if ZQ_LEGACY
    // A current model file: an XML document whose root is the model's element.
    platform::XmlDocument document;
    return document.LoadFile(pszPath) && document.GetRoot().GetName() == kXmlRoot;
#else
    // A legacy model file: it begins with the archive's mark (a DWORD, little-endian as the archive stores it).
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return false;
    BYTE mark[sizeof kArchiveMagic] = {};
    try {
        if (file.Read(mark, sizeof mark) != sizeof mark)
            return false;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    const BYTE expected[sizeof kArchiveMagic] = {
        static_cast<BYTE>(kArchiveMagic), static_cast<BYTE>(kArchiveMagic >> 8), static_cast<BYTE>(kArchiveMagic >> 16),
        static_cast<BYTE>(kArchiveMagic >> 24)};
    return std::memcmp(mark, expected, sizeof mark) == 0;
#endif
}

}  // namespace ZQ
