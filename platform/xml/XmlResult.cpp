#include "platform/xml/XmlResult.h"

#include <utility>

namespace platform {
XmlResult::XmlResult(Status eStatus, std::string strMessage, std::ptrdiff_t nOffset, int nLine, int nColumn)
    : m_eStatus(eStatus),
      m_strMessage(std::move(strMessage)),
      m_nOffset(nOffset),
      m_nLine(nLine),
      m_nColumn(nColumn)
{
}
}  // namespace platform
