/*
 * Declares one struct per COM interface the control answers, so that each interface has a method
 * table of its own while all of them act on the one control. Every struct takes over ControlPart's
 * constructors and overrides QueryInterface together with the methods of its interface. A host
 * moves from part to part through QueryInterface, and a call made on one part changes state that
 * the others read. Each method is marked override, so a signature that drifts from its interface
 * fails to compile instead of leaving a wrong slot in the table.
 */
#pragma once
// The COM parts of the control (QVGLCtrl): each a member of the control holding only its interface table, with
// its AddRef and Release the control's external count (ControlPart). They reach the control's state as its
// friends. The view parts are defined in QVGLCtrl_view.cpp, QVGLCtrl_viewparts.cpp and QVGLCtrl_viewzq.cpp;
// the model parts in QVGLCtrl_model.cpp, QVGLCtrl_modelarrays.cpp and QVGLCtrl_viewpoints.cpp.
#include "generation/Generation.h"

#include "control/core/ControlPart.h"
#include "control/core/ViewPrivateInterfaces.h"
#include "control/typelib/SolvixLib.h"
#include "siblings/wqmodel32/INotify.h"

namespace ZQ {

// The name alone has to be enough here. Deriving from ControlPart<QVGLCtrl, ...> instantiates that
// base while the control is still incomplete, and the control needs these structs complete because
// it holds them as members. Including the control's header here would close a circle.
class QVGLCtrl;

namespace QVGLCtrlParts {

// The view parts.
struct XView : ControlPart<QVGLCtrl, IView, true> {
    using ControlPart::ControlPart;
    // COM's identity rule binds every QueryInterface in these parts: a request for IUnknown must
    // give the same pointer whichever part is asked, or a host comparing two pointers would take
    // one control for two objects.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // By COM's rule an interface handed out through a pointer argument carries a reference that
    // the caller releases. The same holds for the other methods here with a double interface
    // pointer.
    HRESULT GetModel(IModel** ppIModel) override;
    // VARIANT_BOOL is a 16-bit type whose true value is -1, not 1. Test it against VARIANT_FALSE
    // or zero; a comparison with TRUE fails for a proper VARIANT_TRUE.
    HRESULT GetGlobalAxesFlag(VARIANT_BOOL* pbShow) override;
    HRESULT ShowGlobalAxes(VARIANT_BOOL bShow) override;
    // A COLORREF is laid out as 0x00BBGGRR, so pure red is 0x000000FF and pure blue is 0x00FF0000.
    HRESULT GetBackColor(LONG* plCOLORREF) override;
    HRESULT SetBackColor(LONG lCOLORREF) override;
    HRESULT GetRenderType(int* pnType) override;
    HRESULT SetRenderType(int nType) override;
    HRESULT Update() override;
    HRESULT Enable(int nFlags, VARIANT_BOOL bEnable) override;
    HRESULT GetEnableFlag(int nFlag, VARIANT_BOOL* pbEnable) override;
    HRESULT Reset(VARIANT_BOOL redraw) override;
    HRESULT ResetEx(EViewReset action) override;
    HRESULT GetViewType(int* type) override;
    HRESULT SetViewType(int type) override;
    HRESULT AddExternalModel(IModel* model) override;
    HRESULT ShowHideAll(VARIANT_BOOL Show) override;
    HRESULT GoTo(IItem* iObject) override;
    HRESULT GetGraphicItem(IObject_WQ* object, IGraphicItem** item) override;
    HRESULT GetProjectionType(int* type) override;
    HRESULT SetProjectionType(int type) override;
};
// All ten methods after QueryInterface have the same signatures as methods of XView. They are
// declared again because IView2 is a separate interface with its own table, so a change in the
// behaviour of one of these methods has to be weighed for both parts.
struct XView2 : ControlPart<QVGLCtrl, IView2, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT Enable(int nFlags, VARIANT_BOOL bEnable) override;
    HRESULT GetEnableFlag(int nFlag, VARIANT_BOOL* pbEnable) override;
    HRESULT Reset(VARIANT_BOOL redraw) override;
    HRESULT ResetEx(EViewReset action) override;
    HRESULT GetViewType(int* type) override;
    HRESULT SetViewType(int type) override;
    HRESULT AddExternalModel(IModel* model) override;
    HRESULT ShowHideAll(VARIANT_BOOL Show) override;
    HRESULT GoTo(IItem* iObject) override;
    HRESULT GetGraphicItem(IObject_WQ* object, IGraphicItem** item) override;
};
struct XViewIntern : ControlPart<QVGLCtrl, IViewIntern, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // FirstDraw registers this part with the graphics gateway as its view message sink, and does
    // so outside design mode only. The gateway gets the address of a member of the control, so the
    // pointer is valid just as long as the control itself.
    HRESULT OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
struct XViewModal : ControlPart<QVGLCtrl, IViewModal, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT SetViewMode(int nMode) override;
    HRESULT GetViewMode(int* pnMode) override;
    HRESULT SetCurrentFrame(IFrame* pIFrame) override;
    HRESULT GetCurrentFrame(IFrame** pIFrame) override;
    HRESULT SetAutoMode(int mode) override;
    HRESULT GetAutoMode(int* mode) override;
    HRESULT ResetAutoMode() override;
};
struct XVirtualView : ControlPart<QVGLCtrl, IVirtualView, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT Create(PairInt* size, IBitmap** buffer) override;
    HRESULT Render() override;
    HRESULT Destroy() override;
    HRESULT CreateModelView(IModel* model, PairInt* size, IBitmap** buffer) override;
};
struct XViewAdaptorPriv_WQ : ControlPart<QVGLCtrl, IViewAdaptorPriv_WQ, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // The arguments are INT_PTR, so they are four bytes wide in a 32-bit build and eight in a
    // 64-bit one. Keep that type when changing the method, as a plain int would cut values on
    // 64-bit.
    HRESULT SetItems(INT_PTR flag, INT_PTR kind, INT_PTR count, IUnknown* list, INT_PTR reserved1,
                     INT_PTR reserved2, INT_PTR reserved3) override;
};
// Covers much of the same ground as XView but with its own types: enumerations where IView uses
// int, IModel_ZQ and IEntity_ZQ where IView uses IModel and IItem. Values therefore have to be
// converted before they can be shared between the two.
struct XView_ZQ : ControlPart<QVGLCtrl, IView_ZQ, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT Update() override;
    // Takes a second flag that the Reset of IView and IView2 does not have, so the calls are not
    // interchangeable.
    HRESULT Reset(VARIANT_BOOL redraw, VARIANT_BOOL includeOrientation) override;
    HRESULT ShowHideAll(VARIANT_BOOL Show) override;
    HRESULT GoTo(IEntity_ZQ* entity) override;
    HRESULT LookAt(Point_ZQ* point, Vect_ZQ* directionUp) override;
    HRESULT GetModel(IModel_ZQ** model) override;
    HRESULT IsVisibleGlobalAxes(VARIANT_BOOL* visible) override;
    HRESULT ShowGlobalAxes(VARIANT_BOOL Show) override;
    // The colour travels as four separate floats with an alpha, while XView packs it into one LONG
    // that has no alpha. A colour passed from here to there loses its alpha and is rounded to
    // eight bits a channel.
    HRESULT GetBackColor(float* red, float* green, float* blue, float* alpha) override;
    HRESULT SetBackColor(float red, float green, float blue, float alpha) override;
    HRESULT GetRenderType(RenderType_ZQ* type) override;
    HRESULT SetRenderType(RenderType_ZQ type) override;
    HRESULT GetViewType(ViewType_ZQ* type) override;
    HRESULT SetViewType(ViewType_ZQ type) override;
    HRESULT GetViewMode(ViewMode_ZQ* mode) override;
    HRESULT SetViewMode(ViewMode_ZQ mode) override;
    HRESULT GetProjectionType(ProjectionType_ZQ* type) override;
    HRESULT SetProjectionType(ProjectionType_ZQ type) override;
    HRESULT GetBoolAttribute(ViewBoolAttribute_ZQ attribute, VARIANT_BOOL* val) override;
    HRESULT SetBoolAttribute(ViewBoolAttribute_ZQ attribute, VARIANT_BOOL val) override;
    HRESULT Translate(double Vx, double Vy, double vz) override;
    HRESULT Rotate(double Angle, double Vx, double Vy, double vz) override;
    HRESULT Zoom(double scale) override;
    HRESULT ZoomEx(double scale, double centerx, double centery, double centerz) override;
    HRESULT GetEyeFrame(IFrame_ZQ** frame) override;
    HRESULT GetViewingVolume(Box_ZQ* Box) override;
    HRESULT SetViewingVolume(Box_ZQ* Box) override;
    HRESULT ScreenTo3D(int xWnd, int yWnd, Point_ZQ* point3D) override;
    HRESULT ScreenTo3DEx(int xWnd, int yWnd, double dist, Point_ZQ* point3D) override;
    HRESULT ProjectToScreen(Point_ZQ* point3D, PairInt_ZQ* windowPosition) override;
    HRESULT ScreenToEyeFrame(int xWnd, int yWnd, double* x, double* y) override;
    HRESULT GetPixelSize(double* sizeGeometric) override;
    HRESULT GetWindowSize(PairInt_ZQ* sizePixels) override;
};

// The model parts: the model, view points, external models, the property array and notices.
struct XModel : ControlPart<QVGLCtrl, IModel, true> {
    using ControlPart::ControlPart;
    // IModel: the part; IUnknown: the control's identity; the generator interfaces: a new generator; then
    // the model's own answer (drawing interfaces aside), the global-API object, the modeller's interfaces
    // and the control's map. A request that comes back while the part passes one on is refused.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetSectionCount(int* pnCount) override;
    HRESULT Save(LPSTR szFilePath) override;
    HRESULT GetSection(int Index, ISection** ppISection) override;
    HRESULT Update() override;
    // A BSTR is UTF-16 text that the caller frees with SysFreeString, whereas Save takes its path
    // as narrow text. A path with characters outside the narrow code page may not survive the way
    // from here back into Save.
    HRESULT GetModelPath(BSTR* path) override;
    HRESULT GetItemCount(int* count) override;
    HRESULT GetItem(int Index, IItem** ppIItem) override;
};
// The last template argument is false for the four collection parts, this one, XExternModels,
// XViewPointArray and XPropertyArray, and true for the other parts. Pick it deliberately when
// adding a part by copying one of them.
struct XViewPoints : ControlPart<QVGLCtrl, IArray2, false> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetCount(int* pnCount) override;
    // By COM's convention the caller initialises the VARIANT and clears it with VariantClear
    // afterwards, which releases whatever interface or string it holds.
    HRESULT GetAt(int Index, VARIANT* val) override;
    HRESULT InsertAt(int indexAt, VARIANT* val) override;
    HRESULT RemoveAt(int Index) override;
    HRESULT Add(VARIANT* val) override;
    HRESULT Find(VARIANT* val, int* pnIndex) override;
    HRESULT InsertNew(int type, int indexAt) override;
    HRESULT SetCount(int count) override;
    HRESULT SetAt(int Index, VARIANT* val) override;
    HRESULT RemoveAll() override;
};
struct XExternModels : ControlPart<QVGLCtrl, IArray, false> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetCount(int* pnCount) override;
    HRESULT GetAt(int Index, IUnknown** ppIUnkn) override;
    HRESULT InsertAt(int indexAt, IUnknown* pIUnkn) override;
    HRESULT RemoveAt(int Index) override;
    HRESULT Add(IUnknown* pIUnkn) override;
    HRESULT Find(IUnknown* pIUnkn, int* Index) override;
    HRESULT RemoveAll() override;
};
// A second array interface beside XViewPoints. Here entries are added by name and read as
// IViewPoint, while XViewPoints passes them as VARIANTs; this one alone has a default entry.
struct XViewPointArray : ControlPart<QVGLCtrl, IViewPointArray, false> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetCount(int* count) override;
    HRESULT GetAt(int Index, IViewPoint** vp) override;
    HRESULT RemoveAt(int Index) override;
    HRESULT Add(LPSTR name) override;
    HRESULT Default(int Index) override;
    HRESULT GetDefault(int* Index) override;
};
// Properties are set and fetched by name; an index serves only to list the names through GetCount
// and GetName.
struct XPropertyArray : ControlPart<QVGLCtrl, IPropertyArray, false> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    HRESULT GetCount(int* pnCount) override;
    HRESULT GetProperty(LPSTR szPropertyName, IUnknown** ppIUnkn) override;
    HRESULT GetName(int Index, BSTR* pbstrName) override;
    HRESULT SetProperty(LPSTR szPropertyName, IUnknown* iUnknown) override;
    HRESULT GetPropertyEx(LPSTR szPropertyName, int par0, int par1, IUnknown** ppIUnkn) override;
};
struct XNotify : ControlPart<QVGLCtrl, INotify, true> {
    using ControlPart::ControlPart;
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // DISP_E_PARAMNOTOPTIONAL for a null record; a collision fires SolvixEvent 2 with the two sections, a
    // module message goes to the control's module handler, a structure change fires SolvixEvent 11 while
    // the host asked for it.
    HRESULT Notify(NotifyRecord* pRecord) override;
};

}  // namespace QVGLCtrlParts

}  // namespace ZQ
