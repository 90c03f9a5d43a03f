#include "generation/Generation.h"

#include "siblings/wqrender32/ModelRend.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ModelRend, Model)

ModelRend::ModelRend() = default;

ModelRend::~ModelRend() = default;

#if ZQ_LEGACY
ModelRend::ModelRend(const ZqModel& current) : Model(current) {}
#endif

}  // namespace ZQ
