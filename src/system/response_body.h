#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace orvin {

// One response body as libcurl hands it over, transfer coding removed: learns from the final
// response's header lines how the body ends, passes the payload on within a size limit and tells
// at the end whether the end is proven. libcurl proves a framed body's end (a stated length
// reached, the last chunk seen) and reports one cut short as an error; a body that only the
// closing connection ends needs a rule of our own.
class ResponseBody
{
public:
    using Sink = std::function<bool(std::string_view)>;

    enum class Stop
    {
        None,
        SinkFailed, // the sink refused bytes (errno tells why)
        TooLarge,   // stated or received payload over the limit
    };

    ResponseBody(Sink sink, std::uint64_t maxPayloadBytes);

    // Every header line as received, line end included, of every response of the transfer
    // (redirects and interim answers too): a status line starts a new response. False once a
    // stated length is over the limit.
    bool headerLine(std::string_view line);
    // The payload bytes. False to abort: see stop().
    bool bodyBytes(std::string_view bytes);

    Stop stop() const { return m_stop; }
    // Whether the end is proven once libcurl reported the transfer done: always for a framed
    // body; for one the closing connection ends, only by a last byte that is a line feed when
    // needLineEnd (a caller whose check proves the end itself passes false).
    bool isComplete(bool needLineEnd) const;
    // Whether the final response has a Last-Modified header: libcurl reads the time, but keeps
    // a redirect's for a final answer without one.
    bool statesLastModified() const { return m_statesLastModified; }

private:
    bool fail(Stop stop);

    Sink m_sink;
    std::uint64_t m_maxPayload;
    std::optional<std::uint64_t> m_statedLength;
    bool m_chunked = false;
    bool m_statesLastModified = false;
    std::uint64_t m_received = 0;
    char m_lastByte = 0;
    Stop m_stop = Stop::None;
};

} // namespace orvin
