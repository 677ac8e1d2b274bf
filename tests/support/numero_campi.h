// The number of members of an aggregate (a plain record), counted by how
// many initializers its braces take: a test that a list of a record's
// fields still names every member fails once a member is added.
#pragma once

#include <cstddef>

namespace caldavia::prova {

// Converts to any member type; used only where nothing is evaluated.
struct QualsiasiCampo {
    template <class T>
    operator T() const;
};

template <class T, class... Campi>
constexpr std::size_t NumeroCampi()
{
    if constexpr (requires { T{Campi{}..., QualsiasiCampo{}}; })
        return NumeroCampi<T, Campi..., QualsiasiCampo>();
    else
        return sizeof...(Campi);
}

} // namespace caldavia::prova
