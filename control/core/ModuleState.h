#pragma once
// The global holder of the control's module: every part of the control that needs the installation folders,
// the trace log or the module itself reaches them through it. Null until the module's start-up stores itself;
// not cleared at shut-down.
#include "generation/Generation.h"

namespace ZQ {

class InstallLocator;
class QVControlModule;

class ModuleState {
public:
    virtual ~ModuleState() = default;

    QVControlModule* GetModule() const { return m_pModule; }
    void SetModule(QVControlModule* pModule) { m_pModule = pModule; }
    // The module's locator; null while there is no module.
    InstallLocator* GetLocator() const;

private:
    QVControlModule* m_pModule = nullptr;
};

extern ModuleState moduleState;

}  // namespace ZQ
