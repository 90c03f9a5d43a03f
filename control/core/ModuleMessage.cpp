#include "generation/Generation.h"

#include "control/core/ModuleMessage.h"

#include <mutex>
#include <set>

namespace ZQ {

namespace {
struct LiveMessages {
    std::mutex lock;
    std::set<ModuleMessage*> messages;
};

// Built on first use: a message may be made while the library's statics are still being built.
LiveMessages& TheLiveMessages()
{
    static LiveMessages live;
    return live;
}

void Register(ModuleMessage* pMessage)
{
    LiveMessages& live = TheLiveMessages();
    std::lock_guard guard(live.lock);
    live.messages.insert(pMessage);
}
}  // namespace

ModuleMessage::ModuleMessage() { Register(this); }

ModuleMessage::ModuleMessage(ModuleMessage&& other) noexcept : ModuleMessageFields(std::move(other)) { Register(this); }

ModuleMessage::~ModuleMessage()
{
    LiveMessages& live = TheLiveMessages();
    std::lock_guard guard(live.lock);
    live.messages.erase(this);
}

ModuleMessage* ModuleMessage::FromAddress(intptr_t nAddress)
{
    LiveMessages& live = TheLiveMessages();
    std::lock_guard guard(live.lock);
    // Compared as numbers: an address no message holds is never turned into a pointer.
    for (ModuleMessage* pMessage : live.messages)
        if (pMessage->GetAddress() == nAddress)
            return pMessage;
    return nullptr;
}

}  // namespace ZQ
