/*
 * Drives ResponseBody with header lines and body bytes as a transfer would, without a network. The
 * helper passes both on in order until one is refused, then gathers what reached the sink, why the
 * body stopped and whether it counts as complete. One table varies how the end of a body is
 * framed, the other how a body exceeds the limit.
 */
#include "system/response_body.h"

#include <gtest/gtest.h>
#include <string>

using orvin::ResponseBody;

namespace {

const std::string Lines = "USD=1.1617\r\nJPY=185.24\r\n";
const std::string CutMidLine = "USD=1.1617\r\nJPY=18";

struct Received
{
    std::string payload;
    ResponseBody::Stop stop;
    bool complete;
};

// Feeds the headers, then the payload in pieces, as libcurl may cut it anywhere.
Received receive(const std::vector<std::string> &headers, const std::string &body,
                 bool needLineEnd = true, std::uint64_t limit = 1000)
{
    // Declared before the response, because the sink keeps a reference to it and must not outlive
    // it.
    std::string payload;
    ResponseBody response(
        [&payload](std::string_view bytes) {
            payload.append(bytes);
            return true;
        },
        limit);
    bool going = true;
    // After a refusal the short circuit passes on no further header line, and the body loop below
    // does not start.
    for (const std::string &line : headers)
        going = going && response.headerLine(line + "\r\n");
    // Lines has 24 bytes, so it goes in as four pieces of 5 and a last one of 4, since substr
    // clamps at the end.
    for (std::size_t at = 0; going && at < body.size(); at += 5)
        going = response.bodyBytes(std::string_view(body).substr(at, 5));
    return {payload, response.stop(), response.isComplete(needLineEnd)};
}

// libcurl proves a framed body's end and fails one cut short; only a body that the closing
// connection ends needs its last byte to be a line end.
TEST(ResponseBody, OnlyABodyWithoutFramingNeedsALineEnd)
{
    const struct
    {
        const char *name;
        std::vector<std::string> headers;
        std::string body;
        bool needLineEnd;
        bool complete;
    } cases[] = {
        {"stated length", {"HTTP/1.1 200 OK", "Content-Length: 17"}, CutMidLine, true, true},
        {"chunked",
         {"HTTP/1.1 200 OK", "transfer-encoding: gzip, Chunked"},
         CutMidLine,
         true,
         true},
        {"chunked not the last coding",
         {"HTTP/1.1 200 OK", "Transfer-Encoding: chunked, gzip"},
         CutMidLine,
         true,
         false},
        {"a length that is no number",
         {"HTTP/1.1 200 OK", "Content-Length: 1x"},
         CutMidLine,
         true,
         false},
        {"a redirect's length is void",
         {"HTTP/1.1 302 Found", "Content-Length: 17", "HTTP/1.1 200 OK"},
         CutMidLine,
         true,
         false},
        {"closing connection after a line end", {"HTTP/1.0 200 OK"}, Lines, true, true},
        {"closing connection mid-line", {"HTTP/1.0 200 OK"}, CutMidLine, true, false},
        {"closing connection, nothing sent", {"HTTP/1.0 200 OK"}, "", true, false},
        {"closing connection, the caller proves the end",
         {"HTTP/1.0 200 OK"},
         CutMidLine,
         false,
         true},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        const Received received = receive(example.headers, example.body, example.needLineEnd);
        // Bytes are passed on as they come, even in the rows judged incomplete, so the sink's
        // owner has to ask for completeness before using them.
        EXPECT_EQ(received.payload, example.body);
        EXPECT_EQ(received.complete, example.complete);
    }
}

TEST(ResponseBody, StopsAtTheFirstSignOfTooMuch)
{
    const struct
    {
        const char *name;
        std::vector<std::string> headers;
        std::string body;
        std::string payload; // what reached the sink
    } cases[] = {
        {"stated length over the limit", {"Content-Length: 11"}, "", ""},
        {"received over the limit", {}, Lines, "USD=1.1617"},
        {"received over the limit in chunks", {"Transfer-Encoding: chunked"}, Lines, "USD=1.1617"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        // With a limit of 10, the pieces "USD=1" and ".1617" just fit. The third would make 15 and
        // is refused whole, so the sink holds exactly "USD=1.1617".
        const Received received = receive(example.headers, example.body, true, 10);
        EXPECT_EQ(received.stop, ResponseBody::Stop::TooLarge);
        EXPECT_EQ(received.payload, example.payload);
        EXPECT_FALSE(received.complete);
    }
}

} // namespace
