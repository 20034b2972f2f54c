#pragma once

#include <stdexcept>

namespace orvin::feed {

// Why an input was refused; the message is meant for the operator reading stderr.
class FeedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace orvin::feed
