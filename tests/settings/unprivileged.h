// Permission tests mean nothing to root, which writes anyway: these helpers make the file access of a test an
// unprivileged user's when the tests run as root, and do nothing otherwise (the tests are then unprivileged).
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace torvane::testing {

struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};

// The user permission tests run as: "nobody" when running as root, else the user running them.
inline UnprivilegedUser unprivilegedUser() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? UnprivilegedUser{nobody->pw_uid, nobody->pw_gid}
                             : UnprivilegedUser{65534, 65534};
}

// Hands a folder made by the test to the unprivileged user, so that it may create files in it.
inline void giveToUnprivilegedUser(const std::filesystem::path& path) {
    if (::geteuid() != 0) return;
    const UnprivilegedUser user = unprivilegedUser();
    if (::chown(path.c_str(), user.uid, user.gid) != 0) throw std::runtime_error("chown failed");
}

// While it lives, this process's file access is the unprivileged user's (effective ids; root's come back at
// its end). Only for single-threaded test bodies.
class AsUnprivilegedUser {
  public:
    AsUnprivilegedUser() {
        if (::geteuid() != 0) return;
        const UnprivilegedUser user = unprivilegedUser();
        const int count = ::getgroups(0, nullptr);
        groups_.resize(static_cast<std::size_t>(count > 0 ? count : 0));
        if (count > 0 && ::getgroups(count, groups_.data()) != count)
            throw std::runtime_error("getgroups failed");
        const gid_t own = user.gid;
        if (::setgroups(1, &own) != 0 || ::setegid(user.gid) != 0 || ::seteuid(user.uid) != 0) {
            throw std::runtime_error("cannot drop privileges");
        }
        dropped_ = true;
    }
    ~AsUnprivilegedUser() {
        if (!dropped_) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) {
            std::terminate();
        }
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

  private:
    bool dropped_ = false;
    std::vector<gid_t> groups_;
};

}  // namespace torvane::testing
