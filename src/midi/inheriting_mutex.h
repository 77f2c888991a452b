// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mutex for what the thread that feeds the sound shares with ordinary
// threads. While that real-time thread waits for it, the thread holding it
// runs at the waiter's priority: on a busy machine an ordinary thread
// preempted inside its few instructions under the lock would otherwise
// hold the sound up for as long as it waits for a core.
#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#else
#include <mutex>
#endif

namespace sonorix {

#if defined(__unix__) || defined(__APPLE__)
class InheritingMutex {
public:
    InheritingMutex() {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        // Refused only where the system lacks it: a plain mutex then.
        pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT);
        pthread_mutex_init(&mutex_, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    ~InheritingMutex() { pthread_mutex_destroy(&mutex_); }
    InheritingMutex(const InheritingMutex&) = delete;
    InheritingMutex& operator=(const InheritingMutex&) = delete;

    void lock() { pthread_mutex_lock(&mutex_); }
    void unlock() { pthread_mutex_unlock(&mutex_); }
    bool try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }

private:
    pthread_mutex_t mutex_;
};
#else
using InheritingMutex = std::mutex;
#endif

}  // namespace sonorix
