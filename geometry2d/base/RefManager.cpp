#include "generation/Generation.h"

#include "geometry2d/base/RefManager.h"

#include <algorithm>

namespace ZQ {

void RefManager::AddClient(IClientIntern* pClient)
{
    if (!pClient || Find(pClient) >= 0)
        return;
    m_clients.push_back(pClient);
    pClient->AddRef();
}

void RefManager::RemoveClient(IClientIntern* pClient)
{
    const auto it = std::find(m_clients.begin(), m_clients.end(), pClient);
    if (it == m_clients.end())
        return;
    m_clients.erase(it);
    pClient->Release();
}

int RefManager::Find(IClientIntern* pClient) const
{
    const auto it = std::find(m_clients.begin(), m_clients.end(), pClient);
    return it == m_clients.end() ? -1 : static_cast<int>(it - m_clients.begin());
}

void RefManager::NotifyDeleting(Elemt* pObject)
{
    // A client may add or remove clients while it is told; the round covers the list as it stood.
    const std::vector<IClientIntern*> clients = m_clients;
    for (IClientIntern* pClient : clients)
        if (Find(pClient) >= 0)
            pClient->Notify(IClientIntern::eNoticeDeleting, pObject);
}

}  // namespace ZQ
