#ifndef NETWORK_DISPATCHER_H
#define NETWORK_DISPATCHER_H

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "CCLog.h"
#include "NullCmd.h"

// Routing of received commands to their handlers: packed commands by their
// 16-bit id, protobuf messages (carried by command 10001) by their type.
// Registrations happen at start-up on the main thread; a second one for the
// same id or type replaces the first.
namespace Dod {

// The dispatchers' argument type; they always pass null.
struct NullType {
};

template <class A = NullType>
class MessageCallback {
public:
    virtual ~MessageCallback() = default;
    virtual bool exec(A* arg, const Cmd::NullCmd* cmd, unsigned int length) const = 0;
};

// A handler of the command structure T: bool handler(const T*, length).
// A command shorter than `minLength` (T's fixed part, unless the handler
// reads no field of it) never reaches it.
template <class T, class A = NullType>
class CmdCallback : public MessageCallback<A> {
public:
    typedef std::function<bool(const T*, unsigned int)> Func;

    explicit CmdCallback(Func func, size_t minLength = sizeof(T)) : m_func(std::move(func)), m_minLength(minLength)
    {
    }

    bool exec(A* /*arg*/, const Cmd::NullCmd* cmd, unsigned int length) const override
    {
        if (!cmd || !m_func)
            return false;
        if (length < m_minLength) {
            cocos2d::CCLog("[Dod::CmdCallback::exec]command %u of %u bytes is shorter than its "
                           "%zu-byte structure, dropped",
                           cmd->cmdid, length, m_minLength);
            return false;
        }
        return m_func(reinterpret_cast<const T*>(cmd), length);
    }

private:
    Func m_func;
    size_t m_minLength;
};

template <class A = NullType>
class ProtobufCallback {
public:
    virtual ~ProtobufCallback() = default;
    virtual void exec(A* arg, const google::protobuf::Message* message) const = 0;
};

// A handler of the protobuf message type T: void handler(const T&).
template <class T, class A = NullType>
class ProtoMessageCallback : public ProtobufCallback<A> {
public:
    typedef std::function<void(const T&)> Func;

    explicit ProtoMessageCallback(Func func) : m_func(std::move(func)) {}

    void exec(A* /*arg*/, const google::protobuf::Message* message) const override
    {
        // The dispatcher made the message from T's own prototype.
        if (message && m_func)
            m_func(static_cast<const T&>(*message));
    }

private:
    Func m_func;
};

template <class A = NullType>
class DispatcherBase {
public:
    explicit DispatcherBase(std::string name) : m_name(std::move(name)) {}
    virtual ~DispatcherBase() = default;
    DispatcherBase(const DispatcherBase&) = delete;
    DispatcherBase& operator=(const DispatcherBase&) = delete;

    // False for a null command, a zero length, an id without a handler, or
    // the handler's own false.
    bool dispatch(const Cmd::NullCmd* cmd, unsigned int length, A* arg)
    {
        if (!cmd || length < sizeof(cmd->cmdid))
            return false;
        auto it = m_callbacks.find(cmd->cmdid);
        if (it == m_callbacks.end())
            return false;
        return it->second->exec(arg, cmd, length);
    }

    bool hasHandler(uint32_t id) const { return m_callbacks.count(id) != 0; }
    size_t size() const { return m_callbacks.size(); }
    const std::string& name() const { return m_name; }

protected:
    void store(uint32_t id, MessageCallback<A>* callback)
    {
        m_callbacks[id].reset(callback);
    }

private:
    std::string m_name;
    std::map<uint32_t, std::unique_ptr<MessageCallback<A>>> m_callbacks;
};

template <class A = NullType>
class Dispatcher : public DispatcherBase<A> {
public:
    explicit Dispatcher(std::string name) : DispatcherBase<A>(std::move(name)) {}

    // Stores the handler under T's command id, replacing an earlier one.
    template <class T>
    void func_reg(typename CmdCallback<T, A>::Func func)
    {
        this->store(T::cmd_id, new CmdCallback<T, A>(std::move(func)));
    }
    // The same for a handler method bound to its object.
    template <class T, class H>
    void func_reg(H* object, bool (H::*method)(const T*, unsigned int))
    {
        func_reg<T>([object, method](const T* cmd, unsigned int length) {
            return (object->*method)(cmd, length);
        });
    }
    // For an answer whose handler reads no field of it (T's fields are those
    // of the request under the same id): any length from the 6-byte head on
    // reaches the handler.
    template <class T, class H>
    void func_reg_head(H* object, bool (H::*method)(const T*, unsigned int))
    {
        this->store(T::cmd_id, new CmdCallback<T, A>(
                                   [object, method](const T* cmd, unsigned int length) {
                                       return (object->*method)(cmd, length);
                                   },
                                   sizeof(Cmd::NullCmd)));
    }
};

template <class A = NullType>
class ProtoDispatcherBase {
public:
    explicit ProtoDispatcherBase(std::string name) : m_name(std::move(name)) {}
    virtual ~ProtoDispatcherBase() = default;
    ProtoDispatcherBase(const ProtoDispatcherBase&) = delete;
    ProtoDispatcherBase& operator=(const ProtoDispatcherBase&) = delete;

    // Finds the type by its full name in the generated pool, parses the bytes
    // into a new message of it and calls its handler. True when a handler ran.
    bool dispatch(const std::string& typeName, const void* data, unsigned int length, A* arg)
    {
        using namespace google::protobuf;
        const Descriptor* type = DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
        if (!type)
            return false;
        auto it = m_callbacks.find(type);
        if (it == m_callbacks.end())
            return false;
        const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
        if (!prototype)
            return false;
        std::unique_ptr<Message> message(prototype->New());
        if (!message)
            return false;
        if (!message->ParseFromArray(data, static_cast<int>(length))) {
            cocos2d::CCLog("[Dod::ProtoDispatcherBase::dispatch]%s of %u bytes does not parse",
                           typeName.c_str(), length);
            return false;
        }
        it->second->exec(arg, message.get());
        return true;
    }

    bool hasHandler(const google::protobuf::Descriptor* type) const
    {
        return m_callbacks.count(type) != 0;
    }
    size_t size() const { return m_callbacks.size(); }
    const std::string& name() const { return m_name; }

protected:
    void store(const google::protobuf::Descriptor* type, ProtobufCallback<A>* callback)
    {
        m_callbacks[type].reset(callback);
    }

private:
    std::string m_name;
    std::map<const google::protobuf::Descriptor*, std::unique_ptr<ProtobufCallback<A>>> m_callbacks;
};

template <class A = NullType>
class ProtoDispatcher : public ProtoDispatcherBase<A> {
public:
    explicit ProtoDispatcher(std::string name) : ProtoDispatcherBase<A>(std::move(name)) {}

    // Stores the handler under T's descriptor, replacing an earlier one.
    template <class T>
    void func_reg(typename ProtoMessageCallback<T, A>::Func func)
    {
        this->store(T::descriptor(), new ProtoMessageCallback<T, A>(std::move(func)));
    }
    template <class T, class H>
    void func_reg(H* object, void (H::*method)(const T&))
    {
        func_reg<T>([object, method](const T& message) { (object->*method)(message); });
    }
};

} // namespace Dod

#endif
