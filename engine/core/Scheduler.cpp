/*
 * Runs components' coroutines and delayed calls at the points of the frame where Process::step
 * asks for them. Routines and calls live in reusable slots, while the wait lists and heaps hold
 * just a slot number and a generation. An entry whose generation no longer matches its slot is
 * stale and is skipped when it comes up, so stopping never has to search the queues. A routine
 * runs through resume until it suspends; its awaiter calls wait to queue the next resumption, or
 * set_leaf when a nested routine takes over. Callbacks may start, stop or cancel work at nearly
 * every step, so slots are looked up again after them and removal of a running routine is put off.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Process.h"
#include "engine/core/Sanitizer.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <new>

namespace engine {

namespace {
// Stale heap entries (stopped routines, cancelled calls) are purged once they outnumber the live ones.
constexpr std::size_t compaction_floor = 64;

// The seconds a caller wrote as a float, as the double nearest its shortest decimal form: 0.1f becomes 0.1,
// not 0.100000001490116, whose excess a repeating call would pile up until it fires a frame late. At or
// below 0: none.
double seconds_of(float seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0.0f)) {
        return 0.0;
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), seconds);
    double value = seconds;
    std::from_chars(text.data(), written.ptr, value);
    return value;
}
// Ended routine frames by size class, kept for the next routine of that class. A memory cache rather than
// state: it outlives process relaunches, as the frames it hands out may. Under the address sanitizer the
// frames go to the heap instead: a frame used after its routine ended would otherwise be a live frame of the
// next routine, and the use would go unseen.
class FramePool {
public:
    static constexpr std::size_t granule = 64;
    static constexpr std::size_t classes = 32; // frames up to 2 KiB; larger ones go to the heap each time

    void* take(std::size_t size) {
        // A frame must come back through give with the size it was taken with, since the size
        // alone picks the list. The pool takes no lock, so routine frames must be made and
        // destroyed on one thread.
        const std::size_t c = class_of(size);
        if (c >= classes) {
            return ::operator new(size);
        }
        if (free_[c] == nullptr) {
            refill(c);
        }
        FreeFrame* frame = free_[c];
        free_[c] = frame->next;
        return frame;
    }

    void give(void* memory, std::size_t size) noexcept {
        const std::size_t c = class_of(size);
        if (c >= classes) {
            ::operator delete(memory);
            return;
        }
        // The link is stored in the freed frame itself, so the free list needs no memory of its
        // own and give cannot fail.
        free_[c] = new (memory) FreeFrame{free_[c]};
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static constexpr std::size_t frames_per_slab = 8;

    // Sizes 1 to 64 give class 0, 65 gives class 1 and 2048 gives class 31; 2049 gives 32, which
    // take and give send to the heap.
    static std::size_t class_of(std::size_t size) { return size == 0 ? 0 : (size - 1) / granule; }

    // Slabs are never returned: their frames go round the free list for the rest of the program.
    void refill(std::size_t c) {
        // Each frame gets the largest size of its class: class 2 cuts a slab of 8 * 192 = 1536
        // bytes. Offsets are multiples of 64, so the frames keep the alignment of the slab.
        const std::size_t bytes = (c + 1) * granule;
        auto* slab = static_cast<std::byte*>(::operator new(bytes* frames_per_slab));
        for (std::size_t i = 0; i < frames_per_slab; ++i) {
            free_[c] = new (slab + i * bytes) FreeFrame{free_[c]};
        }
    }

    std::array<FreeFrame*, classes> free_{};
};

FramePool& frame_pool() {
    static FramePool pool;
    return pool;
}

// Enough for every routine and delayed call a scene runs at once, so that a steady frame never grows them.
constexpr std::size_t reserved_entries = 64;
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if constexpr (address_sanitized) {
        return ::operator new(size);
    }
    return frame_pool().take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if constexpr (address_sanitized) {
        ::operator delete(frame);
        return;
    }
    frame_pool().give(frame, size);
}

void detail::routine_wait(std::uint32_t slot, WaitKind kind, float seconds) {
    Process::current().scheduler().wait(slot, kind, seconds);
}

void detail::routine_set_leaf(std::uint32_t slot, std::coroutine_handle<> leaf) {
    Process::current().scheduler().set_leaf(slot, leaf);
}

// Returning from here takes the routine to its final suspend, as a normal end does. A routine that
// was awaiting it therefore goes on as if the nested one had finished.
void Routine::promise_type::unhandled_exception() const noexcept {
    Debug::LogError("A routine ended by an exception");
}

Scheduler::Scheduler(Clock& clock) : clock_(clock) {
    for (auto* entries : {&frame_waits_, &end_waits_, &end_waits_running_}) {
        entries->reserve(reserved_entries);
    }
    for (auto* heap : {&second_waits_, &realtime_waits_, &invoke_heap_, &held_back_}) {
        heap->reserve(reserved_entries);
    }
    routines_.reserve(reserved_entries);
    free_routines_.reserve(reserved_entries);
    invokes_.reserve(reserved_entries);
    free_invokes_.reserve(reserved_entries);
}

Scheduler::~Scheduler() {
    clear();
}

// Takes over the frame and runs the routine at once, up to its first wait. A routine that never
// waits has already ended on return, and the handle given back is then stale.
RoutineHandle Scheduler::start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle handle = routine.release();
    std::uint32_t slot;
    if (!free_routines_.empty()) {
        slot = free_routines_.back();
        free_routines_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineSlot& r = routines_[slot];
    r.top = handle;
    r.leaf = handle;
    r.owner = Ref<Component>(owner);
    r.name = name;
    r.live = true;
    r.running = false;
    r.stop_requested = false;
    handle.promise().slot = slot;
    ++owner.routine_count_;
    ++live_routines_;
    // Copied before resume, because the routine may start others and grow routines_, which leaves
    // r dangling, or may end and free the slot.
    const std::uint32_t generation = r.generation;
    resume(slot, generation);
    return {slot, generation};
}

// A routine that has been asked to stop counts as not running, even while it is still executing
// towards its next suspension.
bool Scheduler::running(RoutineHandle routine) const {
    return routine.slot < routines_.size() && routines_[routine.slot].live &&
           routines_[routine.slot].generation == routine.generation &&
           !routines_[routine.slot].stop_requested;
}

void Scheduler::stop(RoutineHandle routine) {
    if (running(routine)) {
        request_stop(routine.slot);
    }
}

void Scheduler::stop_named(const Component& owner, std::string_view name) {
    // An empty name stops nothing here, unlike in cancel_invokes, where it matches every call of
    // the owner.
    if (owner.routine_count_ == 0 || name.empty()) {
        return;
    }
    for (std::uint32_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].live && routines_[i].owner.get() == &owner && routines_[i].name == name) {
            request_stop(i);
        }
    }
}

void Scheduler::stop_all(const Component& owner) {
    // The owner's count ends the scan as soon as its last routine is gone. A routine that stops
    // its own owner stays counted until it suspends, so the scan then goes to the end.
    for (std::uint32_t i = 0; owner.routine_count_ > 0 && i < routines_.size(); ++i) {
        if (routines_[i].live && routines_[i].owner.get() == &owner) {
            request_stop(i);
        }
    }
}

void Scheduler::request_stop(std::uint32_t slot) {
    // A coroutine frame must not be destroyed while it executes, so a running routine is only
    // marked, and resume finishes it once it suspends.
    if (routines_[slot].running) {
        routines_[slot].stop_requested = true;
    } else {
        finish(slot);
    }
}

void Scheduler::finish(std::uint32_t slot) {
    RoutineSlot& r = routines_[slot];
    if (!r.live) {
        return;
    }
    if (r.running) {
        r.stop_requested = true;
        return;
    }
    Routine::Handle top = r.top;
    if (Component* owner = r.owner.get()) {
        --owner->routine_count_;
    }
    // The new generation makes old handles and queued waits for this slot stale. After a routine
    // with handle {3, 0} ends, slot 3 holds generation 1, and a leftover wait for {3, 0} no longer
    // resumes anything.
    const std::uint32_t next = r.generation + 1;
    r = RoutineSlot{};
    r.generation = next;
    --live_routines_;
    free_routines_.push_back(slot);
    // last: the frame's destructors may start or stop routines
    if (top) {
        // A nested routine being awaited is owned by a Routine object inside the awaiting frame,
        // so destroying the top frame takes the whole chain with it.
        top.destroy();
    }
}

// Entry point for every wait that comes due. Stale entries, and a routine that is already running,
// are ignored; a routine whose owner has been destroyed is finished instead of resumed.
void Scheduler::resume(std::uint32_t slot, std::uint32_t generation) {
    {
        RoutineSlot& r = routines_[slot];
        if (!r.live || r.generation != generation || r.stop_requested || r.running) {
            return;
        }
        if (!r.owner) {
            finish(slot);
            return;
        }
        r.running = true;
        // The leaf is the innermost routine of the chain, the one that actually suspended. When it
        // ends, its final awaiter makes the parent the leaf and continues there within the same
        // resume call.
        std::coroutine_handle<> leaf = r.leaf;
        leaf.resume();
    }
    // the routine may have started others, so the slot is looked up again
    RoutineSlot& r = routines_[slot];
    // Until this line finish only records a stop, which keeps the slot from being reused under the
    // running routine. The flag must drop before finish is called below, or the frame would not be
    // destroyed.
    r.running = false;
    if (r.top.done() || r.stop_requested) {
        finish(slot);
    }
}

// Called from the awaiter while the routine is suspending. A routine already asked to stop queues
// nothing, since resume is about to finish it.
void Scheduler::wait(std::uint32_t slot, detail::WaitKind kind, float seconds) {
    if (slot >= routines_.size() || !routines_[slot].live || routines_[slot].stop_requested) {
        return;
    }
    const std::uint32_t generation = routines_[slot].generation;
    const double delay = seconds_of(seconds);
    switch (kind) {
    case detail::WaitKind::NextFrame:
        frame_waits_.push_back({slot, generation, clock_.frame()});
        break;
    case detail::WaitKind::EndOfFrame:
        end_waits_.push_back({slot, generation, clock_.frame()});
        break;
    case detail::WaitKind::Seconds:
        // The frame number stops a short wait from ending in the frame it began: a wait of 0
        // seconds is due at once, but resume_timed holds it back until the next frame.
        push(second_waits_, {clock_.game_time() + delay, next_seq_++, slot, generation, clock_.frame()});
        break;
    case detail::WaitKind::Realtime:
        push(realtime_waits_, {clock_.real_time() + delay, next_seq_++, slot, generation, clock_.frame()});
        break;
    }
}

void Scheduler::set_leaf(std::uint32_t slot, std::coroutine_handle<> leaf) {
    if (slot < routines_.size() && routines_[slot].live) {
        routines_[slot].leaf = leaf;
    }
}

void Scheduler::push(std::vector<Timed>& heap, const Timed& entry) {
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end(), Later{});
    const bool routines = &heap != &invoke_heap_;
    const std::size_t live = routines ? live_routines_ : live_invokes_;
    // With 10 live routines a heap is purged at 65 entries, with 40 at 81. Tying the limit to the
    // live count keeps purges rare while most entries are still valid.
    if (heap.size() > compaction_floor && heap.size() > 2 * live) {
        compact(heap, routines);
    }
}

void Scheduler::compact(std::vector<Timed>& heap, bool routines) {
    std::erase_if(heap, [&](const Timed& e) {
        return routines ? !routines_[e.slot].live || routines_[e.slot].generation != e.generation
                        : !invokes_[e.slot].live || invokes_[e.slot].generation != e.generation;
    });
    // Erasing from the middle breaks the heap order, so it is rebuilt before the next push or pop.
    std::make_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::resume_frame_waits() {
    const std::int64_t frame = clock_.frame();
    std::size_t due = 0;
    // Waits are appended in frame order, so the due ones form a prefix. In frame 7, waits from
    // frames 6, 6 and 7 give due = 2.
    while (due < frame_waits_.size() && frame_waits_[due].frame < frame) {
        ++due;
    }
    // Resumed routines may append new waits, which can move the vector, hence the index and the
    // copied entry. Those waits lie beyond due and survive the erase below.
    for (std::size_t i = 0; i < due; ++i) {
        const FrameWait w = frame_waits_[i];
        resume(w.slot, w.generation);
    }
    frame_waits_.erase(frame_waits_.begin(), frame_waits_.begin() + static_cast<std::ptrdiff_t>(due));
}

void Scheduler::resume_timed(std::vector<Timed>& heap, double now) {
    const std::int64_t frame = clock_.frame();
    held_back_.clear();
    // The front is read afresh on each turn, because a resumed routine may push into this heap or
    // cause it to be compacted.
    while (!heap.empty() && heap.front().due <= now + Clock::due_epsilon) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        const Timed w = heap.back();
        heap.pop_back();
        if (w.mark >= frame) {
            // Set aside rather than pushed back at once, since the loop would otherwise keep
            // popping the same due entry. held_back_ is shared with fire_invokes, so the two
            // passes must not overlap.
            held_back_.push_back(w);
            continue;
        }
        resume(w.slot, w.generation);
    }
    for (const Timed& w : held_back_) {
        push(heap, w);
    }
}

void Scheduler::resume_second_waits() {
    resume_timed(second_waits_, clock_.game_time());
}

void Scheduler::resume_realtime_waits() {
    resume_timed(realtime_waits_, clock_.real_time());
}

void Scheduler::resume_end_of_frame() {
    // Swapped first, so a routine that waits for the end of frame again lands in the emptied list
    // and resumes in the next frame, not in this loop.
    end_waits_running_.swap(end_waits_);
    for (const FrameWait& w : end_waits_running_) {
        resume(w.slot, w.generation);
    }
    end_waits_running_.clear();
}

void Scheduler::invoke(Component& owner, const OperationTable::Entry& operation, float delay, float rate) {
    std::uint32_t slot;
    if (!free_invokes_.empty()) {
        slot = free_invokes_.back();
        free_invokes_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(invokes_.size());
        invokes_.emplace_back();
    }
    InvokeSlot& s = invokes_[slot];
    s.owner = Ref<Component>(owner);
    // Only the address is kept, so the table entry must outlive the queued call.
    s.operation = &operation;
    s.rate = seconds_of(rate);
    s.first_due = clock_.game_time() + seconds_of(delay);
    s.calls = 0;
    s.live = true;
    ++owner.invoke_count_;
    ++live_invokes_;
    // Marked with the pass, not the frame. If pass_ is 4, a call queued during Update gets mark 4
    // and can fire in pass 5 of the same frame; one queued from inside pass 5 gets mark 5 and
    // waits for pass 6.
    push(invoke_heap_, {s.first_due, next_seq_++, slot, s.generation, pass_});
}

void Scheduler::free_invoke(std::uint32_t slot) {
    InvokeSlot& s = invokes_[slot];
    if (Component* owner = s.owner.get()) {
        --owner->invoke_count_;
    }
    // As with routines, the raised generation turns the entry left in the heap into a stale one,
    // which fire_invokes or compact drops later.
    const std::uint32_t next = s.generation + 1;
    s = InvokeSlot{};
    s.generation = next;
    --live_invokes_;
    free_invokes_.push_back(slot);
}

void Scheduler::cancel_invokes(const Component& owner, std::string_view name) {
    for (std::uint32_t i = 0; owner.invoke_count_ > 0 && i < invokes_.size(); ++i) {
        const InvokeSlot& s = invokes_[i];
        if (s.live && s.owner.get() == &owner && (name.empty() || s.operation->name == name)) {
            free_invoke(i);
        }
    }
}

bool Scheduler::invoking(const Component& owner, std::string_view name) const {
    if (owner.invoke_count_ == 0) {
        return false;
    }
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeSlot& s) {
        return s.live && s.owner.get() == &owner && (name.empty() || s.operation->name == name);
    });
}

// Must run while references to the owner still resolve, because both scans find its slots by
// comparing owner.get() with its address.
void Scheduler::drop_owner(const Component& owner) {
    stop_all(owner);
    cancel_invokes(owner, {});
}

void Scheduler::fire_invokes() {
    ++pass_;
    const double now = clock_.game_time();
    held_back_.clear();
    while (!invoke_heap_.empty() && invoke_heap_.front().due <= now + Clock::due_epsilon) {
        std::pop_heap(invoke_heap_.begin(), invoke_heap_.end(), Later{});
        Timed e = invoke_heap_.back();
        invoke_heap_.pop_back();
        InvokeSlot& s = invokes_[e.slot];
        if (!s.live || s.generation != e.generation) {
            continue;
        }
        if (e.mark >= pass_) {
            held_back_.push_back(e);
            continue;
        }
        Component* owner = s.owner.get();
        if (owner == nullptr) {
            free_invoke(e.slot);
            continue;
        }
        // Owner and operation are taken out of the slot before the call: free_invoke clears the
        // slot, and the operation may queue calls that grow invokes_ and leave s dangling.
        const OperationTable::Entry& operation = *s.operation;
        // rescheduled before the call, so a CancelInvoke inside it cancels the next one too
        if (s.rate > 0.0) {
            // counted from the first due time, so rounding does not add up over the calls
            ++s.calls;
            // The mark stays old, so a repeating call catches up within one pass: first due at 1.0
            // with a rate of 0.1, it fires for 1.0, 1.1 and 1.2 when the time is 1.25.
            e.due = s.first_due + static_cast<double>(s.calls) * s.rate;
            e.seq = next_seq_++;
            push(invoke_heap_, e);
        } else {
            // Freed before it runs, so invoking no longer reports this call from inside its own
            // operation.
            free_invoke(e.slot);
        }
        run_operation(*owner, operation, {});
    }
    for (const Timed& e : held_back_) {
        push(invoke_heap_, e);
    }
}

void Scheduler::clear() {
    for (std::uint32_t i = 0; i < routines_.size(); ++i) {
        // Clearing the flag makes finish destroy the frame now instead of waiting for a
        // suspension.
        routines_[i].running = false;
        finish(i);
    }
    for (std::uint32_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].live) {
            free_invoke(i);
        }
    }
    // The queues are emptied last, so that waits left behind by the ended routines and calls go
    // too.
    frame_waits_.clear();
    end_waits_.clear();
    second_waits_.clear();
    realtime_waits_.clear();
    invoke_heap_.clear();
}

} // namespace engine
