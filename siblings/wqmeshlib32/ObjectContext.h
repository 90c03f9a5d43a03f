#pragma once
// A query record that travels through meshes, cells, triangulators and geometries: a parameter says what is
// asked, and whoever answers adds to the count, sets the value, marks the record answered or appends records
// to the result list.
//
// Records of parameter 40 (points with normals) are PointNormalRecord blocks allocated with `new`, one per
// point; the receiver of the list owns them and frees them with FreeRecords.
#include "generation/Generation.h"

#include "platform/afx/collections/CPtrList.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

// Six 32-bit floats: the point's x, y, z, then the normal's x, y, z.
struct PointNormalRecord {
    float v[6];
};

class AFX_EXT_CLASS ObjectContext {
public:
    // The parameters the libraries answer.
    enum EParam : int {
        eParamCount = 0,          // the number of vertices (of the meshes asked)
        eParamRows = 1,           // whether there are rows or stacks at all
        eParamPatchCount = 2,     // the number of patches
        eParamClipCount = 3,      // whether clipping applies (a non-zero count)
        eParamAnyMesh = 10,       // whether any mesh holds vertices (count 1)
        eParamSampler = 17,       // the sampling distance of the mesh (value)
        eParamDimension = 37,     // the dimension of the result (value 2 for surfaces)
        eParamPatchwise = 38,     // drawn patch by patch (value 1)
        eParamPointsNormals = 40, // points with normals (records)
        eParamSingleMesh = 43,    // a count that stays 0 when one mesh presents the object
    };

    // bFlag: what the parameter makes of it (for points with normals: meshes do not answer; for counts: the
    // count is asked of meshes).
    ObjectContext(int eParam, bool bFlag);
    ObjectContext(const ObjectContext&) = delete;
    ObjectContext& operator=(const ObjectContext&) = delete;
    // Frees its own result list's records; a list handed in by SetResultList stays the caller's.
    ~ObjectContext();

    int GetParam() const { return m_eParam; }
    void SetParam(int eParam) { m_eParam = eParam; }
    int GetCount() const { return m_nCount; }
    void SetCount(int nCount) { m_nCount = nCount; }
    void AddCount(int n) { m_nCount += n; }
    double GetValue() const { return m_dValue; }
    void SetValue(double d) { m_dValue = d; }
    bool IsAnswered() const { return m_bAnswered; }
    void SetAnswered(bool bAnswered = true) { m_bAnswered = bAnswered; }
    bool GetFlag() const { return m_bFlag; }
    void SetFlag(bool bFlag) { m_bFlag = bFlag; }
    bool GetFurtherFlag() const { return m_bFurther; }
    void SetFurtherFlag(bool bFurther) { m_bFurther = bFurther; }

    // The list records go to: the context's own unless the caller gave one.
    CPtrList& GetResultList() { return *m_pList; }
    void SetResultList(CPtrList* pList) { m_pList = pList ? pList : &m_ownList; }
    // Appends one record (a new block) to the result list.
    void AddRecord(const SMat& point, const SMat& normal);
    // Deletes every record of the list and empties it.
    static void FreeRecords(CPtrList& list);

private:
    int m_eParam;
    int m_nCount = 0;
    double m_dValue = 0.0;
    bool m_bAnswered = false;
    bool m_bFlag;
    bool m_bFurther = false;
    CPtrList m_ownList;
    CPtrList* m_pList = &m_ownList;
};

}  // namespace ZQ
