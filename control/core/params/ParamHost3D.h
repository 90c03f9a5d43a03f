#pragma once
// What the control's parameter context needs from the control for the parameters that live outside the
// context (the graphics gateway, the embedded scene view and its managers, the model and mesh libraries, the
// control's own switches and colour, the 2D view context). The context checks ids and ranges and leaves its
// messages; the host only reads and writes the settings, so a refused value never reaches it.
//
// Each call answers false when the setting is not there (no gateway, no view, no measurement data): the
// context then leaves the output untouched and changes nothing.
#include "platform/afx/CString.h"

namespace ZQ {

class ParamHost3D {
public:
    virtual bool GetIntSetting(int id, int& nValue) = 0;
    virtual bool SetIntSetting(int id, int nValue) = 0;
    virtual bool GetDoubleSetting(int id, double& dValue) = 0;
    virtual bool SetDoubleSetting(int id, double dValue) = 0;
    virtual bool GetBoolSetting(int id, bool& bValue) = 0;
    virtual bool SetBoolSetting(int id, bool bValue) = 0;
    virtual bool GetStringSetting(int id, CString& sValue) = 0;
    virtual bool SetStringSetting(int id, const CString& sValue) = 0;
    // Colour components 0 .. 1; alpha is written only where the setting has one.
    virtual bool GetColorSetting(int id, float rgba[4]) = 0;
    virtual bool SetColorSetting(int id, const float rgba[4]) = 0;

protected:
    ~ParamHost3D() = default;
};

}  // namespace ZQ
