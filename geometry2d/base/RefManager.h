#pragma once
// The listeners (clients) of one object, told when the object goes away. Objects that others watch derive
// from it; the 2D library's global one, theRefManager, hears of every selected element that is destroyed.
#include "generation/Generation.h"

#include <vector>

#include "geometry2d/base/IClientIntern.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class Elemt;

class AFX_EXT_CLASS RefManager {
public:
    RefManager() = default;
    // Clients registered with one object, not with its copies: a copy starts without clients and an
    // assignment keeps the target's own.
    RefManager(const RefManager&) {}
    RefManager& operator=(const RefManager&) { return *this; }
    // Frees the list only: the global manager dies at unload, when the libraries its clients live in may
    // already be gone, so calling them then could crash.
    virtual ~RefManager() = default;

    // Registers the client once, holding one reference on it; a null or registered client changes nothing.
    void AddClient(IClientIntern* pClient);
    // Unregisters the client and releases it; nothing for a client that is not registered.
    void RemoveClient(IClientIntern* pClient);
    // Index in the order of registration, -1 when not registered.
    int Find(IClientIntern* pClient) const;

    // Tells every client, in order of registration, that the object is being deleted. A client that another
    // one unregisters during the round is not told.
    void NotifyDeleting(Elemt* pObject);

private:
    std::vector<IClientIntern*> m_clients;
};

// The 2D library's own manager, told of every selected element that is destroyed; usable from the start of
// the library's load to the end of its unload.
extern AFX_EXT_DATA RefManager theRefManager;

}  // namespace ZQ
