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

namespace {
// The result's message without the path it starts with: the model's error names the file once.
std::string WhatWentWrong(const platform::XmlResult& result, LPCSTR pszPath)
{
    const std::string prefix = std::string(pszPath) + ": ";
    const std::string& message = result.GetMessage();
    return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}
}  // namespace

bool Model::LoadFile(LPCSTR pszPath, Model& loaded, std::string& strWhy)
{
    platform::XmlDocument document;
    if (const platform::XmlResult read = document.LoadFile(pszPath); !read) {
        strWhy = WhatWentWrong(read, pszPath);
        return false;
    }
    const platform::XmlElement root = document.GetRoot();
    if (root.GetName() != kXmlRoot) {
        strWhy = "the root element is " + std::string(root.GetName()) + ", not " + kXmlRoot + ": no model file";
        return false;
    }
    PCExBase context(root, false);
    return loaded.LoadXML(context, strWhy);
}

bool Model::SaveFile(LPCSTR pszPath, std::string& strWhy)
{
    // Written out to the file as it is stored: a large model's document is never held whole.
    platform::XmlStreamWriter stream(pszPath);
    stream.CreateRoot(kXmlRoot);
    PCExBase context(stream);
    if (!StoreXML(context, strWhy))
        return false;
    if (const platform::XmlResult written = stream.Commit(); !written) {
        strWhy = WhatWentWrong(written, pszPath);
        return false;
    }
    return true;
}

}  // namespace ZQ
