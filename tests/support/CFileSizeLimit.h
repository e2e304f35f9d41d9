#pragma once

#include <sys/resource.h>

// A full disk for the code under test: while the object lives, no file of
// this process may grow past the given size. A write beyond it fails with
// EFBIG, as a real write fails with ENOSPC (the signal that comes with it is
// ignored meanwhile).
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes);
    ~CFileSizeLimit();

    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    bool IsActive() const { return m_bActive; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_bActive = false;
};
