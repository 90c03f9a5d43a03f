// The control's type library: carried by the module as its resource TYPELIB 1 (what registration registers and
// LoadRegTypeLib reads back), and the source of the type description of the control's dispatch interface.
#include "generation/Generation.h"

#include "control/core/SolvixCtrl.h"

#include <iterator>

#include "control/core/SolvixApp.h"
#include "control/typelib/SolvixLib.h"
#include "control/typelib/TypeLibData.h"
#include "platform/afx/ole/AfxModuleState.h"
#include "platform/com/TypeLibCache.h"
#include "platform/win/Resource.h"

namespace ZQ {

namespace {
constexpr WORD kTypeLibResource = 1;

const std::vector<BYTE>& typeLibImage = typelib::SolvixLibImage();
const platform::ResourceEntry kResources[] = {
    {kTypeLibResourceType, MAKEINTRESOURCE(kTypeLibResource), typeLibImage.data(),
     static_cast<DWORD>(typeLibImage.size())},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));
}  // namespace

IMPLEMENT_OLETYPELIB(SolvixCtrl, LIBID_SOLVIXLib, kTypeLibVersionMajor, kTypeLibVersionMinor)

}  // namespace ZQ
