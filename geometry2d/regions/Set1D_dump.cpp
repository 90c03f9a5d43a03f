// The set shown in the outside debugging viewer: one point-set section with a child section for every place.
#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include "geometry2d/module/PleximState.h"
#include "geometry2d/primitives/DebugSection.h"

namespace ZQ {

void Set1D::Dp() const
{
    IUnknown* pCreated = nullptr;
    theStatePlexim.Create(eObjTypePointSet, &pCreated);
    if (!pCreated)
        return;
    ISection* pSection = nullptr;
    pCreated->QueryInterface(IID_ISection, reinterpret_cast<void**>(&pSection));
    pCreated->Release();
    if (!pSection)
        return;
    DebugSection::Name(pSection, DebugSection::NameOf(kDumpName, this));
    IArray* pChildren = nullptr;
    if (SUCCEEDED(pSection->QueryInterface(IID_IArray, reinterpret_cast<void**>(&pChildren))) && pChildren) {
        for (POSITION pos = GetHeadPosition(); pos;) {
            Place* pPlace = GetNext(pos);
            ISection* pChild = pPlace ? pPlace->CreateDump() : nullptr;
            // The list keeps the reference it is given.
            if (pChild && FAILED(pChildren->Add(pChild)))
                pChild->Release();
        }
        pChildren->Release();
    }
    DebugSection::Dump(pSection, this);
}

}  // namespace ZQ
