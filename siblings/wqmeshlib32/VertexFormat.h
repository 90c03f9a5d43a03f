#pragma once
// What the vertices of a mesh carry beside position, parameter and normals: colours and texture coordinates
// are not stored by this library's vertices, so a format only records whether a mesh's user wants them.
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class AFX_EXT_CLASS VertexFormat {
public:
    bool IsColor() const { return m_bColor; }
    void SetColor(bool bColor) { m_bColor = bColor; }
    bool IsTexture() const { return m_bTexture; }
    void SetTexture(bool bTexture) { m_bTexture = bTexture; }

private:
    bool m_bColor = false;
    bool m_bTexture = false;
};

}  // namespace ZQ
