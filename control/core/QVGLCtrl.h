#pragma once
// The control's own state and logic: the persisted properties with their notification handlers, the property
// exchange (the property-bag schema), the model it shows, drawing and input, and the small overrides of the
// control framework. SolvixCtrl (SolvixCtrl.h) adds the class identity and the dispatch map.
//
// The bases (WqCtrlDual, GrCtrl, WQCtrl of the sibling libraries) hold the model, the embedded 3D view with its
// graphics gateway, and the initialised, first-draw and reload state; the control calls them in the order its
// handlers state. Topics:
//   QVGLCtrl.cpp              construction, properties, dispatch members
//   QVGLCtrl_persist.cpp      property exchange
//   QVGLCtrl_load.cpp         loading and saving
//   QVGLCtrl_draw.cpp         first draw, drawing, 2D view context
//   QVGLCtrl_input.cpp        window messages
//   QVGLCtrl_menu.cpp         context menu and commands
//   QVGLCtrl_keys.cpp         keyboard shortcuts
//   QVGLCtrl_events.cpp       host events, selection report, 2D editor, module messages
//   QVGLCtrl_line.cpp         the 2D line command
//   QVGLCtrl_params.cpp       the parameters that live in the control (ParamHost3D)
//   QVGLCtrl_lookup.cpp       interface lookup: the control's map, the view part's and the model part's
//   QVGLCtrl_view.cpp         IView and what the view parts share
//   QVGLCtrl_viewparts.cpp    IView2, IViewIntern, IViewModal, IVirtualView, IViewAdaptorPriv_WQ
//   QVGLCtrl_viewzq.cpp       IView_ZQ
//   QVGLCtrl_model.cpp        IModel, INotify, the model update
//   QVGLCtrl_modelarrays.cpp  IArray (external models), IPropertyArray
//   QVGLCtrl_viewpoints.cpp   IArray2, IViewPointArray (view points)
#include "generation/Generation.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "control/base/ViewCtxtOwner.h"
#include "control/core/QVGLCtrlParts.h"
#include "control/objects/CZPtrArray.h"
#include "control/typelib/SolvixLib.h"
#include "control/core/ViewPrivateInterfaces.h"
#include "control/core/params/QVGLCtrlContext.h"
#include "control/pages/PropPageControl.h"
#include "control/print/PrintOwner.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "platform/win/WinTypes.h"
#include "control/core/ModuleMessage.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqhost32/MenuOI.h"
#include "siblings/wqhost32/WqCtrlDual.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqscene32/Mode.h"
#include "siblings/wqscene32/ViewPointVw.h"

namespace ZQ {

class Derived2DViewCtxt;
class InstallLocator;
class PrintMgrComp;
class QVControlModule;
class QVGLCtrl;
class ViewPointDg;

// The host's window-message callback: the control's view part (IView, no reference added), the message's name ("WM_LBUTTONDOWN", "WM_LBUTTONUP",
// "WM_MOUSEMOVE"), the value 1 or 0 and the message's lParam. Set by in-process code only, through a typed
// function: an address a host passes as a number is never called.
using WindowMessageCallback = std::function<void(IView* pView, const char* pszMessage, int nValue, LPARAM lParam)>;

class QVGLCtrl : public WqCtrlDual, public ViewCtxtOwner, public PrintOwner, public PropPageControl, private ParamHost3D {
public:
    // The property names and the default colour are PropPageControl's.
    static constexpr int kInitialWidth = 300;
    static constexpr int kInitialHeight = 250;
    // Versions of the exchange: the default of a load (1.3) and what a save writes (4.3).
    static constexpr DWORD kVersionLoadDefault = 0x00010003;
    static constexpr DWORD kVersionSave = 0x00040003;
    static constexpr int kPropSchema = 6;
    static constexpr LPCSTR kPropSchemaFormat = "PropSchema %d";
    static constexpr ULONG kMode5WQ = 0x00060001;
    // The model's surface types for RenderSolid set and clear.
    static constexpr int kSurfaceSolid = 1;
    static constexpr int kSurfaceWire = 4;
    // The gateway media whose extent change sets the base control up again.
    static constexpr int kMediaWindow = 1;
    // The render-state word of a new control.
    static constexpr int kInitialRenderState = 3;
    // The event a redraw fires while the host asked to draw itself (ClientDraw of the event interface).
    static constexpr DISPID kDispIdClientDraw = 12;
    // RequestEvent's model-structure event.
    static constexpr int kEventModelStructure = 11;
    // The trace line of a product key that GetDefaultModelPath cannot open.
    static constexpr LPCSTR kTraceNoDefaultModelKey = "252";
    // The base's flag bit that keeps OnFinalRelease from ending the object.
    static constexpr DWORD kFlagNoFinalRelease = 0x4;
    // The view's own type set at construction (the 3D view).
    static constexpr int kViewType3D = 1;
    // The flags the control registers with its model as a client, and those of the model-structure notices.
    static constexpr int kClientFlagsControl = 4;
    static constexpr int kClientFlagsStructure = 2;

    static constexpr LPCSTR kPropBagVersion = "PPBagVer";
    static constexpr LPCSTR kPropVisible = "Visible";
    static constexpr LPCSTR kPropModelBlob = "ModelWQ";
    static constexpr LPCSTR kPropMode5 = "Mode5WQ";

    // With its own model.
    QVGLCtrl();
    explicit QVGLCtrl(bool bCreateModel);
    ~QVGLCtrl() override;

    // The application module (null in a control that belongs to none) and what is reached through it.
    virtual QVControlModule* GetControlModule() const { return nullptr; }
    virtual CString GetModuleFilePath() const;
    InstallLocator* GetLocator() const;
    // "DefaultModel" of the product key, only when longer than three characters; empty when missing.
    CString GetDefaultModelPath() const;

    // Model loading and saving (QVGLCtrl_load.cpp).
    // The named mutex that serialises reloads on the machine, and how long a reload waits for it by default.
    static constexpr LPCSTR kReloadMutexName = "QVGLCtrl_OnModelURLChanged";
    static constexpr DWORD kDefaultReloadWaitMs = 10000;
    // Trace lines: a reload that could not take the mutex in time; a model file that could not be loaded.
    static constexpr LPCSTR kTraceReloadBusy = "253";
    static constexpr LPCSTR kTraceLoadFailed = "254";
    // Loads (false) or saves (true) the model at the expanded path. An empty path clears the model. A load that
    // fails keeps the model as it was and writes a trace line. Answers whether the model was read or written.
    virtual bool LoadSaveModel(bool bSave);
    // The exchange of the record's model with its file through the data-exchange manager (the file type told from
    // the name when the record asks for it; both generations' model files). A load clears the view first and
    // applies the axes settings and the scene after; a file that cannot be read leaves the model as it was and
    // its scene is rebuilt. Answers whether the file was read or written. (PC: siblings/wqcore32/PC.h.)
    virtual bool SerializeModel(struct PC* pPC);
    // Replaces the model's content by the model of the control's own resources (resources::kResourceModelName of
    // the type kResourceModelType in the control's module). A save answers true and does nothing; a module file
    // name of 4 characters or fewer, a missing module or resource, or bytes that hold no model answer false and
    // leave the model as it was.
    bool LoadResourceModel(bool bSave);
    // Exchanges the model with the blob through a temporary file named for the format (a type library file
    // format): a load writes the blob to the file and reads it into the model, a save writes the model and reads
    // the file back into the blob. The file is deleted in any case. Answers the exchange's result; a format the
    // data-exchange manager gives no extension for answers false.
    bool SerializeModelBlob(class QVBlob& blob, bool bSave, int nFormat);
    // How long a reload waits for another process's reload; when the time runs out the model is kept.
    void SetReloadWaitLimit(DWORD dwMilliseconds) { m_dwReloadWaitMs = dwMilliseconds; }
    bool HasReloadMark() const { return GetReloadMark() != 0; }
    // The primary verb: starts the model editor of the product key on the model path as it stands, in the
    // editor's folder; nothing happens when there is no editor.
    void EditModel();
    HRESULT OnDoVerb(LONG iVerb) override;

    // Drawing (QVGLCtrl_draw.cpp).
    // The caption of the design-mode picture.
    static constexpr LPCSTR kDesignCaption = "Solvix";
    // The gateway's picture of a control that cannot draw.
    static constexpr UINT kSafeModeResource = 2814;
    // Initialises the control at its first draw: re-attaches the model, loads the model named by the path
    // (unless it travels in the bag), sets up the base control and applies the settings. A control in design
    // mode loads nothing, stays uninitialised and answers false; so does a control without module, or one whose
    // base control cannot be set up.
    bool FirstDraw(CDC* pdc) override;
    CString GetDesignCaption() const override { return CString(kDesignCaption); }
    void OnUpdateGeometry(GraphicsGateway* pGateway, ModelRend* pModel) override;
    // Fires ClientDraw to the host.
    void OnClientDraw(int nPhase, CDC* pdc) override;
    void UpdateInfoString() override;
    // Fires MouseEx(event, x, y, 0) for the events 0, 8, 9, 10, 12 and 13 with the cursor in client coordinates of
    // the attached overlay's window, else of the control's; nothing when the cursor cannot be read.
    void FireMouseEx(int nEvent) override;
    // The framework's activation: a control whose window is gone is uninitialised again; a control that is not
    // initialised runs its first draw.
    void OnActivateInPlace();
    void OnBackColorChanged() override;
    // The 2D view context, with a reference of the caller's own: the one held unless bRecreate asks for a new
    // one, which is Renew2DViewContext's answer.
    CComPtr<Derived2DViewCtxt> Get2DViewContext(bool bRecreate, bool bKeep);
    // A new 2D view context, with the control's background colour, size and a context on its window; with bKeep
    // it replaces the held one, which is answered (null on the first creation), without bKeep the new one is.
    CComPtr<Derived2DViewCtxt> Renew2DViewContext(bool bKeep);
    // Where the 2D view lays itself out and draws: the window's client area. A host that never activates the
    // control gives it no window; the view then takes the control's own size, or the print view's default picture
    // size when the control has none, so that its pictures and exports still show the drawing.
    CRect Get2DViewBounds() const;
    // The 2D view (or the 2D editor open in its place) takes a new size, in the 2D view only.
    void Size2DView(UINT nType, int cx, int cy);
    // Without a window the control's extent is the 2D view's size, as the window's size is with one: a new
    // extent, from the container or a property bag, reaches the view's next draw or export at once.
    void OnExtentChanged();

    // Input (QVGLCtrl_input.cpp).
    static constexpr UINT kMsgAskControl = WM_USER + 269;
    // The MouseEx events of a right press, a move and a right release.
    static constexpr int kMouseExRButtonDown = 10;
    static constexpr int kMouseExMove = 12;
    static constexpr int kMouseExRButtonUp = 13;
    static constexpr DISPID kDispIdMouseEx = 13;
    // The view's Boolean setting a key release sets (and a right press in mode 1 clears).
    static constexpr int kViewSettingAfterKey = 7;
    // Modification modes of the view: the line selection mode whose release is reported, the measurement mode
    // (whose sub-mode 3 keeps a right press from resetting the view), the mode whose reset clears setting 7.
    static constexpr int kModeReportedSelection = 6;
    static constexpr int kModeMeasurement = 5;
    static constexpr int kSubModeKeptOnRightPress = 3;
    static constexpr int kModeClearsSetting = 1;
    // Keys: Ctrl+A in the measurement mode measures an angle; Escape, X and F9 close a finished 2D editor.
    static constexpr UINT kKeyAngle = 'A';
    static constexpr UINT kCommandAngleMeasurement = 3351;
    static constexpr UINT kKeysClosingEditor[] = {27, 'X', 120};

    void SetWindowMessageCallback(WindowMessageCallback callback) { m_windowMessageCallback = std::move(callback); }
    // The control's own interaction mode (owned; null when none) and the open 2D editor (owned; null when closed).
    void SetInteractionMode(std::unique_ptr<Mode> pMode) { m_pMode = std::move(pMode); }
    Mode* GetInteractionMode() const { return m_pMode.get(); }
    void Open2DEditor(std::unique_ptr<OverlayEditor> pEditor) { m_p2DEditor = std::move(pEditor); }
    OverlayEditor* Get2DEditor() const { return m_p2DEditor.get(); }

    // ViewCtxtOwner
    using COleControl::GetControlSize;
    void GetControlSize(int& cx, int& cy) const override;
    bool HasGraphicsView() const override { return true; }
    void CopyToClipboard(const CString& strText) override;
    bool GetMeasurementCopyFlag(bool& bCopyToClipboard) override;
    void RequestRedraw() override;
    void GetDisplayColor2D(BYTE rgb[3]) const override;

    // Commands and host events: the context menu and the commands (QVGLCtrl_menu.cpp), the keyboard shortcuts
    // (QVGLCtrl_keys.cpp), the events, the selection report, the 2D editor and the module messages
    // (QVGLCtrl_events.cpp).
    static constexpr DISPID kDispIdCurrentObjectChanged = 11;
    static constexpr DISPID kDispIdSolvixEvent = 14;
    // The SolvixEvent types the control fires.
    static constexpr long kEventCollision = 2;
    static constexpr long kEventUICommand = 3;
    static constexpr long kEventSelection = 4;
    static constexpr long kEventExplorerSelection = 5;
    static constexpr long kEventEditor2D = 6;
    // The 2D editor's states the control announces itself: opened as a new overlay, closing.
    static constexpr int kEditorOpenedAsOverlay = 1;
    static constexpr int kEditorClosing = 4;
    static constexpr UINT kCommandSaveAs = 0;
    // The model library's file extension, offered first by the Save As dialog.
    static constexpr LPCSTR kModelExtension = "mzq";
    // The extensions SaveAs in the 2D view writes the view to (through the context's metafile export): the
    // enhanced metafile's name and the vector and image files the export writes here.
    static constexpr LPCSTR kViewExportExtensions[] = {"emf", "svg", "pdf", "png"};
    static bool IsViewExportPath(const CString& path);
    // The identifiers the message map routes to the commands (the table decides which do something).
    static constexpr UINT kFirstCommand = 3304;
    static constexpr UINT kLastCommand = 3554;
    static constexpr UINT kViewSettingCommand = 10549;
    // The menu kind of a context menu.
    static constexpr int kMenuKindContext = 1;
    // The offset of a context menu opened from the keyboard, right and down from the client area's corner.
    static constexpr int kKeyboardMenuOffset = 5;
    // The view types: the 2D view and the 3D view a closed 2D editor leaves.
    static constexpr int kViewType2D = ViewBase::kViewType2D;
    static constexpr int kViewType3DAfterEditor = 3;
    // Render mode 4 (selection) lets a press change the current entity; modification mode 9 (modify) with a
    // sub-mode other than 3 keeps it.
    static constexpr int kRenderModeSelection = 4;
    static constexpr int kModeModify = 9;
    static constexpr int kSubModeModifyKeeps = 3;
    // The clipping sub-mode of a view whose 2D editor clips the model when it closes.
    static constexpr int kSubModeClipping = 11;
    // The line-drawing mode of the 2D view context.
    static constexpr int kLineDrawingMode = 6;

    // The angle-measurement options the angle command reads: whether any exist and whether they keep the Ctrl
    // flag. The other settings the commands read live where a host sets them: the measurement style with the
    // view's measurement manager (parameter 4), selection notices in the control (5), the grid defaults of a
    // Ctrl click (7, 8) and explorer selection notices (10) in the parameter context.
    struct CommandSettings {
        bool bAngleOptions = false;
        bool bAngleOptionsCtrl = true;
    };
    CommandSettings& GetCommandSettings() { return m_commandSettings; }
    bool IsSelectionNoticesEnabled() const { return m_bSelectionNotices; }
    void EnableSelectionNotices(bool bEnable) { m_bSelectionNotices = bEnable; }

    // The 3D grid the grid command edits: the record the property array answers for "3DGrid" (the embedded
    // view's screen grid, made on first use), with a reference; null when the property array answers none (the
    // command then changes no grid).
    virtual CComPtr<IWQContext> Get3DGridRecord();
    // The text of the view's mode while the grid is placed by clicks.
    static constexpr LPCSTR kGridModeText = "MODE GRID > ADJUSTMENT";

    // Fires SolvixEvent(type, param0, param1) with param1 in and out.
    void FireSolvixEvent(long nType, const VARIANT& param0, VARIANT& param1);
    // Fires SolvixEvent(3, code, false): true when a host set the flag to a true Boolean to take the command over.
    bool FireUICommand(UINT nCode);
    // The same for a host's own menu item, handed to the host as its menu-item interface; true when the host
    // left it unhandled.
    bool FireMenuItemCommand(const MenuItemEntry& item);
    void FireCurrentObjectChanged(const VARIANT& value);
    // The Save As command: unless the host takes it over, the save dialog and, on OK, SaveAs with the chosen path
    // (in the 2D view an export of the view through its metafile).
    void SaveModelAs();
    // Loads the context menu on first use; false when it cannot be loaded.
    bool LoadContextMenu();
    MenuOI* GetMenuObject() const { return m_spMenu; }
    // Opens the context menu at a client point; (-1, -1) opens it from the keyboard.
    void ShowContextMenu(CPoint point);
    // Runs the command of a menu identifier as the menu does; other identifiers do nothing.
    void ExecuteCommand(UINT nId);
    // "Menu" with an integer "Command" above 0 runs that command; "UpdateExOverlayEditorFrame" sets the open 2D
    // editor's frame up again. Answers whether the name was handled.
    bool ExecuteNamed(LPCSTR pszName, const Dictionary* pDictionary);
    // A host's menu items go to the host first; their update state follows the menu.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The keyboard shortcuts and the 2D routing of a typed character, after the interaction mode saw it.
    void RunKeyboardShortcut(UINT nChar, UINT nRepCnt, UINT nFlags);

    // Leaves the 2D view context's line-drawing mode; the view shows what the model's last 2D command left.
    void End2DLineMode();
    // The modification mode in which the view draws a 2D line for the model extension, and the view type a 2D
    // command's state 3 asks for.
    static constexpr int kModeLine2D = 7;
    static constexpr int kState3DView = 3;
    // In the 2D line mode, asks the model extension to cut with its last 2D line; when it answers, its 2D view
    // context replaces the control's and the view type follows the command's state. Answers whether it did.
    bool CutWithLastLine();
    // In the 2D line mode, tells the model extension a new line starts (the view type, the 2D display bytes, the
    // line's pick box in model units) with the 2D view context that the line view replaces (QVGLCtrl_line.cpp).
    void SendLineRequest();
    // Makes a new 2D view context a line view: the scene rendered off-screen, a seed line and the freehand
    // mode; with bSetViewType it becomes the control's, the view type 2D, and the context it replaced is
    // answered, else the line view is. Null when no off-screen buffer came: the new context stays the control's
    // without its line mode.
    CComPtr<Derived2DViewCtxt> Prepare2DLineView(bool bSetViewType);
    // Makes the selection's entity current after a press; wasEmpty 1, 0, or -1 to compile the selection only.
    void UpdateCurrentFromSelection(bool bRedraw, int nWasEmpty, int nPrevious);
    // Tells the host of a selection made in the mode and sub-mode.
    void ReportSelection(int nMode, int nSubMode);
    // Opens (as a new overlay or for the control) or closes the 2D editor.
    void OpenOverlayEditor(bool bOpen, bool bAsNewOverlay);
    // A module message the bases hand over; answers 0 when handled, -1 otherwise.
    virtual int OnModuleMessage(ModuleMessage& message);

    Model* GetModelObject() const { return GetModelRend(); }
    void SetShowGlobalAxes(BOOL bShow);
    BOOL GetShowGlobalAxes() const { return m_bShowGlobalAxes; }
    void ApplyBackgroundAndSurface();

    // The property bag's schema. Throws, so that the host's Load or Save fails, when a load met an embedded model
    // it could not read (everything else still loaded) or when the bag refused any property of a save.
    void DoPropExchange(CPropExchange* pPX) override;
    void OnResetState() override;
    BOOL OnSetExtent(LPSIZEL lpSizeL) override;
    void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid) override;

    // The members of the dispatch interface.
    LPUNKNOWN GetModel();
    BOOL Save();
    BOOL SaveAs(LPCSTR lpszFilePath);
    BOOL UpdateSurface();
    LPUNKNOWN GetView();
    void RequestClientDraw(BOOL bRequest);
    void RequestEvent(int nEvent, BOOL bRequest);
    void UpdateView();


    // --- The view interfaces and the interface lookup (QVGLCtrl_lookup.cpp, QVGLCtrl_view.cpp,
    // QVGLCtrl_viewparts.cpp, QVGLCtrl_viewzq.cpp) ---
    // Each part is a member holding only its interface table: its AddRef and Release are the control's
    // external count, and every method runs in the control's module state. Every part answers IUnknown with the
    // control's one identity (GetControllingUnknown), so a host can compare objects and come back to where it
    // started from any part.

    // The plain value LookAt answers when it cannot take the model library's state lock.
    static constexpr HRESULT kLockFailed = 5023;
    // How long LookAt waits for the model library's state lock before it answers kLockFailed.
    static constexpr DWORD kLookAtLockWaitMs = 5000;
    static constexpr int kRenderTypeSolid = 1;
    static constexpr int kRenderTypeWire = 2;
    static constexpr int kEnableHighLightSurface = 512;
    static constexpr int kEnableNormals = 4096;
    static constexpr int kPropertySetHighLight = 10;
    static constexpr unsigned int kResetGeometryTag = 0xEE33435F;
    static constexpr int kViewVolumeRecordValue = 3;
    static constexpr int kEditorStateView = 2;
    static constexpr int kEditorStateModify = 4;
    static constexpr int kViewModeView = 1;
    static constexpr int kViewModeModify = 2;

    // The view type as hosts see it (EViewType, ViewType_ZQ): 2 in the 2D view, 3 in the 3D view, which the view's
    // own type 1 of a new control also is.
    int GetHostViewType() const { return Is2DView() ? eViewType2D : eViewType3D; }
    // The view part handed to hosts (GetView) and to the host's window-message callback.
    IView* GetViewPart() { return &m_xView; }
    // The central lookup of the view parts (QVGLCtrl_lookup.cpp): the view parts, the gateway's, model's and
    // embedded view's interfaces, the parameter context, and what is made on demand (view point, 2D view, print
    // manager, menu), then the bases' maps.
    HRESULT ViewQueryInterface(REFIID riid, void** ppvObject);
    // The control's parameter context, as the lookup hands it out.
    QVGLCtrlContext& GetParamContext() { return m_paramContext; }
    // The print manager; null until the first request for IPrint_WQ.
    PrintMgrComp* GetPrintManager() const { return m_spPrintMgr; }
    // How long LookAt waits for the model library's lock.
    void SetLookAtLockWait(DWORD dwMilliseconds) { m_dwLookAtWaitMs = dwMilliseconds; }

    // PrintOwner
    int GetViewType() const override { return GrCtrl::GetViewType(); }
    Derived2DViewCtxt* Get2DViewCtxt() const override { return m_sp2DViewCtxt; }
    using CWnd::GetWindow;
    CWnd* GetWindow() const override { return const_cast<QVGLCtrl*>(this); }
    HRESULT QueryViewInterface(REFIID riid, void** ppvObject) override { return ViewQueryInterface(riid, ppvObject); }
    CString GetAppName() const override { return CString(kDesignCaption); }

    // PropPageControl
    // Empty for an empty path, and in design mode for a path that begins with "<EXEPATH>" (the design tool is not
    // the program the path means); otherwise the path expanded (ExpandModelPath).
    CString GetExpandedModelPath() const override;
    // "ModelEditor" of the product key; empty when missing.
    CString GetModelEditorPath() const override;

protected:
    // The control's interface map (its own parts IModel, IView, IView2, IViewModal, INotify, IArray and IArray2),
    // then the bases' maps, then what the view part's lookup reaches.
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;

private:
    // The lookup's tables (QVGLCtrl_lookup.cpp) and their walk in the frame of every lookup of the control: the
    // control's module state, DISP_E_PARAMNOTOPTIONAL for a null output.
    struct Lookup;
    using LookupTable = std::span<const platform::ComEntry<QVGLCtrl>>;
    HRESULT LookUp(REFIID riid, void** ppvObject, std::initializer_list<LookupTable> tables);

private:
    // ParamHost3D: the parameters that live in the control, its gateway and its view.
    bool GetIntSetting(int id, int& nValue) override;
    bool SetIntSetting(int id, int nValue) override;
    bool GetDoubleSetting(int id, double& dValue) override;
    bool SetDoubleSetting(int id, double dValue) override;
    bool GetBoolSetting(int id, bool& bValue) override;
    bool SetBoolSetting(int id, bool bValue) override;
    bool GetStringSetting(int id, CString& sValue) override;
    bool SetStringSetting(int id, const CString& sValue) override;
    bool GetColorSetting(int id, float rgba[4]) override;
    bool SetColorSetting(int id, const float rgba[4]) override;

    // The methods shared by IView, IView2 and IView_ZQ.
    void ViewEnable(GraphicsGateway& gateway, int nFlags, VARIANT_BOOL bEnable);
    HRESULT ViewReset(VARIANT_BOOL redraw);
    HRESULT ViewResetEx(EViewReset action);
    HRESULT ViewSetViewType(int nType);
    HRESULT ViewSetRenderType(int nType);
    HRESULT ViewShowHideAll(VARIANT_BOOL bShow);
    HRESULT ViewGoTo(IUnknown* pItem);
    // 0 for the orthographic projection, 1 for the perspective.
    static int ProjectionTypeOf(const GraphicsGateway& gateway);
    void ViewSetViewMode(GraphicsGateway& gateway, int nMode);
    int ViewGetViewMode();
    // Stores the COLORREF and applies it; the control is marked modified only when the gateway changed.
    void ApplyBackColor(LONG lColorRef);
    // The graphics gateway's interface, with a reference; null when there is no gateway or it gives none.
    template <class I>
    CComPtr<I> QueryGateway(REFIID riid);
    // IMenu_WQ of the context menu's first sub-menu (the menu made when missing); E_NOINTERFACE while the
    // context-menu parameter is off or the menu has no sub-menu.
    HRESULT QueryMenu(void** ppvObject);
    // The gateway's movement message: applies the user's last movement to the selected points (modify mode)
    // or to the current entity.
    void OnViewMovement();
    // I2DView_WQ in the 2D view (the context made when missing); E_NOINTERFACE in the 3D view.
    HRESULT Query2DView(void** ppvObject);

    // The view parts (QVGLCtrlParts.h), under the names the topic sources define their methods by; as friends
    // they reach the control's state as members would.
    using XView = QVGLCtrlParts::XView;
    using XView2 = QVGLCtrlParts::XView2;
    using XViewIntern = QVGLCtrlParts::XViewIntern;
    using XViewModal = QVGLCtrlParts::XViewModal;
    using XVirtualView = QVGLCtrlParts::XVirtualView;
    using XViewAdaptorPriv_WQ = QVGLCtrlParts::XViewAdaptorPriv_WQ;
    using XView_ZQ = QVGLCtrlParts::XView_ZQ;
    friend XView;
    friend XView2;
    friend XViewIntern;
    friend XViewModal;
    friend XVirtualView;
    friend XViewAdaptorPriv_WQ;
    friend XView_ZQ;
    XView m_xView{this};
    XView2 m_xView2{this};
    XViewIntern m_xViewIntern{this};
    XViewModal m_xViewModal{this};
    XVirtualView m_xVirtualView{this};
    XViewAdaptorPriv_WQ m_xViewAdaptorPriv{this};
    XView_ZQ m_xView_ZQ{this};

    QVGLCtrlContext m_paramContext;
    // Made on the first request for IPrint_WQ; cut loose at destruction, since a host may hold it longer.
    CComPtr<PrintMgrComp> m_spPrintMgr;
    DWORD m_dwLookAtWaitMs = kLookAtLockWaitMs;
    // --- end of the view interfaces ---

public:
    bool IsModelStructureRequested() const { return m_bModelStructureNotices; }

    // --- The model parts: the model, external models, notices, view points, property arrays
    // (QVGLCtrl_model.cpp, QVGLCtrl_modelarrays.cpp, QVGLCtrl_viewpoints.cpp) ---

    // IModel::Update's answer when the model's own update fails (a plain number).
    static constexpr HRESULT kHrModelUpdateFailed = Model::kHrModelUpdateFailed;
    // The SolvixEvent type a structure-change notice fires (collisions fire kEventCollision).
    static constexpr long kEventStructureChanged = 11;
    // The trace text of a 2D projection that threw.
    static constexpr LPCSTR kTraceUpdate2DFailed = "Exc QVGLCtrl::Update2D()";
    // The names the property array answers itself; every other name is the gateway's.
    static constexpr LPCSTR kPropViewPoints = "ViewPoints";
    static constexpr LPCSTR kPropExternalModels = "ExternalModels";
    static constexpr LPCSTR kProp3DGrid = "3DGrid";
    static constexpr LPCSTR kPropOverlayView = "OverlayView";
    // GetPropertyEx's first parameter that opens the 2D editor.
    static constexpr int kOverlayViewOpenEditor = 1;

    // The control's interface map (the framework's lookup the parts fall back on).
    HRESULT QueryInterfaceMap(REFIID riid, void** ppvObject) { return InternalQueryInterface(riid, ppvObject); }
    // The model update of IModel::Update: S_OK, or kHrModelUpdateFailed when the 3D model's update fails.
    HRESULT UpdateModel();
    // The external models, each holding one reference of its model.
    const CZPtrArray<Model>& GetExternalModels() const { return m_aExternModels; }
    // Appends the model with a reference unless it is held already (IView::AddExternalModel); null empties the
    // array. E_UNEXPECTED, nothing changed, for an interface that is not a model of the suite.
    HRESULT AddExternalModel(IUnknown* pModel);
    // Gives back every external model's reference and empties the array.
    void RemoveAllExternalModels();
    // The part a model notice reaches the control through.
    INotify* GetNotifyPart() { return &m_xNotify; }
    // A module message that a model notice carries (by address), for the control's module-message handler.
    virtual void OnModelModuleMessage(intptr_t nMessage);

    // The model parts (QVGLCtrlParts.h), named and befriended as the view parts are.
    using XModel = QVGLCtrlParts::XModel;
    using XViewPoints = QVGLCtrlParts::XViewPoints;
    using XExternModels = QVGLCtrlParts::XExternModels;
    using XViewPointArray = QVGLCtrlParts::XViewPointArray;
    using XPropertyArray = QVGLCtrlParts::XPropertyArray;
    using XNotify = QVGLCtrlParts::XNotify;
    friend XModel;
    friend XViewPoints;
    friend XExternModels;
    friend XViewPointArray;
    friend XPropertyArray;
    friend XNotify;
    XModel m_xModel{this};
    XViewPoints m_xViewPoints{this};
    XExternModels m_xExternModels{this};
    XViewPointArray m_xViewPointArray{this};
    XPropertyArray m_xPropertyArray{this};
    XNotify m_xNotify{this};

private:
    // The model's view points in model order; E_UNEXPECTED when the control has no model.
    HRESULT ListViewPoints(Model*& pModel, EntityList& list);
    // A new view point holding the current view (not yet in the model; the caller's reference).
    CComPtr<Entity> NewViewPoint();
    // Stores the gateway's current view into the view point.
    void StoreCurrentView(ViewPointDg& viewPoint);
    // The view point a host's VARIANT names (VT_UNKNOWN with an object), or, for null, a new one holding the
    // current view.
    HRESULT ViewPointToAdd(const VARIANT* pObject, CComPtr<Entity>& spEntity);
    // A new view-point view of the entity's view point as IViewPoint; E_UNEXPECTED for an entity without one.
    HRESULT HandOutViewPoint(Entity* pEntity, IViewPoint** ppViewPoint);
    // Inserts the view point before the listed one at indexAt (appends at the list's end); the default moves on.
    HRESULT InsertViewPoint(Model& model, const EntityList& list, int indexAt, Entity* pNew);
    // The 2D branch of the model update.
    void UpdateModel2D();
    // Projects the model into the 2D view context; an exception is traced, not passed on.
    void Project2D(Derived2DViewCtxt& context);
    // What the last projection put into the 2D view's items, each with a reference of ours, so that the next
    // update replaces it and leaves the host's own items; an item the host removed meanwhile stays removed.
    std::vector<CComPtr<class SceneItem2D>> m_projectedItems;

    CZPtrArray<Model> m_aExternModels;
    // Set while XModel passes a request on, so that a request that comes back to it is refused.
    bool m_bModelQueryGuard = false;

public:

    // The persisted properties (the dispatch map binds them).
    CString m_strModelPath;
    BOOL m_bShowGlobalAxes = FALSE;
    BOOL m_bShowLocalAxes = FALSE;
    LONG m_lQVBackColor = static_cast<LONG>(kDefaultBackColor);
    BOOL m_bRenderSolid = TRUE;
    BOOL m_bEmbeddedModel = FALSE;

protected:
    void OnModelPathChanged();
    void OnShowGlobalAxesChanged();
    void OnShowLocalAxesChanged();
    void OnQVBackColorChanged();
    void OnRenderSolidChanged();
    void OnEmbeddedModelChanged();
    void OnTransparBackgrEnabledChanged();

    void OnFinalRelease() override;

    // Window messages.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnAskControl(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Tells an attached overlay of clrOverlay and sets the gateway's background to clrGateway; when that changed
    // it, invalidates the control (unless a frame view draws it) and answers true.
    bool ApplyGatewayBackColor(COLORREF clrOverlay, COLORREF clrGateway);
    // Calls the host's window-message callback when one is set.
    void CallWindowMessageCallback(const char* pszMessage, int nValue, LPARAM lParam);
    // Whether the control shows the 2D view.
    bool Is2DView() const { return GetViewType() == ViewBase::kViewType2D; }
    // The 3D press and release.
    void OnLButtonDown3D(UINT nFlags, CPoint point);
    // bRedraw: the 2D part ended a line mode and asks for a redraw.
    void OnLButtonUp3D(UINT nFlags, CPoint point, bool bRedraw);
    // Deletes the interaction mode and refreshes the view.
    void EndInteractionMode();
    // Saves the model to a path; true without writing while the model travels in the bag.
    bool SaveModel(const CString& path);
    // The schema of a "PPBagVer" text: the number after its first blank; 0 when there is none.
    static int ParseSchema(const CString& text);
    // The properties in the exchange's direction, in the bag's order. False when a load met an embedded model
    // that is not whole or holds no model; the model is then kept as it was and the rest of the bag still loads.
    bool ExchangeProperties(CPropExchange* pPX);
    // False as for ExchangeProperties; a save that cannot put the model into the bag throws.
    bool ExchangeEmbeddedModel(CPropExchange* pPX, int nSchema);

    BOOL m_bResetDone = FALSE;
    DWORD m_dwReloadWaitMs = kDefaultReloadWaitMs;
    // The view-point object, made on first need; one reference held. A host may hold it past the control.
    CComPtr<ViewPointVw> m_spViewPoint;
    ViewPointVw& GetViewPointObject();
    // Cut loose at destruction, since a host may hold it longer.
    CComPtr<Derived2DViewCtxt> m_sp2DViewCtxt;
    std::unique_ptr<OverlayEditor> m_p2DEditor;
    bool m_bSelectionNotices = false;
    bool m_bModelStructureNotices = false;
    std::unique_ptr<Mode> m_pMode;
    BYTE m_nFirstDrawCount = 0;
    WindowMessageCallback m_windowMessageCallback;
    // Commands and host events.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // Whether the menu shows the measurement style as transient (always without a measurement manager).
    bool IsTransientShown();
    void OnCommand(UINT nId);
    void OnUpdateCommand(CCmdUI* pCmdUI);
    bool IsMenuItemEnabled(UINT nId);
    // The command table (QVGLCtrl_menu.cpp): every command's id, host event, keys and handler.
    struct Commands;
    void RunAngleMeasurement();
    void RunGridDialog();
    void RunViewKeys(const char* pszKeys);
    bool Close2DEditorWhenDone();
    void ToggleGatewayFlag(int nFlag, bool bState);
    // Makes the context (may be null) the control's 2D view context and sets the view type a 2D command's state
    // asks for; a context that is not a 2D view context leaves the control's as it is.
    void Take2DCommandContext(CComPtr<RefObj> spContext, int nState);
    CComPtr<MenuOI> m_spMenu;
    CommandSettings m_commandSettings;
};

}  // namespace ZQ
