// The property pages' resources, registered with the module that holds them.
#include <string>

#include "control/resources/PropPageTemplates.h"
#include "platform/win/Resource.h"

namespace ZQ {

namespace {

// Counts the terminating zero, so "ab" gives 3. The texts are measured by length because sizeof on
// a char pointer would give the pointer's size.
constexpr DWORD SizeOfText(const char* psz) { return static_cast<DWORD>(std::char_traits<char>::length(psz) + 1); }

// Each entry pairs a type and id with the address and byte size of its data; the dialog templates
// are objects, so sizeof fits them.
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(resources::IDD_PROPPAGE_GENERAL), &resources::kGeneralPage,
     sizeof resources::kGeneralPage},
    {RT_DIALOG, MAKEINTRESOURCE(resources::IDD_PROPPAGE_RENDER), &resources::kRenderPage,
     sizeof resources::kRenderPage},
    {RT_STRING, MAKEINTRESOURCE(resources::IDS_PROPPAGE_TYPENAME), resources::kPropPageTypeName,
     SizeOfText(resources::kPropPageTypeName)},
    {RT_STRING, MAKEINTRESOURCE(resources::IDS_MODEL_FILTER), resources::kModelFilter,
     SizeOfText(resources::kModelFilter)},
    {RT_STRING, MAKEINTRESOURCE(resources::IDS_PROPPAGE_GENERAL), resources::kPropPageGeneral,
     SizeOfText(resources::kPropPageGeneral)},
    {RT_STRING, MAKEINTRESOURCE(resources::IDS_PROPPAGE_RENDER), resources::kPropPageRender,
     SizeOfText(resources::kPropPageRender)},
};
// Stays below kResources, as it is built from that array and its element count.
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

}  // namespace

}  // namespace ZQ
