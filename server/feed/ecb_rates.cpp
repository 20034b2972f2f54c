/*
 * Turns the XML of an ECB reference-rates document into the bytes of a rates file and the day they
 * are of. readEcbDocument parses the text, has checkEnvelope confirm the root, takes the first day
 * element and puts its rows through checkRate before adding lines for them. The document is taken
 * whole or not at all: one bad row throws FeedError and no partial result gets out. Rates are
 * checked as numbers but copied as text, so no rounding enters.
 */
#include "ecb_rates.h"

#include "core/currency_catalogue.h"
#include "core/number_reading.h"
#include "day_text.h"

#include <cmath>
#include <optional>
#include <pugixml.hpp>
#include <set>

namespace orvin::feed {
namespace {

constexpr std::string_view GesmesNamespace = "http://www.gesmes.org/xml/2002-08-01";
constexpr std::string_view EurofxrefNamespace =
    "http://www.ecb.int/vocabulary/2002-08-01/eurofxref";

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// The root must be <P:Envelope xmlns:P="gesmes"> with the eurofxref vocabulary as default
// namespace; pugixml does not resolve prefixes, so the declarations are read off the root.
void checkEnvelope(const pugi::xml_node &root)
{
    const std::string_view name = root.name();
    const auto colon = name.find(':');
    const bool envelope = colon != std::string_view::npos && name.substr(colon + 1) == "Envelope";
    // For gesmes:Envelope this is xmlns:gesmes. Without a colon it holds the whole name, which
    // does not matter, as envelope is then false and decides alone.
    const std::string prefixAttribute = "xmlns:" + std::string(name.substr(0, colon));
    if (!envelope || root.attribute(prefixAttribute.c_str()).value() != GesmesNamespace ||
        root.attribute("xmlns").value() != EurofxrefNamespace) {
        throw FeedError("not an ECB reference-rates document (root element is " +
                        quoted(root.name()) + ")");
    }
}

// Digits, optionally "." and digits, optionally an exponent: the only form a rates file may carry.
bool hasRateFileForm(std::string_view text)
{
    // The lambda below moves this same index on and reports whether it passed at least one digit.
    // In 1.5E-3 the index ends at 6, the full length; .5, 5. and 1.5E are refused.
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

// The calculator keeps rates as doubles and divides by them: a rate must stay positive and finite
// there, not only in extended precision.
void checkRate(std::string_view code, std::string_view rate)
{
    // The test is made on the double: 1e-400 has the right form but becomes 0 there and is
    // refused. Unreadable text counts as 0 too.
    const auto value = readNumber(rate, ".");
    const double asStored = value ? static_cast<double>(*value) : 0.0;
    if (!hasRateFileForm(rate) || !(asStored > 0) || !std::isfinite(asStored))
        throw FeedError("rate " + quoted(rate) + " of " + quoted(code) +
                        " is not a positive number");
}

bool catalogueKnows(std::string_view code)
{
    // The entry found is compared with the code asked for, so an index that leads to another
    // currency does not count as known.
    return Currencies[currencyIndex(code)].code == code;
}

} // namespace

EcbDocument readEcbDocument(std::string_view xml)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw FeedError(std::string("not an XML document: ") + parsed.description() +
                        " at offset " + std::to_string(parsed.offset));
    const pugi::xml_node root = document.document_element();
    checkEnvelope(root);

    // The newest day comes first when a document holds several.
    const pugi::xml_node day = root.child("Cube").find_child(
        [](const pugi::xml_node &node) { return node.attribute("time") != nullptr; });
    // A missing outer Cube ends here too, since pugixml answers a search on a null node with
    // another null node.
    if (!day)
        throw FeedError("no <Cube time=...> element with the day's rates");
    const std::string_view time = day.attribute("time").value();
    const std::optional<Day> date = readDay(time);
    if (!date)
        throw FeedError("the day " + quoted(time) + " is not a date");

    std::string out;
    std::set<std::string, std::less<>> seen;
    for (const pugi::xml_node &cube : day.children("Cube")) {
        const std::string_view code = cube.attribute("currency").value();
        const std::string_view rate = cube.attribute("rate").value();
        if (code.empty())
            throw FeedError("a rate without a currency code");
        checkRate(code, rate);
        if (!seen.emplace(code).second)
            throw FeedError("currency " + quoted(code) + " is listed twice");
        // Skipped rows have already passed the checks above, so a bad rate or a repeated code
        // refuses the document even for a currency the catalogue lacks.
        if (code == "EUR" || !catalogueKnows(code))
            continue;
        out.append(code).append("=").append(rate).append("\r\n");
    }
    if (out.empty())
        throw FeedError("the document holds no rates for a known currency (day " + quoted(time) +
                        ")");
    return {*date, out};
}

} // namespace orvin::feed
