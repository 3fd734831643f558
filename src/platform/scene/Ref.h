#pragma once
// Weak handles to scene objects and components. A Ref reads as null once its target has been destroyed;
// dereferencing a null Ref throws NullRefError, which the loop catches per callback and logs.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace zq {

class NullRefError : public std::logic_error {
public:
    explicit NullRefError(const std::string& type)
        : std::logic_error("null reference to " + type) {}
};

// Shared liveness record of one object or component; outlives its target.
struct Life {
    bool alive = true;
};

// Base of everything a Ref can point to.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { life_->alive = false; }
    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : ptr_(target) {
        if (target) life_ = target->life();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other)
        : life_(other.lifeRecord())
        , ptr_(other.getUnchecked()) {}

    // The target, or nullptr once it is gone.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // Converts to a derived type; null when the target is of another type.
    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    const std::shared_ptr<Life>& lifeRecord() const { return life_; }
    T* getUnchecked() const { return ptr_; }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw NullRefError(typeid(T).name());
        return *p;
    }
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

} // namespace zq
