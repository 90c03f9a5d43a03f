#pragma once
// The material of a model entity, as the triangulators read it: its own texture and the textures it keeps for
// particular surfaces (a swept surface's end caps, a profile line), each found by the object that stands for
// the surface. Reference counted (RefObj). The material holds one reference on each of its textures.
#include "generation/Generation.h"

#include <map>

#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class TextureBase;

class AFX_EXT_CLASS MaterialBase : public RefObj {
    DECLARE_DYNAMIC(MaterialBase)
public:
    MaterialBase() = default;
    ~MaterialBase() override;

    // The material's own texture; with bCreate a new one is made when it has none.
    virtual TextureBase* GetTexture(bool bCreate);
    void SetTexture(TextureBase* pTexture);
    // The texture kept for the surface; with bCreate a new one is made when there is none.
    TextureBase* GetSurfaceTexture(const void* pSurface, bool bCreate);
    void SetSurfaceTexture(const void* pSurface, TextureBase* pTexture);
    // Drops the surface's texture (its reference given back).
    void ReleaseSurfaceTexture(const void* pSurface);
    int GetSurfaceTextureCount() const { return static_cast<int>(m_surfaceTextures.size()); }

private:
    TextureBase* m_pTexture = nullptr;
    std::map<const void*, TextureBase*> m_surfaceTextures;
};

}  // namespace ZQ
