/*
 * Keeps one texture for the material itself and a map of textures keyed by surface address, and
 * manages their reference counts. The key is compared as an address and never dereferenced.
 * Lookups hand out the stored pointer without adding a reference.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/MaterialBase.h"

#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MaterialBase, RefObj)

MaterialBase::~MaterialBase()
{
    SetTexture(nullptr);
    for (auto& entry : m_surfaceTextures)
        entry.second->Release();
}

TextureBase* MaterialBase::GetTexture(bool bCreate)
{
    if (!m_pTexture && bCreate)
        m_pTexture = new TextureBase(1);
    return m_pTexture;
}

void MaterialBase::SetTexture(TextureBase* pTexture)
{
    // The new reference is taken before the old one is dropped, so setting the texture already
    // held cannot destroy it.
    if (pTexture)
        pTexture->AddRef();
    if (m_pTexture)
        m_pTexture->Release();
    m_pTexture = pTexture;
}

TextureBase* MaterialBase::GetSurfaceTexture(const void* pSurface, bool bCreate)
{
    auto it = m_surfaceTextures.find(pSurface);
    if (it != m_surfaceTextures.end())
        return it->second;
    if (!bCreate)
        return nullptr;
    // No AddRef follows, since the new object already carries the material's reference.
    auto* pTexture = new TextureBase(1);
    m_surfaceTextures.emplace(pSurface, pTexture);
    return pTexture;
}

void MaterialBase::SetSurfaceTexture(const void* pSurface, TextureBase* pTexture)
{
    ReleaseSurfaceTexture(pSurface);
    if (!pTexture)
        return;
    pTexture->AddRef();
    m_surfaceTextures.emplace(pSurface, pTexture);
}

void MaterialBase::ReleaseSurfaceTexture(const void* pSurface)
{
    auto it = m_surfaceTextures.find(pSurface);
    if (it == m_surfaceTextures.end())
        return;
    TextureBase* pTexture = it->second;
    // The pointer was copied out first because erase invalidates the iterator.
    m_surfaceTextures.erase(it);
    pTexture->Release();
}

}  // namespace ZQ
