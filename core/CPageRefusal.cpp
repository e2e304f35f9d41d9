#include "CPageRefusal.h"

#include "Cp1252.h"

#include <QCoreApplication>
#include <cstdio>

namespace
{
const char* KindText(CPageRefusal::Kind kind)
{
    switch (kind)
    {
    case CPageRefusal::ErrorStatus:
        return "an error status";
    case CPageRefusal::BotCheckAddress:
        return "a redirect to the site's browser check";
    case CPageRefusal::BotCheck:
        return "the site's browser check";
    case CPageRefusal::ErrorPage:
        return "the site's error page";
    case CPageRefusal::EmptyPage:
        return "an empty page";
    case CPageRefusal::OtherItem:
        return "the page of another item";
    case CPageRefusal::None:
        break;
    }
    return "the item's page";
}

// The one HTTP status every refusal came with, or 0 when they differ, when
// one is no error status or when one asked to check the browser.
long CommonStatus(const std::vector<CPageRefusal>& refusals)
{
    long status = 0;
    for (const CPageRefusal& r : refusals)
    {
        if (r.AsksToCheckTheBrowser() || !r.HasErrorStatus() || (status != 0 && r.status != status))
            return 0;
        status = r.status;
    }
    return status;
}
} // namespace

std::string CPageRefusal::Describe() const
{
    std::string line = url + ": HTTP status " + std::to_string(status) + ", " + KindText(kind);
    if (kind == OtherItem)
        line += " (" + detail + ")";
    else if (kind == BotCheckAddress)
        line += " (" + detail + ")";
    return line;
}

namespace
{
QString Translated(const char* source, const char* disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("CPageRefusal", source, disambiguation, n);
}

// Why the site's answer was no page, as the messages say it.
QString Reason(long status)
{
    //: %1 is an HTTP status such as 403
    return status != 0 ? Translated(QT_TRANSLATE_NOOP("CPageRefusal", "HTTP status %1")).arg(status)
                       : Translated(QT_TRANSLATE_NOOP(
                             "CPageRefusal", "it asked to check the browser, or it failed"));
}
} // namespace

std::string RefusedRunMessage(const std::vector<CPageRefusal>& refusals)
{
    if (refusals.empty())
        return {};
    const QString reason = Reason(CommonStatus(refusals));
    if (refusals.size() == 1)
        //: %1 is why the page was not sent
        return ToCp1252(
            Translated(QT_TRANSLATE_NOOP(
                           "CPageRefusal",
                           "The site did not send the item page (%1): 1 item was left as it was."))
                .arg(reason));
    //: %1 is why the pages were not sent, %2 the number of items
    return ToCp1252(
        Translated(
            QT_TRANSLATE_NOOP(
                "CPageRefusal",
                "The site did not send the item pages (%1): %2 items were left as they were."))
            .arg(reason)
            .arg(refusals.size()));
}

std::string RefusedPasteMessage(const CPageRefusal& refusal, const std::string& pasted)
{
    // The address goes in last and on its own: it may hold '%'.
    //: %1 is why the page was not sent; the pasted address follows the text
    const QString text =
        Translated(QT_TRANSLATE_NOOP("CPageRefusal",
                                     "The site did not send the item page (%1); %2 was not added."))
            .arg(Reason(CommonStatus({refusal})));
    const qsizetype place = text.indexOf(QLatin1String("%2"));
    if (place < 0)
        return ToCp1252(text);
    return ToCp1252(text.left(place)) + pasted + ToCp1252(text.mid(place + 2));
}

void LogRefusal(const CPageRefusal& refusal, const char* outcome)
{
    std::fprintf(stderr, "Lotwick: %s; %s\n", refusal.Describe().c_str(), outcome);
    std::fflush(stderr);
}
