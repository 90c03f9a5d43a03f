/*
 * Keeps one script for the whole process: answers queue up per kind of modal call, while questions
 * from every kind share one list. Each function locks the script for its whole body, so threads
 * may push, take and record at the same time.
 */
#include "platform/afx/wnd/ScriptedUser.h"

#include <deque>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct Script {
    std::mutex lock;
    std::map<ModalKind, std::deque<ModalAnswer>> answers;
    std::vector<std::string> questions;
};

Script& TheScript()
{
    static Script script;
    return script;
}

}  // namespace

void ScriptedUser::Push(ModalKind kind, const ModalAnswer& answer)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers[kind].push_back(answer);
}

std::optional<ModalAnswer> ScriptedUser::Take(ModalKind kind)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    // Indexing creates an empty queue for a kind not seen before, so the test below covers both a
    // kind never scripted and one used up.
    std::deque<ModalAnswer>& queue = script.answers[kind];
    if (queue.empty())
        return std::nullopt;
    ModalAnswer answer = queue.front();
    queue.pop_front();
    return answer;
}

void ScriptedUser::Record(const std::string& strQuestion)
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.questions.push_back(strQuestion);
}

std::vector<std::string> ScriptedUser::Questions()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    return script.questions;
}

void ScriptedUser::Reset()
{
    Script& script = TheScript();
    std::lock_guard guard(script.lock);
    script.answers.clear();
    script.questions.clear();
}

}  // namespace platform
