#pragma once
// A stand-alone model document as a COM object: a host (or the object generator) creates one to load, save and
// query a model file without any control or view. It contains its own rendered model and answers the model's
// interface IModel beside its own file operations IModelEx.
//
// Both interfaces are parts of the proxy: they share its one count and one identity (IUnknown is the IModelEx
// part), so an IModel a host holds keeps the proxy, and the model inside it, alive.
// Loading and saving go through the model's own file (the data-exchange library's stand-in has no manager of
// its own); Load expands the path as the control expands model paths, LoadEx and SaveEx take it as it stands
// and do not read their options. The model has no memory formats in this build: LoadFromMemory and SaveToMemory
// answer kHrNotImplemented, as do IModel's GetSection, GetItemCount and GetItem, whose sections and items the
// model stand-in's entities do not offer.
#include "generation/Generation.h"

#include "control/objects/ComTarget.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"
#include "platform/com/ComPart.h"
#include "siblings/wqrender32/ModelRend.h"

namespace ZQ {

class ModelProxy : public ComTarget {
    DECLARE_DYNCREATE(ModelProxy)
public:
    static constexpr const char* kProgID = "SOLVIX.Model.1";  // class CLSID_model
    // The system's plain numbers: a failed load (110, carried as that Win32 error) and a failed save (the
    // model's own answer).
    static constexpr HRESULT kHrLoadFailed = HRESULT_FROM_WIN32(110);
    static constexpr HRESULT kHrCantSave = Model::kHrSaveFailed;

    ModelProxy() = default;

    ModelRend& GetModel() { return m_model; }

protected:
    // IModelEx and IUnknown: the file part; IModel: the model part; anything else E_NOINTERFACE.
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~ModelProxy() override = default;

    HRESULT Load(LPCSTR pszPath);
    HRESULT Save(LPCSTR pszPath);

    struct XModelEx : platform::ComPart<ModelProxy, IModelEx> {
        using ComPart::ComPart;
        HRESULT Load(LPSTR szFilePath) override;
        HRESULT Save(LPSTR szFilePath) override;
        HRESULT LoadEx(LPSTR szFilePath, IDataContext* options) override;
        HRESULT SaveEx(LPSTR szFilePath, IDataContext* options) override;
        HRESULT LoadFromMemory(SAFEARRAY** data, int format) override;
        HRESULT SaveToMemory(SAFEARRAY** data, int format) override;
        HRESULT SetPersistModified(VARIANT_BOOL Modified) override;
        HRESULT IsPersistModified(VARIANT_BOOL* Modified) override;
    };
    struct XModel : platform::ComPart<ModelProxy, IModel> {
        using ComPart::ComPart;
        // The model's entities.
        HRESULT GetSectionCount(int* pnCount) override;
        HRESULT Save(LPSTR szFilePath) override;
        HRESULT GetSection(int Index, ISection** ppISection) override;
        HRESULT Update() override;
        // The path the model was last loaded from or saved to; empty before.
        HRESULT GetModelPath(BSTR* path) override;
        HRESULT GetItemCount(int* count) override;
        HRESULT GetItem(int Index, IItem** ppIItem) override;
    };
    XModelEx m_xModelEx{this};
    XModel m_xModel{this};

    ModelRend m_model;
    CString m_strPath;
};

}  // namespace ZQ
