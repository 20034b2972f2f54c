#include "system/response_body.h"

#include <gtest/gtest.h>
#include <string>

using orvin::ResponseBody;

namespace {

const std::string Lines = "USD=1.1617\r\nJPY=185.24\r\n";

struct Received
{
    std::string payload;
    ResponseBody::Stop stop;
    bool complete;
};

// Feeds the headers, then the body in pieces of the given size, as libcurl may cut it anywhere.
Received receive(const std::vector<std::string> &headers, const std::string &body,
                 std::size_t piece, std::uint64_t limit = 1000)
{
    std::string payload;
    ResponseBody response(
        [&payload](std::string_view bytes) {
            payload.append(bytes);
            return true;
        },
        limit);
    bool going = true;
    for (const std::string &line : headers)
        going = going && response.headerLine(line + "\r\n");
    for (std::size_t at = 0; going && at < body.size(); at += piece)
        going = response.bodyBytes(std::string_view(body).substr(at, piece));
    return {payload, response.stop(), response.isComplete(true)};
}

const std::vector<std::string> ChunkedHeaders = {"HTTP/1.1 200 OK",
                                                 "transfer-encoding: gzip, Chunked"};

TEST(ResponseBody, ChunkedFramingIsDecodedWhereverThePiecesEnd)
{
    const std::string body =
        "c\r\nUSD=1.1617\r\n\r\nC;ext=1\r\nJPY=185.24\r\n\r\n0\r\nX: y\r\n\r\n";
    for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), body.size()}) {
        SCOPED_TRACE(piece);
        const Received received = receive(ChunkedHeaders, body, piece);
        EXPECT_EQ(received.payload, Lines);
        EXPECT_EQ(received.stop, ResponseBody::Stop::None);
        EXPECT_TRUE(received.complete);
    }
}

TEST(ResponseBody, OnlyAProvenEndCompletesABody)
{
    const struct
    {
        const char *name;
        std::vector<std::string> headers;
        std::string body;
        bool complete;
    } cases[] = {
        {"stated length reached", {"HTTP/1.1 200 OK", "Content-Length: 24"}, Lines, true},
        {"stated length not reached", {"HTTP/1.1 200 OK", "Content-Length: 25"}, Lines, false},
        {"a redirect's length is void",
         {"HTTP/1.1 302 Found", "Content-Length: 5", "HTTP/1.1 200 OK"},
         Lines,
         true},
        {"closing connection after a line end", {"HTTP/1.0 200 OK"}, Lines, true},
        {"closing connection mid-line", {"HTTP/1.0 200 OK"}, "USD=1.1617\r\nJPY=18", false},
        {"closing connection, nothing sent", {"HTTP/1.0 200 OK"}, "", false},
        {"last chunk missing", ChunkedHeaders, "c\r\nUSD=1.1617\r\n\r\n", false},
        {"trailer's end missing", ChunkedHeaders, "c\r\nUSD=1.1617\r\n\r\n0\r\n", false},
        {"chunked wins over a length",
         {"HTTP/1.1 200 OK", "Content-Length: 12", "Transfer-Encoding: chunked"},
         "c\r\nUSD=1.1617\r\n\r\n",
         false},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(receive(example.headers, example.body, 5).complete, example.complete);
    }
}

TEST(ResponseBody, StopsAtTheFirstSignOfTooMuchOrBadFraming)
{
    const struct
    {
        const char *name;
        std::vector<std::string> headers;
        std::string body;
        ResponseBody::Stop stop;
        std::string payload; // what reached the sink
    } cases[] = {
        {"stated length over the limit",
         {"Content-Length: 11"},
         "",
         ResponseBody::Stop::TooLarge,
         ""},
        {"received over the limit", {}, Lines, ResponseBody::Stop::TooLarge, "USD=1.1617"},
        {"chunk size over the limit", ChunkedHeaders, "b\r\n", ResponseBody::Stop::TooLarge, ""},
        {"chunk size overflowing", ChunkedHeaders, "10000000000000000\r\n",
         ResponseBody::Stop::BadFraming, ""},
        {"chunk size not hex", ChunkedHeaders, "x\r\n", ResponseBody::Stop::BadFraming, ""},
        {"chunk longer than its size", ChunkedHeaders, "2\r\nUSD\r\n",
         ResponseBody::Stop::BadFraming, "US"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        const Received received = receive(example.headers, example.body, 10, 10);
        EXPECT_EQ(received.stop, example.stop);
        EXPECT_EQ(received.payload, example.payload);
        EXPECT_FALSE(received.complete);
    }
}

} // namespace
