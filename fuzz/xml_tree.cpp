// Tag-per-line files loaded into the XML tree. Property: a file loads whole or is refused with the tree as it
// was; a loaded tree that saves (the format refuses names and values it cannot hold) loads back to the same
// tree, and saves again to the same bytes.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/files/XMLTree.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordNodes.h"
#include "platform/afx/wnd/WndApi.h"

namespace {
using ZQ::XMLTree;

using fuzz::RecordFile;
using fuzz::RecordNode;

// One item: its depth, text, and a node's components.
struct Item {
    int nDepth;
    std::string strText;
    bool bNode;
    std::vector<std::pair<std::string, std::string>> components;
    bool operator==(const Item&) const = default;
};

// The tree with its host window, freeing the nodes it holds (the tree never does).
class TreeHost {
public:
    TreeHost()
    {
        FUZZ_CHECK(m_host.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0),
                   "the host window cannot be made");
        FUZZ_CHECK(m_tree.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &m_host, 1), "the tree cannot be made");
        m_tree.AttachFile(&m_file);
    }
    ~TreeHost() { Clear(); }

    bool Load(const std::string& name)
    {
        m_file.SetFileName(fuzz::Workspace::Get().System(name).c_str());
        FreeNodes(TVI_ROOT);
        const std::vector<Item> before = Items();
        const UINT nBefore = m_tree.GetCount();
        const bool bLoaded = m_tree.Load();
        if (!bLoaded) {
            FUZZ_CHECK(m_tree.GetCount() == nBefore && Items() == before, "a refused file changed the tree");
            return false;
        }
        return true;
    }
    bool Save(const std::string& name)
    {
        m_file.SetFileName(fuzz::Workspace::Get().System(name).c_str());
        return m_tree.Save();
    }
    std::vector<Item> Items() const
    {
        std::vector<Item> items;
        Collect(TVI_ROOT, 0, items);
        return items;
    }
    void Clear()
    {
        FreeNodes(TVI_ROOT);
        m_tree.DeleteAllItems();
    }

private:
    void Collect(HTREEITEM hParent, int nDepth, std::vector<Item>& items) const
    {
        auto& tree = const_cast<XMLTree&>(m_tree);
        for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
            const CString strText = tree.GetItemText(h);
            auto* pNode = static_cast<RecordNode*>(tree.GetNode(h));
            items.push_back(Item{nDepth, std::string(strText.GetString(), strText.GetLength()), pNode != nullptr,
                                 pNode ? pNode->m_components : decltype(Item::components){}});
            Collect(h, nDepth + 1, items);
        }
    }
    // The nodes of the items are the host's: freed and forgotten before every load.
    void FreeNodes(HTREEITEM hParent)
    {
        for (HTREEITEM h = m_tree.GetChildItem(hParent); h; h = m_tree.GetNextSiblingItem(h)) {
            delete m_tree.GetNode(h);
            m_tree.SetItemData(h, 0);
            FreeNodes(h);
        }
    }

    CWnd m_host;
    XMLTree m_tree;
    RecordFile m_file;
};

TreeHost& Host()
{
    static TreeHost* pHost = new TreeHost;  // lives as long as the process, like the window layer
    return *pHost;
}

void WriteSeeds(const fuzz::Seeds& seeds)
{
    const std::string text =
        "<?xml version=\"1.0\"?>\r\n"
        "\t<Models>\r\n"
        "\t\t<node>\r\n\t\t<name>first</name>\r\n\t\t<size>5</size>\r\n\t\t</node>\r\n"
        "\t\t<Sub Folder>\r\n"
        "\t\t\t<node>\r\n\t\t\t<name></name>\r\n\t\t\t<empty>\r\n\t\t\t</node>\r\n"
        "\t\t</Sub Folder>\r\n"
        "\t</Models>\r\n"
        "\t<Other>\n\t\t<node>\n\t\t<name>x > y</name>\n\t\t</node>\n\t</Other>\n";
    seeds.Add("tree", text);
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
    TreeHost& host = Host();
    workspace.Write("in.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!host.Load("in.xml"))
        return 0;
    const std::vector<Item> loaded = host.Items();
    workspace.Remove("out.xml");
    if (!host.Save("out.xml")) {
        FUZZ_CHECK(workspace.Read("out.xml").empty(), "a refused save left a file");
        return 0;
    }
    const std::string saved = workspace.Read("out.xml");
    FUZZ_CHECK(host.Load("out.xml"), "a saved tree does not load");
    const std::vector<Item> again = host.Items();
    if (again != loaded) {
        // What differs, for whoever replays the input.
        for (const auto* pItems : {&loaded, &again})
            for (const Item& item : *pItems)
                for (const auto& [name, value] : item.components)
                    std::fprintf(stderr, "%s %d %s \"%s\": \"%s\" = \"%s\"\n", pItems == &loaded ? "loaded" : "again ",
                                 item.nDepth, item.bNode ? "node" : "folder", item.strText.c_str(), name.c_str(),
                                 value.c_str());
    }
    FUZZ_CHECK(again == loaded, "a saved tree loads to another tree");
    FUZZ_CHECK(host.Save("again.xml"), "a tree loaded from a saved file does not save");
    FUZZ_CHECK(workspace.Read("again.xml") == saved, "a saved tree saves again to other bytes");
    host.Clear();
    return 0;
}
