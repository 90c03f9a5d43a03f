// The two class variants of the element interfaces, driven through the interfaces alone: the identifier of
// IElement (IElem) hands out the standard variant IElementStd (IElemStd) to a standard client and IElementNet
// (IElemNet) to the .NET client, and the .NET variant answers every call as the standard one does, its texts as
// BSTRs.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/ElementParts.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/MLineOI.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DOI.h"
#include "geometry2d/strips/MLineStripOI.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/StateBaseLib.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Query;

static_assert(std::is_same_v<IElementStd, IElement> && std::is_same_v<IElemStd, IElem>,
              "the standard variants are the type library's interfaces");

// The answer of one call: its HRESULT and what it wrote (a number or a text), as one string.
struct Answer {
    HRESULT hr;
    std::string out;
    bool operator==(const Answer&) const = default;
};

std::string TextOf(BSTR bstr)
{
    std::string s = bstr ? "'" + platform::Utf8FromBSTR(bstr) + "'" : "null";
    SysFreeString(bstr);
    return s;
}

// One call made on either variant: Std fills a caller's buffer, Net gets a BSTR.
template <class Std, class Net>
struct VariantCall {
    std::string name;
    std::function<Answer(Std*)> onStd;
    std::function<Answer(Net*)> onNet;
};

LPSTR Name(const char* psz)
{
    return const_cast<LPSTR>(psz);
}

// The calls that read, and the changes that every element refuses (bad indexes and names): the answers of both
// variants must agree on each, for every kind of element.
template <class Std, class Net>
std::vector<VariantCall<Std, Net>> ReadingCalls()
{
    std::vector<VariantCall<Std, Net>> calls;
    auto number = [](HRESULT hr, double d) { return Answer{hr, std::to_string(d)}; };
    calls.push_back({"GetParamCount",
                     [](Std* p) {
                         int n = -7;
                         const HRESULT hr = p->GetParamCount(&n);
                         return Answer{hr, std::to_string(n)};
                     },
                     [](Net* p) {
                         int n = -7;
                         const HRESULT hr = p->GetParamCount(&n);
                         return Answer{hr, std::to_string(n)};
                     }});
    calls.push_back({"GetParamCount(null)",
                     [](Std* p) {
                         return Answer{p->GetParamCount(nullptr), ""};
                     },
                     [](Net* p) {
                         return Answer{p->GetParamCount(nullptr), ""};
                     }});
    for (int i : {-1, 0, 1, 2}) {
        const std::string s = std::to_string(i);
        calls.push_back({"GetParam(" + s + ")",
                         [=](Std* p) {
                             double d = -7;
                             return number(p->GetParam(i, &d), d);
                         },
                         [=](Net* p) {
                             double d = -7;
                             return number(p->GetParam(i, &d), d);
                         }});
        calls.push_back({"GetParamName(" + s + ")",
                         [=](Std* p) {
                             char sz[kElementNameBuffer] = "untouched";
                             const HRESULT hr = p->GetParamName(i, sz);
                             return Answer{hr, SUCCEEDED(hr) ? "'" + std::string(sz) + "'" : "null"};
                         },
                         [=](Net* p) {
                             BSTR bstr = nullptr;
                             const HRESULT hr = p->GetParamName(i, &bstr);
                             return Answer{hr, TextOf(bstr)};
                         }});
        if constexpr (std::is_same_v<Std, IElementStd>) {  // IElem's changes take a result argument: below
            calls.push_back({"SetParam(" + s + ") refused",
                             [=](Std* p) { return Answer{p->SetParam(i + 5, 1.0), ""}; },
                             [=](Net* p) { return Answer{p->SetParam(i + 5, 1.0), ""}; }});
        }
    }
    calls.push_back({"GetParam(0, null)",
                     [](Std* p) {
                         return Answer{p->GetParam(0, nullptr), ""};
                     },
                     [](Net* p) {
                         return Answer{p->GetParam(0, nullptr), ""};
                     }});
    calls.push_back({"GetParamName(null)",
                     [](Std* p) {
                         return Answer{p->GetParamName(0, nullptr), ""};
                     },
                     [](Net* p) {
                         return Answer{p->GetParamName(0, nullptr), ""};
                     }});
    calls.push_back({"GetElemClassName",
                     [](Std* p) {
                         char sz[kElementNameBuffer] = "untouched";
                         const HRESULT hr = p->GetElemClassName(sz);
                         return Answer{hr, SUCCEEDED(hr) ? "'" + std::string(sz) + "'" : "null"};
                     },
                     [](Net* p) {
                         BSTR bstr = nullptr;
                         const HRESULT hr = p->GetElemClassName(&bstr);
                         return Answer{hr, TextOf(bstr)};
                     }});
    calls.push_back({"GetElemClassName(null)",
                     [](Std* p) {
                         return Answer{p->GetElemClassName(nullptr), ""};
                     },
                     [](Net* p) {
                         return Answer{p->GetElemClassName(nullptr), ""};
                     }});
    for (const char* psz :
         {"Component0", "Component1", "Component9", "Curvature", "x", static_cast<const char*>(nullptr)}) {
        const std::string s = psz ? psz : "null";
        calls.push_back({"GetParamId(" + s + ")",
                         [=](Std* p) {
                             int n = -7;
                             const HRESULT hr = p->GetParamId(Name(psz), &n);
                             return Answer{hr, std::to_string(n)};
                         },
                         [=](Net* p) {
                             int n = -7;
                             const HRESULT hr = p->GetParamId(Name(psz), &n);
                             return Answer{hr, std::to_string(n)};
                         }});
        calls.push_back({"GetNamedParam(" + s + ")",
                         [=](Std* p) {
                             double d = -7;
                             return number(p->GetNamedParam(Name(psz), &d), d);
                         },
                         [=](Net* p) {
                             double d = -7;
                             return number(p->GetNamedParam(Name(psz), &d), d);
                         }});
    }
    if constexpr (std::is_same_v<Std, IElementStd>) {
        calls.push_back({"SetNamedParam(null)", [](Std* p) { return Answer{p->SetNamedParam(nullptr, 1.0), ""}; },
                         [](Net* p) { return Answer{p->SetNamedParam(nullptr, 1.0), ""}; }});
    }
    return calls;
}

// The elements a host meets: a joint, an arc and a straight segment, wrappers cut loose from their element,
// and a whole strip, which is no element with parameters.
struct Elements {
    Elements() : arc(eLineCreateOwned), line(eLineCreateOwned)
    {
        arc.SetP(0.0, 0.0);
        arc.SetQ(2.0, 0.0);
        arc.SetCurv(0.5, false);
        line.SetP(0.0, 0.0);
        line.SetQ(1.0, 1.0);
    }
    std::vector<std::pair<std::string, RefObj*>> Wrappers()
    {
        return {{"point", new Point2DOI(&point)},     {"arc", new MLineOI(&arc)},
                {"line", new MLineOI(&line)},         {"point without point", new Point2DOI()},
                {"line without line", new MLineOI()}, {"strip", new MLineStripOI(true, true)}};
    }
    Point2D point{3.0, -4.0};
    MArc arc;
    MLine line;
};

// The identifier riid asked under each client: the standard and the .NET part of one wrapper.
template <class Std, class Net>
void QueryBoth(RefObj* pWrapper, REFIID riid, Held<Std>& std, Held<Net>& net)
{
    StateBaseLib::SetNet(false);
    ASSERT_EQ(Query(pWrapper, riid, std.out()), S_OK);
    StateBaseLib::SetNet(true);
    const HRESULT hr = std->QueryInterface(riid, net.outv());
    StateBaseLib::SetNet(false);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(static_cast<void*>(std.get()), static_cast<void*>(net.get())) << "two parts, one per variant";
    EXPECT_EQ(comtest::Identity(std.get()), comtest::Identity(net.get())) << "of one object";
}

TEST(ElementVariants, TheNetVariantOfIElementAnswersAsTheStandardOne)
{
    Elements elements;
    // The texts are compared too: a standard client's land in its buffer, the .NET client's come back as BSTRs.
    for (auto& [name, pWrapper] : elements.Wrappers()) {
        Held<IElementStd> std;
        Held<IElementNet> net;
        QueryBoth(pWrapper, IID_IElement, std, net);
        if (!std || !net)
            continue;
        for (const auto& call : ReadingCalls<IElementStd, IElementNet>())
            EXPECT_EQ(call.onNet(net.get()), call.onStd(std.get())) << name << ": " << call.name;
    }
}

TEST(ElementVariants, TheNetVariantOfIElemAnswersAsTheStandardOne)
{
    Elements elements;
    for (auto* pWrapper : {new Point2DOI(&elements.point), new Point2DOI()}) {
        Held<IElemStd> std;
        Held<IElemNet> net;
        QueryBoth(pWrapper, IID_IElem, std, net);
        if (!std || !net)
            continue;
        for (const auto& call : ReadingCalls<IElemStd, IElemNet>())
            EXPECT_EQ(call.onNet(net.get()), call.onStd(std.get())) << call.name;
        for (int i : {-1, 2}) {
            int nStd = 7;
            int nNet = 7;
            EXPECT_EQ(net->SetParam(i, 1.0, &nNet), std->SetParam(i, 1.0, &nStd));
            EXPECT_EQ(nNet, nStd);
        }
    }
}

}  // namespace
