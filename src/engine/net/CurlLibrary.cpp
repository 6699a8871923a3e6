/*
 * Opens libcurl at run time, fills a table with its functions and starts it, all inside the
 * initialiser of one static pointer. The outcome is kept either way: after a failure each later
 * Get returns null without another try.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/core/Log.h"
#include "engine/net/SharedLibrary.h"

namespace eng {

const CurlLibrary* CurlLibrary::Get() {
    // Made once, by whichever thread asks first; the library then stays open.
    static const CurlLibrary* const loaded = []() -> const CurlLibrary* {
        static SharedLibrary lib("libcurl.so.4");
        static CurlLibrary api;
        bool ok = lib.open();
// Pastes the field name into the symbol name, so easy_init looks up "curl_easy_init". Once ok is
// false, the && skips the remaining lookups.
#define GRUSK_BIND(field) ok = ok && lib.Bind(api.field, "curl_" #field)
        GRUSK_BIND(global_init);
        GRUSK_BIND(easy_init);
        GRUSK_BIND(easy_cleanup);
        GRUSK_BIND(easy_setopt);
        GRUSK_BIND(easy_getinfo);
        GRUSK_BIND(easy_strerror);
        GRUSK_BIND(mime_init);
        GRUSK_BIND(mime_free);
        GRUSK_BIND(mime_addpart);
        GRUSK_BIND(mime_name);
        GRUSK_BIND(mime_data);
        GRUSK_BIND(mime_filename);
        GRUSK_BIND(mime_type);
        GRUSK_BIND(slist_append);
        GRUSK_BIND(slist_free_all);
        GRUSK_BIND(multi_init);
        GRUSK_BIND(multi_add_handle);
        GRUSK_BIND(multi_remove_handle);
        GRUSK_BIND(multi_perform);
        GRUSK_BIND(multi_info_read);
        GRUSK_BIND(multi_cleanup);
#undef GRUSK_BIND
        if (!ok) {
            Log::Error(
                "Online features are off: libcurl could not be loaded (install the package "
                "libcurl4): " +
                lib.error());
            return nullptr;
        }
        // libcurl must be started before its other functions are used, so the table is handed out
        // only after this succeeds.
        if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("Online features are off: libcurl could not start");
            return nullptr;
        }
        return &api;
    }();
    return loaded;
}

}  // namespace eng
