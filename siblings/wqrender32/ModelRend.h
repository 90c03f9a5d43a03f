#pragma once
// The rendered model: the geometry model as the graphics library holds it. The stand-in draws nothing; it is
// the model class that loading and persisting go through. The legacy generation builds one from a current model.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

namespace ZQ {

class AFX_EXT_CLASS ModelRend : public Model {
    DECLARE_DYNAMIC(ModelRend)
public:
    ModelRend();
    ~ModelRend() override;
#if ZQ_LEGACY
    // A legacy model holding the current model's entities and view points (see Model).
    explicit ModelRend(const ZqModel& current);
#endif
};

}  // namespace ZQ
