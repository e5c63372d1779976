#pragma once

// moc cannot parse the standard concepts header when it comes first; it needs nothing here.
#ifndef Q_MOC_RUN
#include <concepts>
#include <utility>

namespace corvane {

// An option or argument of exactly one C++ type: built only from that type, so that a
// boolean or a floating-point number never passes silently as an integer.
template <class T>
class Strict
{
public:
    template <class U>
        requires std::same_as<U, T>
    constexpr Strict(U value)
        : m_value(std::move(value))
    {
    }
    constexpr operator const T &() const { return m_value; }
    constexpr const T &get() const { return m_value; }

private:
    T m_value;
};

using Int = Strict<int>;

} // namespace corvane

#endif // Q_MOC_RUN
