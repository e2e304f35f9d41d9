/*
 * Builds the text of an archive error once, at construction, from the cause's fixed wording and an
 * optional detail, while the cause itself is kept apart for callers that branch on it.
 */
#include "CArchiveException.h"

#include <string>

namespace
{
// EndOfFile with the detail "x" gives "archive read error: end of file (x)"; an empty detail drops
// the parentheses.
std::string MessageOf(CArchiveException::Cause cause, const std::string& detail)
{
    std::string message = "archive read error: ";
    message += CArchiveException::CauseName(cause);
    if (!detail.empty())
        message += " (" + detail + ")";
    return message;
}
} // namespace

CArchiveException::CArchiveException(Cause cause) : CArchiveException(cause, std::string()) {}

CArchiveException::CArchiveException(Cause cause, const std::string& detail)
    : std::runtime_error(MessageOf(cause, detail)), m_cause(cause)
{
}

const char* CArchiveException::CauseName(Cause cause)
{
    switch (cause)
    {
    case EndOfFile:
        return "end of file";
    case BadIndex:
        return "bad index";
    case BadClass:
        return "bad class";
    case BadSchema:
        return "bad schema";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown cause";
}
