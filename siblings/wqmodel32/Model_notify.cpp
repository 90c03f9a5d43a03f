// The model's clients: INotify listeners told of its changes in registration order.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include "siblings/CallRecord.h"
#include "siblings/wqmodel32/MoMC.h"

#include <algorithm>

#if ZQ_LEGACY
#error "the model's clients are the current generation's"
#endif

namespace ZQ {

namespace {

template <class Clients>
auto FindClient(Clients& clients, const INotify* pClient)
{
    return std::find_if(clients.begin(), clients.end(), [pClient](const auto& c) { return c.pClient == pClient; });
}

}  // namespace

void Model::RegisterClient(INotify* pClient, int nFlags)
{
    if (!pClient)
        return;
    const auto it = FindClient(m_clients, pClient);
    if (nFlags == 0) {
        if (it != m_clients.end())
            m_clients.erase(it);
    } else if (it != m_clients.end()) {
        it->nFlags = nFlags;
    } else {
        m_clients.push_back({pClient, nFlags});
    }
}

int Model::GetClientFlags(const INotify* pClient) const
{
    const auto it = FindClient(m_clients, pClient);
    return it == m_clients.end() ? 0 : it->nFlags;
}

void Model::Notify(NotifyRecord& record)
{
    // A client may unregister itself or another while it is told: the round walks a copy and skips whoever left.
    const std::vector<Client> round = m_clients;
    for (const Client& c : round)
        if (GetClientFlags(c.pClient) != 0)
            c.pClient->Notify(&record);
}

void Model::NotifyStructureChanged()
{
    if (m_clients.empty())
        return;
    NotifyRecord record;
    record.m_nChange = kChangeStructure;
    Notify(record);
}

void Model::Reset(const MoMC& context) { callrecord::Record("Model", "Reset", context.m_nKind, context.m_nValue); }

}  // namespace ZQ
