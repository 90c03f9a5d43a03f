// The model extension's commands: the 2D line command with its cut, and clipping.
#include "generation/Generation.h"

#include <algorithm>

#include "siblings/CallRecord.h"
#include "siblings/wqcore32/OW.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmodel32/ModelEx.h"

namespace ZQ {

namespace {
// The state a new line command asks the view for (the 2D view).
constexpr int kStateNewLine = 2;
}  // namespace

bool ModelEx::Execute(QC& qc)
{
    // The query is recorded before any test, so one that is refused below leaves its record too.
    callrecord::Record("ModelEx", "Execute", qc.m_nCommand, qc.m_nValue);
    if (qc.m_nCommand != kCommand2DLine)
        return qc.ReturnFound(false);
    if (qc.m_nValue == kLineStart) {
        Command command;
        command.nKind = kKind2DCommand;
        command.nState = kStateNewLine;
        // The smart pointer takes a reference of its own, so the kept command can still hand out
        // the context after the sender has let go of it.
        command.spContext = static_cast<RefObj*>(qc.m_pObject);
        // The sender's values are copied, as its struct need not outlive the call; a null pointer
        // leaves the zeros the command began with.
        if (const auto* pLineStart = static_cast<const LineStart*>(qc.m_pObject2))
            command.lineStart = *pLineStart;
        m_commands.push_back(std::move(command));
        return qc.ReturnFound(true);
    }
    if (qc.m_nValue == kLineCut) {
        const Command* pCommand = GetLastCommand(kKind2DCommand);
        if (!pCommand)
            return qc.ReturnFound(false);
        // This reference is the sender's, to release when done with the result; the kept command
        // holds on to its own, so the same cut can be asked again.
        if (pCommand->spContext)
            pCommand->spContext->AddRef();
        qc.m_pResult = pCommand->spContext.p;
        qc.m_nType = pCommand->nState;
        return qc.ReturnFound(true);
    }
    return qc.ReturnFound(false);
}

const ModelEx::Command* ModelEx::GetLastCommand(int nKind) const
{
    // Commands are only appended, so the search runs from the back: of two of the same kind the
    // later one is found. The pointer points into the vector and holds only until the next line
    // start is added.
    const auto it = std::find_if(m_commands.rbegin(), m_commands.rend(),
                                 [nKind](const Command& command) { return command.nKind == nKind; });
    return it == m_commands.rend() ? nullptr : &*it;
}

bool ModelEx::SetLastCommandState(int nKind, int nState)
{
    const auto it = std::find_if(m_commands.rbegin(), m_commands.rend(),
                                 [nKind](const Command& command) { return command.nKind == nKind; });
    if (it == m_commands.rend())
        return false;
    it->nState = nState;
    return true;
}

bool ModelEx::Clip(const OW& solid)
{
    callrecord::Record("ModelEx", "Clip", solid.GetType());
    return !solid.IsNull();
}

}  // namespace ZQ
