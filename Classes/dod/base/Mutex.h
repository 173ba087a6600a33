/*
 * Thin wrappers over POSIX threads: a mutex, a guard that holds it for one scope, and a condition
 * variable that waits on it. Cond::wait needs the Mutex's native handle, so both share one pthread
 * mutex.
 */
#ifndef DOD_MUTEX_H
#define DOD_MUTEX_H

#include <pthread.h>

#include "Noncopyable.h"

namespace Dod {

// Plain (non-recursive) POSIX mutex.
class Mutex : private Noncopyable {
public:
    Mutex()
    {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        // With the normal type, locking again from the thread that holds it deadlocks rather than
        // counting.
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_NORMAL);
        pthread_mutex_init(&m_mutex, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    ~Mutex() { pthread_mutex_destroy(&m_mutex); }

    void lock() { pthread_mutex_lock(&m_mutex); }
    void unlock() { pthread_mutex_unlock(&m_mutex); }
    pthread_mutex_t* native() { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
};

class Mutex_scope_lock : private Noncopyable {
public:
    // Locks on construction and unlocks on every exit from the scope.
    explicit Mutex_scope_lock(Mutex& m) : m_mutex(m) { m_mutex.lock(); }
    ~Mutex_scope_lock() { m_mutex.unlock(); }

private:
    Mutex& m_mutex;
};

class Cond : private Noncopyable {
public:
    Cond() { pthread_cond_init(&m_cond, nullptr); }
    ~Cond() { pthread_cond_destroy(&m_cond); }

    void broadcast() { pthread_cond_broadcast(&m_cond); }
    void signal() { pthread_cond_signal(&m_cond); }
    // The caller holds the mutex.
    void wait(Mutex& m) { pthread_cond_wait(&m_cond, m.native()); }

private:
    pthread_cond_t m_cond;
};

} // namespace Dod

#endif
