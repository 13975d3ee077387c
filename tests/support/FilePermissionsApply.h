#pragma once

// Makes file permissions apply to the calling thread, even as root, for as
// long as the object lives: root's power to read, write and search whatever
// it likes (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) and to act on files it
// does not own (CAP_FOWNER) leaves the thread's effective capabilities, and
// comes back at the end of the scope. Capabilities belong to each thread, so
// the rest of the process (the test framework, Qt's threads) keeps them.
//
// A test of what a user may not do (read an unreadable file, write into a
// read-only folder) then runs the same way as root and as anyone else.

#include <array>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FilePermissionsApply
{
public:
    FilePermissionsApply()
    {
        if (::geteuid() != 0) {
            m_applies = true;
            return;
        }
        if (!Read(m_saved)) {
            return;
        }
        Data lowered = m_saved;
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered.at(capability / 32).effective &= ~(1U << (capability % 32));
        }
        m_lowered = Write(lowered);
        m_applies = m_lowered;
    }

    ~FilePermissionsApply()
    {
        if (m_lowered) {
            Write(m_saved);
        }
    }

    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

    // Whether permissions now apply to this thread; a test skips otherwise.
    bool Applies() const { return m_applies; }

private:
    using Data = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    static bool Read(Data& data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data.data()) == 0;
    }

    static bool Write(const Data& data)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data.data()) == 0;
    }

    Data m_saved{};
    bool m_lowered = false;
    bool m_applies = false;
};
