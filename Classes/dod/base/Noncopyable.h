/*
 * Base whose deleted copy operations make every derived class non-copyable; it can't be made
 * alone.
 */
#ifndef DOD_NONCOPYABLE_H
#define DOD_NONCOPYABLE_H

namespace Dod {

class Noncopyable {
protected:
    Noncopyable() = default;
    ~Noncopyable() = default;

public:
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;
};

} // namespace Dod

#endif
