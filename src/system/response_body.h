#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvin {

// One response body as it arrives: learns from the final response's header lines how the body
// ends (a stated length, chunked framing, or the closing connection), decodes chunked framing
// itself, passes the payload on within a size limit and tells at the end whether the bytes
// received prove the body whole. libcurl's own view of the framing is not taken on trust.
class ResponseBody
{
public:
    using Sink = std::function<bool(std::string_view)>;

    enum class Stop
    {
        None,
        SinkFailed, // the sink refused bytes (errno tells why)
        TooLarge,   // stated or received payload over the limit
        BadFraming, // chunked framing that cannot be read
    };

    ResponseBody(Sink sink, std::uint64_t maxPayloadBytes);

    // Every header line as received, line end included, of every response of the transfer
    // (redirects and interim answers too): a status line starts a new response. False once a
    // stated length is over the limit.
    bool headerLine(std::string_view line);
    // The body bytes as sent, chunked framing included. False to abort: see stop().
    bool bodyBytes(std::string_view bytes);

    Stop stop() const { return m_stop; }
    // Whether the end is proven: the stated length reached, the last chunk and the trailer's end
    // seen, or, for a body the closing connection ends, a last byte that is a line feed when
    // needLineEnd (a caller whose check proves the end itself passes false).
    bool isComplete(bool needLineEnd) const;

private:
    enum class Chunk
    {
        SizeLine,
        Data,
        DataEnd,
        Trailer,
        Done
    };

    bool payload(std::string_view bytes);
    bool chunked(std::string_view bytes);
    bool chunkLine(std::string_view line);
    bool fail(Stop stop);

    Sink m_sink;
    std::uint64_t m_maxPayload;
    std::optional<std::uint64_t> m_statedLength;
    bool m_chunked = false;
    std::uint64_t m_received = 0;
    char m_lastByte = 0;
    Stop m_stop = Stop::None;
    Chunk m_chunk = Chunk::SizeLine;
    std::uint64_t m_chunkLeft = 0;
    std::string m_line; // a chunk-size, chunk-end or trailer line being collected
};

} // namespace orvin
