#pragma once

#include "LotwickCommonExport.h"

#include <stdexcept>

// The one error of reading an archive: it ends the reading of the stream.
class LOTWICKCOMMON_EXPORT CArchiveException : public std::runtime_error
{
public:
    enum Cause
    {
        EndOfFile,
        BadIndex,
        BadClass,
        BadSchema
    };

    explicit CArchiveException(Cause cause);
    CArchiveException(Cause cause, const std::string& detail);

    Cause GetCause() const { return m_cause; }
    static const char* CauseName(Cause cause);

private:
    Cause m_cause;
};
