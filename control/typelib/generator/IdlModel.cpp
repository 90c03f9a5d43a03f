/*
 * Builds the texts of errors and types; a SAFEARRAY with element IStrip, one element pointer and
 * one outer pointer is spelled "SAFEARRAY(IStrip*)*".
 */
#include "control/typelib/generator/IdlModel.h"

namespace typelib::idl {

IdlError::IdlError(const std::string& sFile, int nLine, const std::string& sMessage)
    : std::runtime_error(sFile + ":" + std::to_string(nLine) + ": error: " + sMessage), m_sFile(sFile), m_nLine(nLine)
{
}

std::string Spell(const TypeRef& type)
{
    std::string text = type.sBase;
    if (type.sBase == "SAFEARRAY") text += "(" + type.sElementBase + std::string(type.nElementPointers, '*') + ")";
    text.append(type.nPointers, '*');
    if (type.bReference) text += '&';
    return text;
}

}  // namespace typelib::idl
