/*
 * Implements one entity of a model: its copying, the ownership of its profile, and its form as an
 * XML element. Storing and loading share one routine that takes its direction from the context and
 * reports the first obstacle as text. Storing tests the name, type and profile before it writes
 * the child elements, while loading gathers the values in locals and hands them to the entity
 * last. The profile strip writes and reads its own element through the same context. Two free
 * helpers put names and positions into a form fit for error messages.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/ModelEntity.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqmodel32/ProfileForm.h"

namespace ZQ {

// PersistData is handed the address of the first x and a count of 3 n, so padding or a further
// field in ModelPoint would shift each later coordinate.
static_assert(sizeof(ModelPoint) == 3 * sizeof(double), "points are stored as one array of doubles");

#if !ZQ_LEGACY
IMPLEMENT_DYNAMIC(ModelEntity, Entity)
#endif

namespace {

// Lets a unique_ptr free a strip the way the entity does, with ClearAll ahead of the delete; a
// plain unique_ptr would skip that step.
struct StripDeleter {
    void operator()(MLineStrip* p) const
    {
        p->ClearAll();
        delete p;
    }
};

}  // namespace

// A 45-character name shows its first 40 and then the dots inside the closing quote; a line feed
// among them appears as \x0a.
std::string ShownText(const CString& text)
{
    constexpr std::size_t kShownChars = 40;
    constexpr char kHex[] = "0123456789abcdef";
    const std::string_view whole = WholeText(text);
    std::string shown = "\"";
    for (const char c : whole.substr(0, kShownChars)) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control
        // character; unsigned, it is copied as it is.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            shown += c;
    }
    return shown + (whole.size() > kShownChars ? "...\"" : "\"");
}

// The index counts from zero and the text from one: index 1 with count 3 gives "2 of 3".
std::string ShownPlace(std::string_view what, std::size_t nIndex, std::size_t nCount, const CString& name)
{
    return "in " + std::string(what) + " " + std::to_string(nIndex + 1) + " of " + std::to_string(nCount) +
           " named " + ShownText(name);
}

ModelEntity::ModelEntity(const CString& name, const CString& type) : m_strType(type) { SetName(name); }

ModelEntity* ModelEntity::Replicate() const
{
    auto* pCopy = new ModelEntity(GetName(), m_strType);
    pCopy->SetVisible(IsVisible());
    pCopy->m_aPoints = m_aPoints;
    // The strip is copied, not shared, because both entities free their own.
    if (m_pProfile)
        pCopy->SetProfile(new MLineStrip(*m_pProfile));
    return pCopy;
}

ModelEntity::~ModelEntity() { SetProfile(nullptr); }

void ModelEntity::SetProfile(MLineStrip* pProfile)
{
    // Without this test, setting the strip already held would free it while the member still
    // points to it.
    if (m_pProfile == pProfile)
        return;
    std::unique_ptr<MLineStrip, StripDeleter> old(m_pProfile);
    m_pProfile = pProfile;
}

bool ModelEntity::PersistXML(PCExBase& context)
{
    std::string strWhy;
    // For callers that need only the outcome; the reason is dropped.
    return PersistXML(context, strWhy);
}

bool ModelEntity::PersistXML(PCExBase& context, std::string& strWhy)
{
    platform::XmlElement element = context.GetCurElem();
    // The context's count may already be above zero from earlier elements, so only a rise from
    // here on marks this entity as bad.
    const int nBadValues = context.GetBadValueCount();
    // What refuses the entity: a bad value met on the way, else the reason given.
    const auto refuse = [&](const std::string& what) {
        strWhy = context.GetBadValueCount() != nBadValues ? context.GetFirstBadValue() : element.GetPath() + what;
        return false;
    };
    if (context.IsStoring()) {
        // Keeps 3 * n within an int: with INT_MAX 2147483647 the limit is 715827882 points.
        if (m_aPoints.size() > static_cast<std::size_t>(INT_MAX / 3))
            return refuse(": more points than the file can hold");
        if (!element.SetAttribute(kXmlName, WholeText(GetName())))
            return refuse(": the name holds a character the file cannot hold");
        if (!element.SetAttribute(kXmlType, WholeText(m_strType)))
            return refuse(": the type " + ShownText(m_strType) + " holds a character the file cannot hold");
        if (m_pProfile && m_pProfile->GetConnectorCount() > MLineStrip::kMaxXmlPoints)
            return refuse(": the profile has " + std::to_string(m_pProfile->GetConnectorCount()) +
                          " points, more than the " + std::to_string(MLineStrip::kMaxXmlPoints) +
                          " the file can read back");
        if (m_pProfile && !ProfileStoresWhole(*m_pProfile))
            return refuse(": the profile's elements are not the chain of consecutive points the file rebuilds");
        bool bVisible = IsVisible();
        context.PersistBool(kXmlVisible, bVisible);
        int n = static_cast<int>(m_aPoints.size());
        context.PersistInt(kXmlCount, n);
        if (n > 0)
            context.PersistData(kXmlPoints, &m_aPoints[0].x, 3 * n);
        if (m_pProfile && !m_pProfile->PersistXML(context))
            return refuse(": the profile could not be stored");
        // A bad value can be noted without any call above having failed, so the count is compared
        // once more at the end.
        return context.GetBadValueCount() == nBadValues || refuse("");
    }

    const std::optional<std::string> name = element.GetAttribute(kXmlName);
    const std::optional<std::string> type = element.GetAttribute(kXmlType);
    // When both attributes are missing, the name is the one reported.
    if (!name || !type)
        return refuse(std::string(": the attribute ") + (name ? kXmlType : kXmlName) + " is missing");
    bool bVisible = true;
    int n = -1;
    if (!context.PersistBool(kXmlVisible, bVisible))
        return refuse(std::string("/") + kXmlVisible + " is missing");
    if (!context.PersistInt(kXmlCount, n))
        return refuse(std::string("/") + kXmlCount + " is missing");
    if (n < 0)
        return refuse(std::string("/") + kXmlCount + " is negative: " + std::to_string(n));
    std::vector<ModelPoint> points;
    if (n > 0) {
        // Every value takes a character and a blank: a larger count is corrupt, and must not size the array.
        const platform::XmlElement values = element.GetChild(kXmlPoints);
        if (!values)
            return refuse(std::string("/") + kXmlPoints + " is missing");
        // Three values such as "0 0 0" take 5 characters, and 5 / 2 + 1 = 3 admits one point; a
        // count of 2 would need 6 and is refused.
        if (3 * static_cast<std::size_t>(n) > values.GetText().size() / 2 + 1)
            return refuse(std::string("/") + kXmlCount + " is " + std::to_string(n) + ", more points than " +
                          kXmlPoints + " holds");
        points.resize(static_cast<std::size_t>(n));
        if (!context.PersistData(kXmlPoints, &points[0].x, 3 * n))
            return refuse("");
    }
    // Owns the strip until the end, so a refusal on the way frees it. It stays null when the
    // element has no strip, which then removes the entity's earlier profile.
    std::unique_ptr<MLineStrip, StripDeleter> profile;
    if (const platform::XmlElement strip = element.GetChild(MLineStrip::kXmlStrip)) {
        const std::size_t nProfilePoints =
            strip.GetChild(MLineStrip::kXmlPoints).CountChildren(MLineStrip::kXmlPoint);
        if (nProfilePoints > static_cast<std::size_t>(MLineStrip::kMaxXmlPoints))
            return refuse(std::string("/") + MLineStrip::kXmlStrip + " has " + std::to_string(nProfilePoints) +
                          " points, more than the " + std::to_string(MLineStrip::kMaxXmlPoints) +
                          " a profile of the file may have");
        profile.reset(new MLineStrip);
        if (!profile->PersistXML(context))
            return refuse(std::string("/") + MLineStrip::kXmlStrip +
                          " is no whole profile: its points, line kinds and lines do not match");
        // Arcs are stored by their curvature alone: their centres and angles follow from their ends. An element
        // that cannot be initialised keeps what it read.
        profile->Init();
    }
    // Nothing of the entity has changed up to here, and no refusal follows.
    SetName(name->c_str());
    m_strType = type->c_str();
    SetVisible(bVisible);
    m_aPoints = std::move(points);
    SetProfile(profile.release());
    return true;
}

}  // namespace ZQ
