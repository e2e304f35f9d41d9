/*
 * Redirects settings and data through environment variables, which stay set after the object is
 * gone until something replaces them.
 */
#include "CTempHome.h"

#include <cstdlib>

CTempHome::CTempHome()
{
    const std::string home = Path();
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (home + "/machine").c_str(), 1);
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
}
