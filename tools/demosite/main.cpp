// lotwick-demosite: runs the demo auction site on loopback until it is
// interrupted, for trying Lotwick by hand.

#include "CDemoSite.h"
#include "CSettingsKey.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>

namespace
{

// The stream is the caller's choice: --help prints to stdout and exits with 0, a bad option prints
// to stderr and exits with 2, so a script can tell the two apart.
void Usage(std::FILE* out)
{
    std::fputs("Usage: lotwick-demosite [options]\n"
               "Runs the four national demo sites on 127.0.0.1 until interrupted.\n"
               "\n"
               "  --port SITE=PORT      listen on this port (default: a free one)\n"
               "  --skew SITE=SECONDS   the site's clock runs this far ahead of yours\n"
               "  --configure           write the host settings into your Lotwick settings\n"
               "  --no-samples          start without the ready-made listings\n"
               "  --block KIND          answer item pages as a site that blocks or fails:\n"
               "                        botcheck (200, the browser check), challenge (307 to\n"
               "                        /splashui/challenge), error403 (the site's error page),\n"
               "                        429, 503, empty (200 without a body), otheritem (the\n"
               "                        page of another item), gone404 (404, the listing is\n"
               "                        gone) or off\n"
               "  --help                show this text\n"
               "\n"
               "SITE is 0-3 or us, au, uk, ca. While the site runs, opening\n"
               "http://127.0.0.1:PORT/demo/block/KIND on any of its ports switches\n"
               "every site to KIND (off ends it).\n",
               out);
}

// Accepts the index or the lower-case code, compared as whole strings: "2" and "uk" both give 2,
// while "UK" and "02" give -1. The position in kCodes is the site index used for ports, skews and
// every per-site call, so the order of the codes matters.
int SiteOf(const std::string& name)
{
    static const char* const kCodes[] = {"us", "au", "uk", "ca"};
    for (int i = 0; i < CDemoSite::siteCount; ++i)
        if (name == std::to_string(i) || name == kCodes[i])
            return i;
    return -1;
}

// "SITE=NUMBER"; false when either part is missing or malformed.
bool ParseSiteValue(const char* text, int& site, long& value)
{
    const std::string arg = text ? text : "";
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos)
        return false;
    // An unknown name leaves -1 in site, so the caller may use site as an index only after a true
    // result.
    site = SiteOf(arg.substr(0, eq));
    const std::string number = arg.substr(eq + 1);
    char* end = nullptr;
    value = std::strtol(number.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "80x" is caught by the end check. An
    // empty number would pass that check and needs its own test. "uk=-90" gives site 2 and value
    // -90.
    return site >= 0 && !number.empty() && end && *end == '\0';
}

const char* KindName(const CDemoSite::ItemState& state)
{
    // A sale is recognised by the wording of the price label alone, so these strings have to match
    // the labels the site sets. This test comes first because an ended item should not be listed
    // as open.
    if (state.ended)
        return state.priceLabel == "Sold for:" || state.priceLabel == "Winning bid:" ? "ended, sold"
                                                                                     : "ended";
    if (state.noEndDate)
        return "Buy It Now, Good 'Til Cancelled";
    if (state.priceLabel == "Price:")
        return "Buy It Now";
    return state.buyItNow.empty() ? "auction" : "auction with Buy It Now";
}

// The page titles are HTML; the console shows them as text.
std::string PlainTitle(std::string title)
{
    // The step past each new "&" means one level of escaping is removed: "&amp;amp;" becomes
    // "&amp;", not "&". Other entities stay as they are.
    for (std::size_t at = 0; (at = title.find("&amp;", at)) != std::string::npos; ++at)
        title.replace(at, 5, "&");
    return title;
}

} // namespace

int main(int argc, char** argv)
{
    CDemoSite::Options options;
    bool configure = false;
    CDemoSite::Blocking blocking = CDemoSite::Blocking::None;
    // Zero for each site without a --skew option. The values wait here because the site object is
    // made only after the whole command line has been accepted.
    std::array<long, CDemoSite::siteCount> skews{};
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        int site = 0;
        long value = 0;
        if (arg == "--help" || arg == "-h")
        {
            Usage(stdout);
            return 0;
        }
        if (arg == "--configure")
            configure = true;
        else if (arg == "--no-samples")
            options.sampleItems = false;
        else if (arg == "--block" && i + 1 < argc &&
                 CDemoSite::BlockingFromName(argv[i + 1]).has_value())
            blocking = *CDemoSite::BlockingFromName(argv[++i]);
        else if ((arg == "--port" || arg == "--skew") && i + 1 < argc &&
                 ParseSiteValue(argv[i + 1], site, value))
        {
            // ParseSiteValue only looked ahead, so the value is stepped over here; otherwise the
            // next round would take it for an option.
            ++i;
            if (arg == "--port")
            {
                // Port 0 is refused too: a free port is asked for by leaving the option out.
                if (value <= 0 || value > 65535)
                {
                    std::fprintf(stderr, "lotwick-demosite: bad port %ld\n", value);
                    return 2;
                }
                options.ports[static_cast<std::size_t>(site)] = static_cast<int>(value);
            }
            else
                skews[static_cast<std::size_t>(site)] = value;
        }
        else
        {
            // Known options end up here as well when their value is missing or malformed, such as
            // a final --port or a --block with an unknown kind.
            std::fprintf(stderr, "lotwick-demosite: unknown or malformed option %s\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }

    // The listener threads inherit this mask, so the signals reach only
    // sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A Ctrl+C during start-up is held pending and ends the program at sigwait, after the listing
    // has been printed.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    CDemoSite site;
    for (int s = 0; s < CDemoSite::siteCount; ++s)
        site.SetClockSkew(s, static_cast<int>(skews[static_cast<std::size_t>(s)]));
    if (!site.Start(options))
    {
        std::fprintf(stderr, "lotwick-demosite: could not listen on the requested ports\n");
        return 1;
    }

    site.SetBlocking(CDemoSite::allSites, blocking);

    std::printf("Lotwick demo site\n\n");
    for (int s = 0; s < CDemoSite::siteCount; ++s)
        std::printf("  %d %-15s %s/   clock skew %+d s\n", s, CDemoSite::SiteName(s),
                    site.BaseUrl(s).c_str(), site.ClockSkew(s));
    std::printf("\nHost settings (key %s):\n", CDemoSite::hostsKey);
    for (const auto& [name, value] : site.HostSettings())
        std::printf("  %-18s %s\n", name.c_str(), value.c_str());
    // A failed write does not end the program, since the settings printed above can still be
    // entered by hand.
    if (configure)
    {
        if (site.WriteHostSettings())
            std::printf("\nWritten to %s\n",
                        CSettingsKey::HiveFile(CSettingsKey::UserHive).c_str());
        else
            std::fprintf(stderr, "\nlotwick-demosite: could not write %s\n",
                         CSettingsKey::HiveFile(CSettingsKey::UserHive).c_str());
    }
    // The kinds describe the items at this moment; later bids and endings don't change the printed
    // list.
    std::printf("\nItems to paste into Lotwick:\n");
    for (int s = 0; s < CDemoSite::siteCount; ++s)
        for (const CDemoSite::ItemState& item : site.Items(s))
            std::printf("  [%s] %s (%s)\n      %s\n", CDemoSite::SiteName(s),
                        PlainTitle(item.title).c_str(), KindName(item), item.url.c_str());
    std::printf("\nItem pages answer as: %s\n", CDemoSite::BlockingName(blocking));
    std::printf("To make them answer as a site that blocks or fails, open\n"
                "  %s%sKIND\n"
                "with KIND one of botcheck, challenge, error403, 429, 503, empty, otheritem,\n"
                "gone404; %soff answers with the pages again.\n",
                site.BaseUrl(0).c_str(), CDemoSite::controlPath, CDemoSite::controlPath);
    std::printf("\nPress Ctrl+C to stop.\n");
    // When stdout is a pipe or a file it is buffered, and the text would otherwise stay unseen
    // while sigwait blocks.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    std::printf("\nStopping.\n");
    site.Stop();
    return 0;
}
