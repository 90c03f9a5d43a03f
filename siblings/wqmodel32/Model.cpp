#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <optional>
#include <string>

#include "platform/afx/CException.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Model, CObject)

Model::Model() = default;

Model::~Model() = default;

ModelEntity* Model::GetEntity(int i) const
{
    return i >= 0 && i < GetEntityCount() ? m_entities[static_cast<std::size_t>(i)].get() : nullptr;
}

ModelEntity* Model::FindEntity(LPCSTR pszName) const
{
    for (const auto& entity : m_entities)
        if (entity->GetName() == pszName)
            return entity.get();
    return nullptr;
}

ModelEntity* Model::AddEntity(ModelEntity* pEntity)
{
    m_entities.emplace_back(pEntity);
    return pEntity;
}

void Model::Clear()
{
    m_entities.clear();
    m_viewPoints.clear();
}

void Model::TakeOver(Model& other)
{
    for (auto& entity : other.m_entities)
        m_entities.push_back(std::move(entity));
    other.m_entities.clear();
    m_viewPoints.insert(m_viewPoints.end(), other.m_viewPoints.begin(), other.m_viewPoints.end());
    other.m_viewPoints.clear();
}

bool Model::Load(LPCSTR pszPath, bool bAppend)
{
    if (!pszPath || !*pszPath)
        return false;
    Model loaded;
    try {
        if (!LoadFile(pszPath, loaded))
            return false;
    } catch (CException* e) {  // a geometry that refuses what the file holds
        e->Delete();
        return false;
    }
    if (!bAppend)
        Clear();
    TakeOver(loaded);
    return true;
}

bool Model::Persist(LPCSTR pszPath, bool bStoring, PCExBase* pContext)
{
    if (pContext)
        return PersistXML(*pContext);
    if (!bStoring)
        return Load(pszPath, false);
    return pszPath && *pszPath && SaveFile(pszPath);
}

bool Model::PersistXML(PCExBase& context)
{
    if (context.IsStoring()) {
        int nVersion = kXmlFormatVersion;
        context.PersistInt(kXmlVersion, nVersion);
        bool bWhole = true;
        {
            PCExScope entities(context, kXmlEntities);
            if (!entities)
                return false;
            for (const auto& entity : m_entities) {
                PCExScope element(context, ModelEntity::kXmlEntity);
                if (!element)
                    return false;
                bWhole = entity->PersistXML(context) && bWhole;
            }
        }
        PCExScope viewPoints(context, kXmlViewPoints);
        if (!viewPoints)
            return false;
        for (ViewPoint& vp : m_viewPoints) {
            PCExScope element(context, kXmlViewPoint);
            if (!element)
                return false;
            bWhole = element.Get().SetAttribute(kXmlViewName, WholeText(vp.strName)) && bWhole;
            context.PersistData(kXmlEye, vp.eye, 3);
            context.PersistData(kXmlTarget, vp.target, 3);
        }
        return bWhole;
    }

    int nVersion = 0;
    if (!context.PersistInt(kXmlVersion, nVersion) || nVersion != kXmlFormatVersion)
        return false;
    const platform::XmlElement entities = context.GetCurElem().GetChild(kXmlEntities);
    if (!entities)
        return false;
    Model loaded;
    for (platform::XmlElement child = entities.GetFirstChild(); child; child = child.GetNextSibling()) {
        if (child.GetName() != ModelEntity::kXmlEntity)
            continue;
        auto entity = std::make_unique<ModelEntity>();
        PCExScope element(context, child);
        if (!entity->PersistXML(context))
            return false;
        loaded.m_entities.push_back(std::move(entity));
    }
    const platform::XmlElement viewPoints = context.GetCurElem().GetChild(kXmlViewPoints);
    for (platform::XmlElement child = viewPoints.GetFirstChild(); child; child = child.GetNextSibling()) {
        if (child.GetName() != kXmlViewPoint)
            continue;
        ViewPoint vp;
        const std::optional<std::string> name = child.GetAttribute(kXmlViewName);
        PCExScope element(context, child);
        if (!name || !context.PersistData(kXmlEye, vp.eye, 3) || !context.PersistData(kXmlTarget, vp.target, 3))
            return false;
        vp.strName = name->c_str();
        loaded.m_viewPoints.push_back(vp);
    }
    Clear();
    TakeOver(loaded);
    return true;
}

}  // namespace ZQ
