#ifndef KAV_TESTS_SCOPED_VALUE_H
#define KAV_TESTS_SCOPED_VALUE_H

#include <utility>

namespace kavtest {

// A place (a cell of a row in the shared table manager) that a test changes, given its first
// value back when the test leaves, even by a failed assertion.
template <class T>
class ScopedValue {
public:
    explicit ScopedValue(T& place) : m_place(place), m_kept(place) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_place = m_kept; }
    void set(T value) { m_place = std::move(value); }

private:
    T& m_place;
    T m_kept;
};

} // namespace kavtest

#endif
