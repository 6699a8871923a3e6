// A system library opened when a feature first needs it rather than at every start: each
// library linked into the program is loaded and bound before main, and libcurl and libsecret
// pull in some thirty more (TLS, Kerberos, LDAP, GLib) that a start which never goes online
// or reads a secret pays for too. The library stays open until the program ends.
#pragma once

#include <cstring>
#include <string>

namespace eng {

class SharedLibrary final {
  public:
    /// Opens `soname` (a Debian library's file name, "libcurl.so.4"); on failure the
    /// library is closed and `error()` tells why.
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    /// Sets `fn` to the library's function `name`; false (and `error()`) when it has none.
    template <class Fn>
    bool Bind(Fn& fn, const char* name) {
        void* p = Find(name);
        static_assert(sizeof(Fn) == sizeof(void*));
        std::memcpy(&fn, &p, sizeof fn);  // the one portable way from an address to a function
        return p != nullptr;
    }

  private:
    void* Find(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace eng
