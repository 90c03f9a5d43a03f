#pragma once
// The control's own state and logic: the persisted properties with their notification handlers, the property
// exchange (the property-bag schema), the model it shows, and the small overrides of the control framework.
// SolvixCtrl (SolvixCtrl.h) adds the class identity and the dispatch map.
//
// The graphics base of the original design is not part of this build: what the control keeps of it is the
// initialised and drawing flags, the background colour and transparency of the graphics gateway, the model's
// surface type and the render mode, each a member below that the handlers set as the gateway would be told.
#include "generation/Generation.h"

#include <memory>

#include "platform/afx/ole/COleControl.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqmodel32/Model.h"

namespace ZQ {

class InstallLocator;
class QVControlModule;

class QVGLCtrl : public COleControl {
public:
    // The shared default colour (0.78, 0.98, 1) as a COLORREF.
    static constexpr COLORREF kDefaultBackColor = RGB(198, 249, 255);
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

    static constexpr LPCSTR kPropModelPath = "ModelPath";
    static constexpr LPCSTR kPropShowGlobalAxes = "ShowGlobalAxes";
    static constexpr LPCSTR kPropShowLocalAxes = "ShowLocalAxes";
    static constexpr LPCSTR kPropBackColor = "QVBackColor";
    static constexpr LPCSTR kPropRenderSolid = "RenderSolid";
    static constexpr LPCSTR kPropBagVersion = "PPBagVer";
    static constexpr LPCSTR kPropEmbeddedModel = "EmbeddedModel";
    static constexpr LPCSTR kPropVisible = "Visible";
    static constexpr LPCSTR kPropModelBlob = "ModelWQ";
    static constexpr LPCSTR kPropMode5 = "Mode5WQ";
    static constexpr LPCSTR kPropTransparent = "TransparBackgrEnabled";

    // With its own model.
    QVGLCtrl();
    explicit QVGLCtrl(bool bCreateModel);
    ~QVGLCtrl() override;

    // The application module (null in a control that belongs to none) and what is reached through it.
    virtual QVControlModule* GetControlModule() const { return nullptr; }
    virtual CString GetModuleFilePath() const;
    InstallLocator* GetLocator() const;
    // "ModelEditor" and "DefaultModel" of the product key (the default model only when longer than three
    // characters); empty when missing.
    CString GetModelEditorPath() const;
    CString GetDefaultModelPath() const;

    // Model loading and saving (QVGLCtrl_load.cpp).
    // The named mutex that serialises reloads on the machine, and how long a reload waits for it by default.
    static constexpr LPCSTR kReloadMutexName = "QVGLCtrl_OnModelURLChanged";
    static constexpr DWORD kDefaultReloadWaitMs = 10000;
    // Trace lines: a reload that could not take the mutex in time; a model file that could not be loaded.
    static constexpr LPCSTR kTraceReloadBusy = "253";
    static constexpr LPCSTR kTraceLoadFailed = "254";
    // Empty for an empty path, and in design mode for a path that begins with "<EXEPATH>" (the design tool is not
    // the program the path means); otherwise the path expanded (ExpandModelPath).
    CString GetExpandedModelPath() const;
    // Loads (false) or saves (true) the model at the expanded path. An empty path clears the model. A load that
    // fails keeps the model as it was and writes a trace line. Answers whether the model was read or written.
    virtual bool LoadSaveModel(bool bSave);
    // How long a reload waits for another process's reload; when the time runs out the model is kept.
    void SetReloadWaitLimit(DWORD dwMilliseconds) { m_dwReloadWaitMs = dwMilliseconds; }
    bool HasReloadMark() const { return m_nReloadMark != 0; }
    // The primary verb: starts the model editor of the product key on the model path as it stands, in the
    // editor's folder; nothing happens when there is no editor.
    void EditModel();
    HRESULT OnDoVerb(LONG iVerb) override;

    // Drawing (QVGLCtrl_draw.cpp).
    // The caption of the design-mode picture.
    static constexpr LPCSTR kDesignCaption = "Solvix";
    // Initialises the control at its first draw: loads the model named by the path (unless it travels in the
    // bag) and applies the render mode. A control in design mode loads nothing, stays uninitialised and answers
    // false; so does a control without module.
    bool FirstDraw(CDC* pdc);
    // The picture a designer shows: the background colour and the caption.
    void DrawInDesignMode(CDC* pdc, const CRect& rcBounds);

    // Commands and host events (QVGLCtrl_menu.cpp).
    static constexpr DISPID kDispIdSolvixEvent = 14;
    // The SolvixEvent type of a command about to run, and the command code of Save As.
    static constexpr long kEventUICommand = 3;
    static constexpr UINT kCommandSaveAs = 0;
    // The model library's file extension, offered first by the Save As dialog.
    static constexpr LPCSTR kModelExtension = "mzq";
    // Fires SolvixEvent(3, code, false): true when a host set the flag to a true Boolean to take the command over.
    bool FireUICommand(UINT nCode);
    // The Save As command: unless the host takes it over, the save dialog and, on OK, SaveAs with the chosen path.
    void SaveModelAs();

    Model* GetModelObject() const { return m_pModel.get(); }
    void SetShowGlobalAxes(BOOL bShow);
    BOOL GetShowGlobalAxes() const { return m_bShowGlobalAxes; }
    void ApplyBackgroundAndSurface();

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

    // The stand-ins of the graphics base's state (see the header's note).
    BOOL IsInitialised() const { return m_bInitialised; }
    COLORREF GetGatewayBackColor() const { return m_clrGatewayBack; }
    bool IsTransparencyEnabled() const { return m_bTransparencyEnabled; }
    int GetSurfaceType() const { return m_nSurfaceType; }
    int GetRenderMode() const { return m_nRenderMode; }
    bool IsModelStructureRequested() const { return m_bModelStructureNotices; }
    bool IsDesignMode() const { return !AmbientUserMode(); }

    // The persisted properties (the dispatch map binds them).
    CString m_strModelPath;
    BOOL m_bShowGlobalAxes = FALSE;
    BOOL m_bShowLocalAxes = FALSE;
    LONG m_lQVBackColor = static_cast<LONG>(kDefaultBackColor);
    BOOL m_bRenderSolid = TRUE;
    BOOL m_bEmbeddedModel = FALSE;
    BOOL m_bTransparBackgrEnabled = FALSE;

protected:
    void OnModelPathChanged();
    void OnShowGlobalAxesChanged();
    void OnShowLocalAxesChanged();
    void OnQVBackColorChanged();
    void OnRenderSolidChanged();
    void OnEmbeddedModelChanged();
    void OnTransparBackgrEnabledChanged();

    void OnFinalRelease() override;

    // The base's flag word (bit kFlagNoFinalRelease).
    DWORD m_dwBaseFlags = 0;

private:
    // Saves the model to a path; true without writing while the model travels in the bag.
    bool SaveModel(const CString& path);
    // The schema of a "PPBagVer" text: the number after its first blank; 0 when there is none.
    static int ParseSchema(const CString& text);
    void ExchangeEmbeddedModel(CPropExchange* pPX, int nSchema);

    std::unique_ptr<Model> m_pModel;
    BOOL m_bResetDone = FALSE;
    BOOL m_bInitialised = FALSE;
    BOOL m_bDrawing = FALSE;
    BYTE m_nReloadMark = 0;
    DWORD m_dwReloadWaitMs = kDefaultReloadWaitMs;
    bool m_bFirstDrawing = false;
    BYTE m_nFirstDrawCount = 0;
    int m_nRenderState = kInitialRenderState;
    COLORREF m_clrGatewayBack = kDefaultBackColor;
    bool m_bTransparencyEnabled = false;
    int m_nSurfaceType = kSurfaceSolid;
    int m_nRenderMode = 1;
    bool m_bClientDrawRequested = false;
    bool m_bModelStructureNotices = false;
};

}  // namespace ZQ
