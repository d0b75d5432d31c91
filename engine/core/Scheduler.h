#pragma once

#include "engine/core/OperationTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <coroutine>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;

// Routines and delayed calls of one process. Every entry belongs to a component and goes with it.
class Scheduler {
public:
    explicit Scheduler(Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine, std::string_view name);
    bool running(RoutineHandle routine) const;
    void stop(RoutineHandle routine);
    void stop_named(const Component& owner, std::string_view name);
    void stop_all(const Component& owner);

    // rate <= 0: once.
    void invoke(Component& owner, const OperationTable::Entry& operation, float delay, float rate);
    // An empty name cancels all of the owner's calls.
    void cancel_invokes(const Component& owner, std::string_view name);
    bool invoking(const Component& owner, std::string_view name) const;

    // Routines and delayed calls of a destroyed component.
    void drop_owner(const Component& owner);

    void wait(std::uint32_t slot, detail::WaitKind kind, float seconds);
    void set_leaf(std::uint32_t slot, std::coroutine_handle<> leaf);

    // Frame step 5 (docs/ENGINE.md), in this order, then step 7's end-of-frame waits.
    void resume_frame_waits();
    void resume_second_waits();
    void resume_realtime_waits();
    void fire_invokes();
    void resume_end_of_frame();

    std::size_t routine_count() const { return live_routines_; }
    std::size_t invoke_count() const { return live_invokes_; }
    void clear();

private:
    struct RoutineSlot {
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        Ref<Component> owner;
        std::string_view name;
        std::uint32_t generation = 0;
        bool live = false;
        bool running = false;
        bool stop_requested = false;
    };
    struct InvokeSlot {
        Ref<Component> owner;
        const OperationTable::Entry* operation = nullptr;
        double rate = 0.0;
        double first_due = 0.0;
        std::uint64_t calls = 0; // made so far, for a repeating call
        std::uint32_t generation = 0;
        bool live = false;
    };
    // A routine waiting, or a delayed call pending. `mark` is the frame a wait was issued in, or the
    // step-5 pass a call was scheduled in: neither is served in the pass that issued it.
    struct Timed {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t mark;
    };
    struct Later {
        bool operator()(const Timed& a, const Timed& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    void resume(std::uint32_t slot, std::uint32_t generation);
    void finish(std::uint32_t slot);
    void request_stop(std::uint32_t slot);
    void free_invoke(std::uint32_t slot);
    void push(std::vector<Timed>& heap, const Timed& entry);
    void resume_timed(std::vector<Timed>& heap, double now);
    void compact(std::vector<Timed>& heap, bool routines);

    Clock& clock_;
    std::vector<RoutineSlot> routines_;
    std::vector<std::uint32_t> free_routines_;
    std::vector<InvokeSlot> invokes_;
    std::vector<std::uint32_t> free_invokes_;
    struct FrameWait {
        std::uint32_t slot;
        std::uint32_t generation;
        std::int64_t frame;
    };
    std::vector<FrameWait> frame_waits_;
    std::vector<FrameWait> end_waits_;
    std::vector<FrameWait> end_waits_running_;
    std::vector<Timed> second_waits_;
    std::vector<Timed> realtime_waits_;
    std::vector<Timed> invoke_heap_;
    std::vector<Timed> held_back_;
    std::uint64_t next_seq_ = 0;
    std::int64_t pass_ = 0;
    std::size_t live_routines_ = 0;
    std::size_t live_invokes_ = 0;
};

} // namespace engine
