// What the model's views and their owner set on it.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#if ZQ_LEGACY
#error "the model's views are the current generation's"
#endif

namespace ZQ {

namespace {

// With bDeep off only the entity itself is marked; with it on, the recursion passes true down, so
// the marking reaches children at every depth.
void MarkPresentation(Entity& entity, bool bDeep)
{
    entity.SetModified(ModelItem::kPresentationLevel);
    if (bDeep)
        for (int i = 0; i < entity.GetChildCount(false); ++i)
            MarkPresentation(*entity.GetChild(i), true);
}

}  // namespace

void Model::ShowAll(bool bShow)
{
    for (const auto& spEntity : m_entities)
        spEntity->SetVisible(bShow, true);
}

void Model::UpdateProperty(int nSet, bool bDeep)
{
    // The set is only remembered; it doesn't choose the entities, each of which is marked.
    m_nLastPropertySet = nSet;
    for (const auto& spEntity : m_entities)
        MarkPresentation(*spEntity, bDeep);
}

}  // namespace ZQ
