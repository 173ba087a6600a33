#ifndef DOD_SINGLETON_H
#define DOD_SINGLETON_H

namespace Dod {

template <class T>
struct SingletonFactory {
    static T* create() { return new T(); }
};

// The first object of T constructed registers itself as the instance; the
// destructor of the registered object clears it. instance() creates one
// through the factory on first use.
//
// The registration is kept as the base: while the base's constructor and
// destructor run, the object is not (or no longer) a T, so it is only turned
// into a T* once it is whole.
template <class T, class Factory = SingletonFactory<T> >
class Singleton {
public:
    static Singleton* _instance;

    static T* instance()
    {
        if (!_instance) {
            T* created = Factory::create();
            if (!_instance)
                _instance = created;
        }
        return static_cast<T*>(_instance);
    }
    static T* getInstance() { return instance(); }
    static bool hasInstance() { return _instance != nullptr; }
    // Deletes the registered object (its destructor clears the pointer).
    static void destroyInstance()
    {
        T* current = static_cast<T*>(_instance);
        _instance = nullptr;
        delete current;
    }

protected:
    Singleton()
    {
        if (!_instance)
            _instance = this;
    }
    virtual ~Singleton()
    {
        if (_instance == this)
            _instance = nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

template <class T, class Factory>
Singleton<T, Factory>* Singleton<T, Factory>::_instance = nullptr;

} // namespace Dod

#endif
