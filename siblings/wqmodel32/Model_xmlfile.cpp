// The current generation's model file: the XML document of the model.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"

#if ZQ_LEGACY
#error "the XML model file is the current generation's"
#endif

namespace ZQ {

bool Model::LoadFile(LPCSTR pszPath, Model& loaded)
{
    platform::XmlDocument document;
    if (!document.LoadFile(pszPath))
        return false;
    const platform::XmlElement root = document.GetRoot();
    if (!root || root.GetName() != kXmlRoot)
        return false;
    PCExBase context(root, false);
    return loaded.PersistXML(context);
}

bool Model::SaveFile(LPCSTR pszPath)
{
    platform::XmlDocument document;
    PCExBase context(document.CreateRoot(kXmlRoot), true);
    return PersistXML(context) && document.SaveFile(pszPath).IsOk();
}

}  // namespace ZQ
