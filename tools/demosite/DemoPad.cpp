// The program's PAD file and download page as the maker's web server would
// publish them, so that the version check finds a newer release.

#include "DemoPages.h"

namespace demosite
{

std::string PadFile(const std::string& baseUrl)
{
    // Wrapping the first literal in std::string makes the whole chain string concatenation; two
    // plain literals cannot be added. The inserted values are not escaped, so the version, the
    // change notes and the URL must stay free of "&" and "<".
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                       "<XML_DIZ_INFO>\r\n"
                       "  <MASTER_PAD_VERSION_INFO>\r\n"
                       "    <MASTER_PAD_VERSION>3.11</MASTER_PAD_VERSION>\r\n"
                       "    <MASTER_PAD_INFO>Portable Application Description</MASTER_PAD_INFO>\r\n"
                       "  </MASTER_PAD_VERSION_INFO>\r\n"
                       "  <Company_Info>\r\n"
                       "    <Company_Name>Marrowfen Software</Company_Name>\r\n"
                       "    <Company_WebSite_URL>") +
           baseUrl +
           "/</Company_WebSite_URL>\r\n"
           "  </Company_Info>\r\n"
           "  <Program_Info>\r\n"
           "    <Program_Name>Lotwick</Program_Name>\r\n"
           "    <Program_Version>" +
           CDemoSite::padVersion +
           "</Program_Version>\r\n"
           "    <Program_Release_Month>11</Program_Release_Month>\r\n"
           "    <Program_Release_Day>02</Program_Release_Day>\r\n"
           "    <Program_Release_Year>2009</Program_Release_Year>\r\n"
           "    <Program_Cost_Dollars>0</Program_Cost_Dollars>\r\n"
           "    <Program_Type>Freeware</Program_Type>\r\n"
           "    <Program_Release_Status>Minor Update</Program_Release_Status>\r\n"
           "    <Program_Change_Info>" +
           CDemoSite::padChangeNotes +
           "</Program_Change_Info>\r\n"
           "    <Program_OS_Support>Linux</Program_OS_Support>\r\n"
           "  </Program_Info>\r\n"
           "  <Program_Descriptions>\r\n"
           "    <English>\r\n"
           "      <Char_Desc_45>Watches auctions and counts down</Char_Desc_45>\r\n"
           "    </English>\r\n"
           "  </Program_Descriptions>\r\n"
           "  <Web_Info>\r\n"
           "    <Application_URLs>\r\n"
           "      <Application_Info_URL>" +
           baseUrl + CDemoSite::downloadPath +
           "</Application_Info_URL>\r\n"
           "      <Application_XML_File_URL>" +
           baseUrl + CDemoSite::padPath +
           "</Application_XML_File_URL>\r\n"
           "    </Application_URLs>\r\n"
           "  </Web_Info>\r\n"
           "</XML_DIZ_INFO>\r\n";
}

// Takes version and change notes from the same constants as PadFile(), so the page that the offer
// opens matches what the PAD file announced. Changing the constants in the class updates both.
std::string DownloadPage(const std::string& baseUrl)
{
    return std::string("<html><head><title>Download Lotwick</title></head><body>\n"
                       "<h1>Lotwick ") +
           CDemoSite::padVersion + "</h1>\n<p>Changes: " + CDemoSite::padChangeNotes +
           "</p>\n<p>This is the demo site: there is nothing to download. <a href=\"" + baseUrl +
           "/\">Back to the auctions</a></p>\n</body></html>\n";
}

} // namespace demosite
