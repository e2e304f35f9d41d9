#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CHttpSession;
struct CPageRefusal;

// The page text buffer FetchPage hands back: the body's first bytes, at most
// one less than the buffer, then a zero byte right after the last one.
inline constexpr std::size_t pageBufferSize = 80'000;
inline constexpr std::size_t maxPageBodyBytes = pageBufferSize - 1;
// A page of a current item address is read whole, up to this many bytes
// (its fields lie far beyond the classic cut), into a buffer of the length
// read plus the zero byte.
inline constexpr std::size_t maxCurrentPageBodyBytes = 4u << 20;

// Downloads one item page with a GET that bypasses every cache. When no
// answer comes back the user is told (on the calling thread, which waits for
// the answer) and the result is null. An answer that is not a page of the
// item (ClassifyAnswer: an error status other than 404 and 410, the site's
// browser check or error page, an empty body) is null too, with refusal
// saying why; nobody has been told of that yet. Shares nothing between
// calls, so any thread may fetch.
std::unique_ptr<char[]> FetchPage(const std::string& url, CPageRefusal* refusal = nullptr);
// The same through a session the caller keeps for a run of fetches, so that
// they share connections; the session is used by the calling thread only.
std::unique_ptr<char[]> FetchPage(const std::string& url, CHttpSession& session,
                                  CPageRefusal* refusal = nullptr);
// Tells the user that url could not be fetched at all, with the network
// library's description of the failure when there is one.
void ReportUnreachable(const std::string& url, const std::string& error);
