#pragma once
// A module message as the control's bases hand it to the control: who sent it, what it asks, what it carries
// and where the answer goes. Only the fields the control reads are here; each payload has a field of its own
// type, so no handler reinterprets a pointer.
//
// A model notice carries a message by address in its pointer-sized value. That number may come from anywhere
// the notice interface reaches, so it is taken for a message only when a message is alive at that address: every
// message registers itself for its lifetime, and FromAddress answers null for any other number.
#include "generation/Generation.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/com/Guid.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class QVBlob;

struct ModuleMessageFields {
    // The sending module.
    const GUID* pModule = nullptr;
    int nKind = 0;
    int nCommand = 0;
    int nSubCommand = 0;
    int nTag = 0;
    // -1 (not set) is taken as 1.
    int nDirection = 0;
    int nValue = 0;
    // The data-exchange format of a blob.
    int nFormat = 0;
    // The load flag of a data-exchange request, and the three flags of a blob import.
    bool bLoad = false;
    bool abFlags[3] = {false, false, false};
    bool bRedraw = false;
    // The object the message is about (a view or an overlay), compared by identity only.
    const void* pAbout = nullptr;

    // Payloads.
    CString strText;
    bool bHasText = false;
    QVBlob* pBlob = nullptr;
    std::vector<IUnknown*> entities;

    // Answers.
    bool bAnswer = false;
    std::unique_ptr<CString> pAnswerText;
};

struct ModuleMessage : ModuleMessageFields {
    ModuleMessage();
    // The new message holds the other's fields at an address of its own; the other stays alive until destroyed.
    ModuleMessage(ModuleMessage&& other) noexcept;
    ModuleMessage& operator=(ModuleMessage&& other) noexcept = default;
    ~ModuleMessage();

    // The number a notice carries for this message.
    intptr_t GetAddress() const { return reinterpret_cast<intptr_t>(this); }
    // The message alive at that address; null for any other number.
    static ModuleMessage* FromAddress(intptr_t nAddress);
};

}  // namespace ZQ
