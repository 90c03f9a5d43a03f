// Tag-per-line files as a user or an older program left them. The file is walked with GetNext (folders and
// nodes, or nodes only); format errors come as exceptions and end the walk. Property: what the walk met,
// written out again as folders and nodes at their levels, is walked to the same folders and nodes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/files/QVXMLFile.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordNodes.h"

namespace {
using ZQ::QVXMLFile;
using ZQ::QVTxtFileExcept;
using ZQ::XMLNode;

using fuzz::kNodeTag;
using fuzz::RecordFile;
using fuzz::RecordNode;

struct Event {
    bool bFolder;
    int nLevel;
    std::string strName;                                          // a folder's tag
    std::vector<std::pair<std::string, std::string>> components;  // a node's

    bool operator==(const Event&) const = default;
};

struct Walk {
    std::vector<Event> events;
    bool bFormatError = false;
};

Walk WalkFile(const std::string& name, bool bSkipFolders)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    Walk walk;
    RecordFile file(CString(workspace.System(name).c_str()));
    if (!file.Open(true))
        return walk;
    try {
        XMLNode* pNode = nullptr;
        while (file.GetNext(pNode, bSkipFolders)) {
            Event event{file.IsFolder(), file.GetLevel(), {}, {}};
            if (event.bFolder) {
                CString strName;
                file.GetCurNodeName(strName);
                event.strName.assign(strName.GetString(), strName.GetLength());
            } else {
                const std::unique_ptr<RecordNode> pRecord(static_cast<RecordNode*>(pNode));
                event.components = pRecord->m_components;
            }
            pNode = nullptr;
            walk.events.push_back(std::move(event));
        }
    } catch (QVTxtFileExcept* e) {
        e->Delete();
        walk.bFormatError = true;
    }
    file.Close();
    return walk;
}

// A file that a walk reads as the given events: each folder or node opens one level above what the closing
// tags before it left; a node's closing tag takes the level back down.
bool WriteEvents(const std::string& name, const std::vector<Event>& events)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    workspace.Remove(name);
    RecordFile file(CString(workspace.System(name).c_str()));
    if (!file.Open(CString(workspace.System(name).c_str()),
                   CFile::modeCreate | CFile::modeReadWrite | CFile::typeText))
        return false;
    file.WriteString("<?xml version=\"1.0\"?>\n");
    int nLevel = 0;
    for (const Event& event : events) {
        FUZZ_CHECK(event.nLevel - 1 <= nLevel, "a walk met a level it cannot have reached");
        for (; nLevel > event.nLevel - 1; --nLevel) {
            CString strClose = "f";
            file.WriteTag(strClose, false, nLevel);
        }
        if (event.bFolder) {
            CString strName(event.strName.data(), static_cast<int>(event.strName.size()));
            file.WriteTag(strName, true, event.nLevel);
            nLevel = event.nLevel;
        } else {
            RecordNode node;
            node.m_components = event.components;
            file.WriteNode(&node, event.nLevel);
            nLevel = event.nLevel - 1;
        }
    }
    file.Close();
    return true;
}

// Whether a walk's events can be written so that they read back: tags and values are not escaped, so a text
// holding what ends a tag, a value or a line cannot stand in one; a folder named like the node tag is a node.
bool Writable(const std::vector<Event>& events)
{
    const auto plain = [](const std::string& text, const char* forbidden) {
        return text.find_first_of(std::string(forbidden, std::strlen(forbidden) + 1)) == std::string::npos;
    };
    for (const Event& event : events) {
        if (event.bFolder && (!plain(event.strName, "<>\r\n") || event.strName.empty() || event.strName[0] == '/' ||
                              CString(event.strName.c_str()).CompareNoCase(kNodeTag) == 0))
            return false;
        for (const auto& [name, value] : event.components) {
            if (!plain(name, "<>\r\n") || name.empty() || name[0] == '/' || !plain(value, "<\r\n"))
                return false;
        }
    }
    return true;
}
}  // namespace

namespace {
// A tree of folders and nodes as the file class writes it, walked whole and with folders skipped; the flag that
// picks the walk is the input's last byte.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::vector<Event> events = {
        {true, 1, "Models", {}},
        {false, 2, {}, {{"name", "first"}, {"size", "5"}, {"path", "C:\\Data\\a.mzq"}}},
        {true, 2, "Sub Folder", {}},
        {false, 3, {}, {{"name", ""}, {"empty", ""}}},
        {true, 1, "Other", {}},
        {false, 2, {}, {{"name", "x > y"}}},
    };
    FUZZ_CHECK(WriteEvents("seed.xml", events), "the seed file cannot be written");
    const std::string file = workspace.Read("seed.xml");
    seeds.Add("tree", file + fuzz::Flag(false));
    seeds.Add("tree-nodes-only", file + fuzz::Flag(true));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Workspace::Get();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    FuzzedDataProvider in(data, size);
    const bool bSkipFolders = in.ConsumeBool();
    workspace.Write("tags.xml", in.ConsumeRemainingBytesAsString());
    const Walk first = WalkFile("tags.xml", bSkipFolders);
    // Skipping folders reports levels that do not count them; only a full walk can be written out again.
    if (bSkipFolders || !Writable(first.events))
        return 0;
    FUZZ_CHECK(WriteEvents("again.xml", first.events), "a tag file cannot be written");
    const Walk second = WalkFile("again.xml", false);
    FUZZ_CHECK(!second.bFormatError, "a written tag file has a format error");
    FUZZ_CHECK(second.events == first.events, "a written tag file walks to other folders and nodes");
    return 0;
}
