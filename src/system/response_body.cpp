#include "system/response_body.h"

#include <algorithm>
#include <limits>

namespace orvin {
namespace {

// A chunk-size or trailer line longer than this is no framing a server means.
constexpr std::size_t MaxFramingLine = 4096;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits of the given base only, no sign, no overflow; nullopt otherwise.
std::optional<std::uint64_t> readUnsigned(std::string_view digits, int base)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && lower(c) >= 'a' && lower(c) <= 'f')
            digit = lower(c) - 'a' + 10;
        if (digit < 0 || digit >= base)
            return std::nullopt;
        if (value > (std::numeric_limits<std::uint64_t>::max() - std::uint64_t(digit)) / base)
            return std::nullopt;
        value = value * base + std::uint64_t(digit);
    }
    return value;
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
        return true;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return true;
    const std::string_view name = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Content-Length")) {
        m_statedLength = readUnsigned(value, 10);
        if (m_statedLength && *m_statedLength > m_maxPayload)
            return fail(Stop::TooLarge);
    } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
        // Chunked is always the last coding applied, so the value ends with it.
        const std::size_t comma = value.rfind(',');
        m_chunked = equalsIgnoringCase(
            trimmed(comma == std::string_view::npos ? value : value.substr(comma + 1)), "chunked");
    }
    return true;
}

bool ResponseBody::bodyBytes(std::string_view bytes)
{
    if (m_stop != Stop::None)
        return false;
    return m_chunked ? chunked(bytes) : payload(bytes);
}

bool ResponseBody::payload(std::string_view bytes)
{
    if (bytes.empty())
        return true;
    if (bytes.size() > m_maxPayload - m_received)
        return fail(Stop::TooLarge);
    if (!m_sink(bytes))
        return fail(Stop::SinkFailed);
    m_received += bytes.size();
    m_lastByte = bytes.back();
    return true;
}

bool ResponseBody::chunked(std::string_view bytes)
{
    while (!bytes.empty() && m_chunk != Chunk::Done) {
        if (m_chunk == Chunk::Data) {
            const std::size_t take = std::min<std::uint64_t>(m_chunkLeft, bytes.size());
            if (!payload(bytes.substr(0, take)))
                return false;
            bytes.remove_prefix(take);
            m_chunkLeft -= take;
            if (m_chunkLeft == 0)
                m_chunk = Chunk::DataEnd;
            continue;
        }
        const std::size_t end = bytes.find('\n');
        m_line.append(bytes.substr(0, end));
        if (m_line.size() > MaxFramingLine)
            return fail(Stop::BadFraming);
        if (end == std::string_view::npos)
            return true;
        bytes.remove_prefix(end + 1);
        if (!m_line.empty() && m_line.back() == '\r')
            m_line.pop_back();
        const bool read = chunkLine(m_line);
        m_line.clear();
        if (!read)
            return false;
    }
    return true; // bytes after the trailer's end belong to no body
}

bool ResponseBody::chunkLine(std::string_view line)
{
    switch (m_chunk) {
    case Chunk::SizeLine: {
        const std::optional<std::uint64_t> size =
            readUnsigned(trimmed(line.substr(0, line.find(';'))), 16);
        if (!size)
            return fail(Stop::BadFraming);
        if (*size > m_maxPayload - m_received)
            return fail(Stop::TooLarge);
        m_chunkLeft = *size;
        m_chunk = *size == 0 ? Chunk::Trailer : Chunk::Data;
        return true;
    }
    case Chunk::DataEnd:
        if (!line.empty())
            return fail(Stop::BadFraming);
        m_chunk = Chunk::SizeLine;
        return true;
    case Chunk::Trailer:
        if (line.empty())
            m_chunk = Chunk::Done;
        return true;
    case Chunk::Data:
    case Chunk::Done:
        break;
    }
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
    if (m_chunked)
        return m_chunk == Chunk::Done;
    if (m_statedLength)
        return m_received == *m_statedLength;
    return !needLineEnd || (m_received > 0 && m_lastByte == '\n');
}

} // namespace orvin
