#pragma once
// The meshing exception: a GeometryException with a cause code, thrown by pointer like its base and deleted by
// its catcher (Delete). Besides the cause it carries an extra integer (the corner at which it arose), the
// object the catchers tag it with (the profile point at that corner) and an end-cap mark.
#include "generation/Generation.h"

#include "geometry2d/primitives/GeometryException.h"

namespace ZQ {

class AFX_EXT_CLASS ExceptMeshing : public GeometryException {
    DECLARE_DYNAMIC(ExceptMeshing)
public:
    enum ECause : int {
        eCauseNone = 0,
        eCauseFoldedSurface = 1,   // the corner normals of a smooth sector cancel ("Folded surface")
        eCauseInvalidLoop = 2,     // a section loop does not turn once around its axis ("Invalid cross loop")
        eCauseFrontStuck = 3,      // an advancing front is stuck: step limit, no room for a new point
        eCauseFrontFolds = 4,      // an advancing front folds over itself
    };

    ExceptMeshing() = default;
    ExceptMeshing(LPCSTR lpszMessage, LPCSTR lpszClassName, LPCSTR lpszFunctionName, int nCause, int nExtra = -1);
    ~ExceptMeshing() override = default;

    int GetCause() const { return m_nCause; }
    void SetCause(int nCause) { m_nCause = nCause; }
    int GetExtra() const { return m_nExtra; }
    void SetExtra(int nExtra) { m_nExtra = nExtra; }
    // The object the exception is about (not owned).
    void* GetObject() const { return m_pObject; }
    void SetObject(void* pObject) { m_pObject = pObject; }
    bool IsEndCap() const { return m_bEndCap; }
    void SetEndCap(bool bEndCap = true) { m_bEndCap = bEndCap; }

    // The base's comparison and the same cause.
    bool IsTheSameAs(GeometryException* pOther) override;

private:
    int m_nCause = eCauseNone;
    int m_nExtra = -1;
    void* m_pObject = nullptr;
    bool m_bEndCap = false;
};

}  // namespace ZQ
