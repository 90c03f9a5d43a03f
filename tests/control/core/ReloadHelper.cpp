// The other process of the reload tests: a control of its own that reloads the model named by its argument
// (a path in the system's form) through the machine-wide reload lock. While its reload holds the lock it writes
// "in" to its output and goes on when its input gives a byte; it writes "out <view point>" once the reload is
// over. Every wait is bounded: without a byte it goes on after kWaitMs, and its exit code then says so.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "control/core/SolvixCtrl.h"

namespace {

constexpr int kWaitMs = 10000;
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitNotReleased = 3;
constexpr int kExitNotLoaded = 4;

class ReloadingCtrl : public ZQ::SolvixCtrl {
public:
    bool LoadSaveModel(bool bSave) override
    {
        if (!bSave) {
            std::fputs("in\n", stdout);
            std::fflush(stdout);
            pollfd input{STDIN_FILENO, POLLIN, 0};
            char c = 0;
            m_bReleased = ::poll(&input, 1, kWaitMs) == 1 && ::read(STDIN_FILENO, &c, 1) == 1;
        }
        return SolvixCtrl::LoadSaveModel(bSave);
    }
    void Reload(const char* pszPath)
    {
        m_strModelPath = pszPath;
        OnModelPathChanged();
    }
    bool m_bReleased = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return kExitUsage;
    auto* pCtrl = new ReloadingCtrl;
    pCtrl->Reload(argv[1]);
    const ZQ::Model* pModel = pCtrl->GetModelObject();
    const std::string content =
        pModel && pModel->GetViewPointCount() == 1 ? std::string(pModel->GetViewPoint(0).strName.GetString()) : "";
    std::printf("out %s\n", content.c_str());
    std::fflush(stdout);
    const bool bReleased = pCtrl->m_bReleased;
    pCtrl->InternalRelease();
    if (!bReleased)
        return kExitNotReleased;
    return content.empty() ? kExitNotLoaded : kExitOk;
}
