#pragma once
// A named item of a Model: its type name, whether it is shown, an optional 2D profile (an MLineStrip of lines
// and arcs) and an array of 3D points. In the current generation it is an Entity of the model (name and
// visibility are the entity's), so that hosts reach it as any section; the legacy generation keeps both itself.
// An entity copied in from another model (Model::Replicate) is marked derived: it is shown, not stored.
//
// Ownership: reference-counted (see Entity); the entity owns its profile (it clears and deletes it).
//
// Stored forms (both outside input, both refused whole when malformed):
//   XML, element "Ent" with the attributes "Nm" (name) and "Tp" (type), the children "Vis" (bool), "N" (number
//       of points), "Pts" (3 N doubles, x y z each) and, with a profile, the strip's own element "MLS". An
//       entity whose name or type holds a NUL, or whose profile the strip's form would not give back (below),
//       is not stored: storing answers false.
//   archive (legacy generation only): name, type (strings), visible (BYTE), the point count (WriteCount) and
//       the points as doubles x y z, a BYTE 1 or 0 for the profile and then the strip's own archive form.
#include "generation/Generation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#if ZQ_LEGACY
#include "siblings/wqcore32/RefObj.h"
#else
#include "siblings/wqmodel32/Entity.h"
#endif

namespace ZQ {

class MLineStrip;
class PCExBase;

// The whole text of a name, a NUL in it included, for a form that must refuse what it cannot hold.
inline std::string_view WholeText(const CString& text)
{
    return {text.GetString(), static_cast<std::size_t>(text.GetLength())};
}

// A name as a message shows it: quoted, its first characters only, a control character as "\x" and two hex
// digits (a NUL among them).
std::string ShownText(const CString& text);

// Where a stored form stops, as the file's readers tell it: "in entity 2 of 3 named \"Outline\"".
std::string ShownPlace(std::string_view what, std::size_t nIndex, std::size_t nCount, const CString& name);

struct ModelPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

#if ZQ_LEGACY
using ModelEntityBase = RefObj;
#else
using ModelEntityBase = Entity;
#endif

class AFX_EXT_CLASS ModelEntity : public ModelEntityBase {
#if ZQ_LEGACY
    DECLARE_SERIAL(ModelEntity)
#else
    DECLARE_DYNAMIC(ModelEntity)
#endif
public:
    static constexpr LPCSTR kXmlEntity = "Ent";
    static constexpr LPCSTR kXmlName = "Nm";
    static constexpr LPCSTR kXmlType = "Tp";
    static constexpr LPCSTR kXmlVisible = "Vis";
    static constexpr LPCSTR kXmlCount = "N";
    static constexpr LPCSTR kXmlPoints = "Pts";
    // Points are read in blocks of this many, so that a corrupt count claims no memory ahead of the data.
    static constexpr int kReadBlock = 4096;

    ModelEntity() = default;
    // Names are kept whole, as the legacy archive holds them (a NUL included); a form that cannot hold a name
    // refuses to store it.
    ModelEntity(const CString& name, const CString& type);
    ~ModelEntity() override;
    ModelEntity(const ModelEntity&) = delete;
    ModelEntity& operator=(const ModelEntity&) = delete;

#if ZQ_LEGACY
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
#endif
    const CString& GetType() const { return m_strType; }
    void SetType(const CString& type) { m_strType = type; }
    bool IsDerived() const { return m_bDerived; }
    void SetDerived(bool bDerived) { m_bDerived = bDerived; }
    // A new entity (no reference held) with this one's name, type, visibility, points and a copy of its profile;
    // not derived.
    ModelEntity* Replicate() const;

    std::vector<ModelPoint>& GetPoints() { return m_aPoints; }
    const std::vector<ModelPoint>& GetPoints() const { return m_aPoints; }

    // Null when the entity has no profile.
    MLineStrip* GetProfile() const { return m_pProfile; }
    // Takes over the strip (null removes the profile); the one held before is freed.
    void SetProfile(MLineStrip* pProfile);

    // The context stands in the entity's element: storing fills it, loading reads it. Loading replaces this
    // entity's content only when the element held it whole; false, the entity as it was, otherwise. A value
    // that is no value of its kind (PCExBase.h) is not whole. Storing answers false when the element would not
    // load back as this entity.
    bool PersistXML(PCExBase& context);
    // The same, telling in strWhy, when it answers false, what was wrong and where (an element's path).
    bool PersistXML(PCExBase& context, std::string& strWhy);
#if ZQ_LEGACY
    void Serialize(CArchive& ar) override;
#endif

private:
#if ZQ_LEGACY
    CString m_strName;
    bool m_bVisible = true;
#endif
    CString m_strType;
    bool m_bDerived = false;
    std::vector<ModelPoint> m_aPoints;
    MLineStrip* m_pProfile = nullptr;
};

}  // namespace ZQ
