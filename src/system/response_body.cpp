#include "system/response_body.h"

#include "core/ascii_case.h"
#include "core/number_reading.h"

#include <algorithm>

namespace orvin {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// The result is a view into the caller's text. Header lines keep their CR LF, which must go before
// a value is read as digits or compared.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

ResponseBody::ResponseBody(Sink sink, std::uint64_t maxPayloadBytes)
    : m_sink(std::move(sink)), m_maxPayload(maxPayloadBytes)
{
}

bool ResponseBody::headerLine(std::string_view line)
{
    if (line.starts_with("HTTP/")) { // a new response: what an earlier one said is void
        m_statedLength.reset();
        m_chunked = false;
        m_statesLastModified = false;
        return true;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return true;
    const std::string_view name = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Content-Length")) {
        m_statedLength = readUnsignedDigits(value, 10);
        if (m_statedLength && *m_statedLength > m_maxPayload)
            return fail(Stop::TooLarge);
    } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
        // Chunked is always the last coding applied, so the value ends with it.
        const std::size_t comma = value.rfind(',');
        m_chunked = equalsIgnoringCase(
            trimmed(comma == std::string_view::npos ? value : value.substr(comma + 1)), "chunked");
    } else if (equalsIgnoringCase(name, "Last-Modified")) {
        m_statesLastModified = true;
    }
    return true;
}

bool ResponseBody::bodyBytes(std::string_view bytes)
{
    if (m_stop != Stop::None)
        return false;
    if (bytes.empty())
        return true;
    // The subtraction cannot wrap, since m_received never exceeds the limit. With a limit of 4096
    // and 4000 received, 96 more bytes pass, but 97 are refused whole before the sink sees them.
    if (bytes.size() > m_maxPayload - m_received)
        return fail(Stop::TooLarge);
    if (!m_sink(bytes))
        return fail(Stop::SinkFailed);
    m_received += bytes.size();
    m_lastByte = bytes.back();
    return true;
}

bool ResponseBody::fail(Stop stop)
{
    m_stop = stop;
    return false;
}

bool ResponseBody::isComplete(bool needLineEnd) const
{
    if (m_stop != Stop::None)
        return false;
    if (m_chunked || m_statedLength)
        return true;
    // Unframed from here on; an empty body fails when a line end is needed.
    return !needLineEnd || (m_received > 0 && m_lastByte == '\n');
}

} // namespace orvin
