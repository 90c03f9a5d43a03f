// The current generation's model file: the XML document of the model.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlStreamWriter.h"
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
    // Written out to the file as it is stored: a large model's document is never held whole.
    platform::XmlStreamWriter stream(pszPath);
    stream.CreateRoot(kXmlRoot);
    PCExBase context(stream);
    return PersistXML(context) && stream.Commit().IsOk();
}

}  // namespace ZQ
