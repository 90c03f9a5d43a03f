#pragma once
// The general property page: the model file, the external model editor, embedding, and the offer to reload
// the model after another program saved it. While its window is open it watches the model file
// (FileModsWatchThread), which tells it of every save by kMsgFileModified.
#include "generation/Generation.h"

#include <memory>

#include "control/view2d/FileModsWatchThread.h"
#include "platform/afx/ole/COlePropertyPage.h"

namespace ZQ {

class PropPageControl;

class SolvixPropPage : public COlePropertyPage {
    DECLARE_DYNCREATE(SolvixPropPage)
public:
    static constexpr CLSID kClassId = platform::MakeGUID("A6BA1ACE-E431-4400-9562-F6563E8B8071");
    // A model path with this placeholder is shown and handed to the editor as it stands.
    static constexpr LPCSTR kExePathPlaceholder = "<EXEPATH>";
    // The modification notice shows a longer path by its file name only.
    static constexpr int kMaxShownPathLength = 61;
    static constexpr LPCSTR kBrowseDefaultExt = "vkm";
    // What Browse appends to a path without file name: "*." and the model library's extension.
    static constexpr LPCSTR kModelExtension = "mzq";
    static constexpr LPCSTR kNoEditorFolderFormat = "Directory %s does not exists";

    SolvixPropPage();
    ~SolvixPropPage() override;

    // The control behind the first object; null when none answers.
    PropPageControl* FindControl();
    // The control's expanded model path; the page's own when that is empty or there is no control. With
    // bKeepExePath, a page path holding kExePathPlaceholder is answered as it stands.
    CString ResolveModelPath(bool bKeepExePath);
    const FileModsWatchThread* GetWatcher() const { return m_pWatcher.get(); }

    class SolvixPropPageFactory : public COlePropertyPageFactory {
    public:
        SolvixPropPageFactory();
    };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The editor path is the control's: read when the page is given its objects.
    void OnObjectsChanged() override;

    void OnBrowse();
    void OnEditModel();
    void OnReload();
    LRESULT OnFileModified(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Watches the control's expanded model path, when there is a control and a path and no watcher yet.
    void StartWatcher();
    // Waits for the worker to end.
    void StopWatcher() { m_pWatcher.reset(); }
    // After an applied model path: a watcher on another file than the control's goes, and one on the new path
    // starts; a watcher already on it keeps running.
    void FollowModelPath();
    void ShowModifiedNotice(bool bShow);

    CString m_strModelEditorPath;
    std::unique_ptr<FileModsWatchThread> m_pWatcher;
    CString m_strModelPath;
    int m_bEmbed = 0;
};

}  // namespace ZQ
