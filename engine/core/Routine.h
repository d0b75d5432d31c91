#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Awaitables of a routine.
struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};

// Names one started routine; stays harmless after the routine has ended.
struct RoutineHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
enum class WaitKind : std::uint8_t { NextFrame, Seconds, Realtime, EndOfFrame };
void routine_wait(std::uint32_t slot, WaitKind kind, float seconds);
void routine_set_leaf(std::uint32_t slot, std::coroutine_handle<> leaf);
} // namespace detail

// A routine of a component: a member function returning Routine that co_awaits NextFrame, EndOfFrame,
// WaitForSeconds, WaitForSecondsRealtime or another Routine. Nothing runs until StartCoroutine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        detail::WaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept { detail::routine_wait(h.promise().slot, kind, seconds); }
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            Handle parent = h.promise().parent;
            if (!parent) {
                return std::noop_coroutine();
            }
            detail::routine_set_leaf(h.promise().slot, parent);
            return parent;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::uint32_t slot = UINT32_MAX;
        Handle parent;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        // Frames are recycled: starting a routine in a steady frame allocates nothing once one of its size
        // has ended before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        WaitAwaiter await_transform(NextFrame) const noexcept { return {detail::WaitKind::NextFrame, 0.0f}; }
        WaitAwaiter await_transform(EndOfFrame) const noexcept {
            return {detail::WaitKind::EndOfFrame, 0.0f};
        }
        WaitAwaiter await_transform(WaitForSeconds w) const noexcept {
            return {detail::WaitKind::Seconds, w.seconds};
        }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) const noexcept {
            return {detail::WaitKind::Realtime, w.seconds};
        }
        Routine&& await_transform(Routine&& nested) const noexcept { return std::move(nested); }
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
    // Handed to the scheduler by StartCoroutine.
    Handle release() noexcept { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it in place; the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        handle_.promise().parent = awaiting;
        handle_.promise().slot = awaiting.promise().slot;
        detail::routine_set_leaf(awaiting.promise().slot, handle_);
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    void destroy() noexcept {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

} // namespace engine
